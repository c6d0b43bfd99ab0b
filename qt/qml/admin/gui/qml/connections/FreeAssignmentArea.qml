// The Free assignment page of a Connections side: the administrator picks
// an abonent that manages dynamic connections and edits the set of its
// dynamic partners, the abonents it may connect to on its own. The tree
// shows the partners; partners come from the opposite side's selection
// ("Add selected", the tab's Connect, a drop onto the tree) and go with the
// page's own selection ("Remove selected", the menus' "Remove", the tree's
// disconnect). The current abonent is never its own partner. No intercom
// connection is made here; the side stores no table layout for it. Its
// texts belong to the side's translation context.
//
// Reads the root-context names `_icom_data_manager` and
// `_dev_abo_slot_tree_model`, and of the main window the drag parent.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: page

    property bool withinFocus: false
    readonly property int type: ConnectionsSideArea.AreaType.DynamicPartners
    readonly property real toolbarImplicitHeight: toolbar.implicitHeight
    property real toolbarMinHeight: 30
    property alias dynamicPartnersAreaView: dynamic_partners_view
    property alias dynamicPartnersAreaModel: dynamic_partners_model
    // What the page takes from its side: the opposite side's selected
    // objects and page kind.
    property var oppositeSelectedObjects: []
    property int oppositeAreaType: ConnectionsSideArea.AreaType.Empty
    // The abonent chosen in the combo box; null while it has none.
    readonly property var currentAbonent: {
        const id = abo_combo.currentValue
        if (typeof id !== "string" || id === "")
            return null
        const entry = fa_ctx.dataManager.getAbonentEntryPtrById(id)
        return entry ? fa_ctx.dataManager.getObject(entry) : null
    }
    readonly property string currentAbonentId: page.currentAbonent ? page.currentAbonent.abonentId : ""
    readonly property var oppositeAbonents: page.getAbonentsExcludeCurrent(page.oppositeSelectedObjects,
                                                                           page.currentAbonentId)
    readonly property var oppositeAbonentIds: page.oppositeAbonents.map(abonent => abonent.abonentId)
    readonly property var selectedDynamicPartnerAbonents: page.getAbonentsExcludeCurrent(
        dynamic_partners_view.objectSelection.selectedObjects, page.currentAbonentId)

    signal propertiesRequested()

    // The opposite side asks to connect: its abonents become partners.
    // The request id, -1 when nothing was sent.
    function oppositeConnectRequestHandler(): int {
        return fa_ctx.addPartners(page.oppositeAbonentIds)
    }

    // The abonents of the objects (a device gives all its own), each once,
    // without the abonent of id `current_id`.
    function getAbonentsExcludeCurrent(any_objects: var, current_id: string): var {
        const found = []
        for (const object of Array.from(any_objects ?? [])) {
            if (!object || typeof object.getAbonentObjects !== "function")
                continue
            for (const abonent of Array.from(object.getAbonentObjects() ?? [])) {
                if (abonent && abonent.abonentId !== current_id && !found.includes(abonent))
                    found.push(abonent)
            }
        }
        return found
    }

    // A "Remove" entry at the end of `menu` for the abonents of the objects,
    // when there are any besides the current abonent.
    function appendRemoveMenuItem(menu: var, any_objs: var) {
        const ids = page.getAbonentsExcludeCurrent(any_objs, page.currentAbonentId).map(abonent => abonent.abonentId)
        if (ids.length === 0)
            return
        menu.appendItem({ object: menu.objectFromComponent(remove_entry, { partnerIds: ids }), isMenu: false })
    }

    spacing: 0

    QtObject {
        id: fa_ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        readonly property var treeModel: _dev_abo_slot_tree_model
        readonly property var window: appWindow
        // qmllint enable unqualified

        // The tree's menus, untyped: each has members of its own.
        readonly property var deviceMenu: dynamic_partners_view.deviceMenu
        readonly property var abonentMenu: dynamic_partners_view.abonentMenu
        readonly property var defaultMenu: dynamic_partners_view.defaultMenu
        // The current abonent's partners, by abonent id.
        readonly property var partnerIds: page.currentAbonent ? Array.from(page.currentAbonent.dynamicPartners ?? [])
                                                              : []

        function refreshAbonents() {
            const kept = abo_combo.currentValue
            abo_combo.model = fa_ctx.dataManager.getAbonentsThatCanManageDynamicConnections()
            const index = abo_combo.indexOfValue(kept)
            if (index >= 0)
                abo_combo.currentIndex = index
        }
        function addPartners(ids: var): int {
            return page.currentAbonent && ids.length > 0 ? page.currentAbonent.addDynamicPartners(ids) : -1
        }
        function removePartners(ids: var): int {
            return page.currentAbonent && ids.length > 0 ? page.currentAbonent.removeDynamicPartners(ids) : -1
        }
        function removeAbonentsOf(objects: var): int {
            return fa_ctx.removePartners(page.getAbonentsExcludeCurrent(objects, page.currentAbonentId)
                                         .map(abonent => abonent.abonentId))
        }
        // The ids a drag from `source` would add: its objects' abonents that
        // are neither the current abonent nor partners already.
        function dragIds(source: var): var {
            const objects = source ? source.draggedObjects : null
            return page.getAbonentsExcludeCurrent(objects, page.currentAbonentId)
                .map(abonent => abonent.abonentId).filter(id => !fa_ctx.partnerIds.includes(id))
        }
    }

    Component {
        id: remove_entry

        CommonContextMenuItem {
            id: remove_item

            required property var partnerIds

            text: qsTranslate("ConnectionsSideArea", "Remove")
            onTriggered: fa_ctx.removePartners(remove_item.partnerIds)
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    DevAboSlotSortFilterModel {
        id: dynamic_partners_model

        sourceDevAboSlotTreeModel: fa_ctx.treeModel
        includedAbonentIds: fa_ctx.partnerIds
        allRowsHidden: fa_ctx.partnerIds.length === 0
        excludeDevicesWithoutAbonents: true
        showSlots: false
        columnsOrder: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType]
        columnsFilter: [Enums.Role.TreeTitleOrId, Enums.Role.TreeType]
    }
    // qmllint enable

    // A side narrower than the tool bar wraps it onto further lines, so that
    // each control stays within reach; on one line it is centred in the
    // side's tool bar height.
    Flow {
        id: toolbar
        objectName: "freeAssignmentToolbar"

        readonly property real lineHeight: Math.max(abo_combo.height, add_button.height, remove_button.height)

        clip: true
        spacing: 5
        topPadding: Math.max(0, (page.toolbarMinHeight - toolbar.lineHeight) / 2)
        bottomPadding: toolbar.topPadding
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.minimumHeight: page.toolbarMinHeight
        Layout.preferredHeight: toolbar.implicitHeight

        CommonOrvAdminComboBox {
            id: abo_combo
            objectName: "freeAssignmentAbonentCombo"

            textRole: "title"
            valueRole: "id"
            // No wider than the side: a long title is cut inside the box.
            width: Math.min(abo_combo.implicitWidth, toolbar.width)

            Component.onCompleted: fa_ctx.refreshAbonents()

            Connections {
                target: abo_combo.popup

                function onAboutToShow() { fa_ctx.refreshAbonents() }
            }
        }
        CommonOrvButton {
            id: add_button
            objectName: "freeAssignmentAddButton"
            text: qsTranslate("ConnectionsSideArea", "Add selected")
            enabled: !!page.currentAbonent && page.oppositeAbonents.length > 0
            onClicked: page.oppositeConnectRequestHandler()
        }
        CommonOrvButton {
            id: remove_button
            objectName: "freeAssignmentRemoveButton"
            text: qsTranslate("ConnectionsSideArea", "Remove selected")
            enabled: !!page.currentAbonent
            onClicked: fa_ctx.removePartners(page.selectedDynamicPartnerAbonents.map(abonent => abonent.abonentId))
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        // Behind the tree, beyond it by its border: the focus border, wider
        // while a drag that would add partners hovers.
        Rectangle {
            objectName: "freeAssignmentFrame"
            anchors.fill: parent
            color: page.palette.base
            border.width: drop_area.validDrag ? 2 : 1
            border.color: dynamic_partners_view.treeView.activeFocus && page.withinFocus ? page.palette.highlight
                                                                                         : page.palette.mid
        }

        IntercomTreeView {
            id: dynamic_partners_view
            objectName: "dynamicPartnersView"
            fitColumnsAtFirstShow: true

            anchors.fill: parent
            anchors.margins: 1
            focus: true
            model: dynamic_partners_model
            globalDragParent: fa_ctx.window.globalDragParentItem
            globalDraggedObjects: []
            dragEnabled: false
            withinFocus: page.withinFocus
            canCreateIcomConnectionWithSelected: false
            currentAreaType: ConnectionsSideArea.AreaType.DynamicPartners
            oppositeAreaType: page.oppositeAreaType

            onDisconnectObjects: objects => fa_ctx.removeAbonentsOf(objects)
            onPropertiesRequested: page.propertiesRequested()
        }

        DropArea {
            id: drop_area
            objectName: "freeAssignmentDropArea"

            // The ids the hovering drag would add.
            property var dropIds: []
            readonly property bool validDrag: drop_area.containsDrag && !!page.currentAbonent
                                              && drop_area.dropIds.length > 0

            anchors.fill: dynamic_partners_view
            onEntered: drag => drop_area.dropIds = fa_ctx.dragIds(drag.source)
            onExited: drop_area.dropIds = []
            onDropped: drop => {
                const ids = fa_ctx.dragIds(drop.source)
                drop_area.dropIds = []
                fa_ctx.addPartners(ids)
            }
        }
    }

    Connections {
        target: fa_ctx.deviceMenu

        function onDeviceObjectChanged() {
            const menu = fa_ctx.deviceMenu
            if (menu.deviceObject)
                page.appendRemoveMenuItem(menu, [menu.deviceObject])
        }
    }
    Connections {
        target: fa_ctx.abonentMenu

        function onAbonentObjectChanged() {
            const menu = fa_ctx.abonentMenu
            if (menu.abonentObject)
                page.appendRemoveMenuItem(menu, [menu.abonentObject])
        }
    }
    Connections {
        target: fa_ctx.defaultMenu

        function onIsSelectionChanged() {
            const menu = fa_ctx.defaultMenu
            if (menu.isSelection)
                page.appendRemoveMenuItem(menu, dynamic_partners_view.objectSelection.selectedObjects)
        }
    }
}
