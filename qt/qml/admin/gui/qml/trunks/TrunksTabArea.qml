// The Trunks tab: the trunks linking this system to partner systems in a
// table on the left, the properties of the selected trunk on the right
// (TrunkPropertiesArea). Add edits a new trunk (the trunks model's empty
// trunk) until Create sends it or Cancel drops it; Apply and Reset send or
// discard the edits of the selected trunk; Remove deletes it after
// confirmation. The table changes only when the server's notifications
// arrive, and a trunk created by any session is selected as its row comes.
// A row's context menu leads to the trunk's device on the Devices tab. The
// split ratios and the table's column order and manual widths are kept in
// the application settings.
//
// One piece past 400 lines: the creation mode, the table's selection, the
// panel's checks and the tab's dialogs and menu drive each other through
// their ids (Create and the unsaved-changes answer share one creation, the
// dialog follows the trunk it asks about); the panel is a file of its own.
//
// Reads the root-context names `_trunks_model`, `_icom_data_manager` (the
// objects of the selected rows, through the table) and
// `_dev_abo_slot_tree_model` (whether a trunk's device exists), and of the
// main window its role-name conversions and the request to show a device.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // The Trunks tab is the main area's visible tab.
    property bool isCurrent: false
    readonly property alias model: trunks_proxy
    readonly property var currentTrunkIndex: trunks_table.tableView.selectionModel.currentIndex
    // The selected trunk when exactly one row is selected, else null; the
    // new trunk while one is being created.
    readonly property var currentTrunk: root.inTrunkCreationMode ? root.creationTrunk
                                                                  : trunks_table.objectSelection.singleObject
    property bool inTrunkCreationMode: false
    // The row that was current when the creation began, -1 without one.
    property int lastSelectedRow: -1
    readonly property bool modified: !!root.currentTrunk && root.currentTrunk.modified === true
    // The trunks model's empty trunk while one is created.
    property var creationTrunk: null

    component TrunkConfirmationDialog: CommonConfirmDialog {
        id: confirmation

        // The trunk asked about; the dialog closes by itself once it is
        // gone, and forgets it whenever it closes.
        property var trunk: null

        title: qsTranslate("TrunksTabArea", "Delete trunk")
        message: qsTranslate("TrunksTabArea", "Please confirm deleting trunk ID: ")
                 + (confirmation.trunk && confirmation.trunk.dataObj ? confirmation.trunk.dataObj.uniqueId : "")
        standardButtons: Dialog.Ok | Dialog.Cancel

        onTrunkChanged: {
            if (confirmation.opened && !confirmation.trunk)
                confirmation.close()
        }
        onClosed: confirmation.trunk = null

        Connections {
            target: confirmation.trunk
            ignoreUnknownSignals: true
            function onValidChanged() {
                if (confirmation.trunk && confirmation.trunk.valid !== true)
                    confirmation.close()
            }
        }
    }

    // Creation mode: the table's selection is left and the empty trunk
    // edited; leaving it drops the empty trunk's edits, so that each
    // creation starts from the defaults.
    function setInTrunkCreationMode(on: bool) {
        if (on === root.inTrunkCreationMode)
            return
        if (on) {
            const current = root.currentTrunkIndex
            root.lastSelectedRow = current && current.valid ? current.row : -1
            trunks_table.tableView.clearSelectionAndSetCurrentSelectedIndex(undefined)
            root.creationTrunk = ctx.trunks.getEmptyTrunk()
            root.inTrunkCreationMode = true
            return
        }
        if (root.creationTrunk)
            root.creationTrunk.resetChanges()
        root.inTrunkCreationMode = false
        root.creationTrunk = null
    }
    // Sends the new trunk, only with an identifier and every address well
    // formed: an address field writes only whole addresses, so a malformed
    // one would leave the trunk's previous value unnoticed.
    function createTrunk(): bool {
        if (!root.inTrunkCreationMode || !root.currentTrunk || !properties_panel.hasIdentifier
                || !properties_panel.validate())
            return false
        ctx.trunks.createTrunk(root.currentTrunk)
        root.setInTrunkCreationMode(false)
        return true
    }
    // A refused change restores the server's values: the panel never shows
    // edits as saved that the server did not take.
    function applyChanges() {
        if (root.currentTrunk && properties_panel.validate())
            root.currentTrunk.applyChanges(true)
    }
    function resetChanges() {
        if (root.currentTrunk)
            root.currentTrunk.resetChanges()
    }
    // Cancel of a creation: the row current before is selected again.
    function cancelCreation() {
        root.setInTrunkCreationMode(false)
        root.selectRow(root.lastSelectedRow)
    }
    function selectRow(row: int) {
        const view = trunks_table.tableView
        if (row < 0)
            view.clearSelectionAndSetCurrentSelectedIndex(undefined)
        else
            view.toggleSelectionAndSetCurrentRow(row)
    }
    function removeCurrentTrunk() {
        if (!root.currentTrunk || root.inTrunkCreationMode)
            return
        delete_dialog.trunk = root.currentTrunk
        delete_dialog.open()
    }
    // The row of `idx` becomes the only selected and the current one; an
    // invalid index changes nothing (the table's own call would clear).
    function clearSelectionAndSetCurrentSelectedIndex(idx: var) {
        if (idx && idx.valid)
            trunks_table.tableView.clearSelectionAndSetCurrentSelectedIndex(idx)
    }
    // The trunk the server reported as created last, once its row is in.
    function checkSwitchToCreatedIndex() {
        root.clearSelectionAndSetCurrentSelectedIndex(
            trunks_proxy.getPersistentModelIndex(ctx.trunks.getSwitchToCreatedIdPtr()))
    }
    // `id` is the trunk's device: the trunk's identifier followed by ".X".
    function navigateToIoLayout(id: string) {
        const trunkId = id.endsWith(".X") ? id.slice(0, -2) : id
        root.clearSelectionAndSetCurrentSelectedIndex(
            trunks_proxy.getPersistentModelIndex(ctx.trunks.getTrunkObjectPtrById(trunkId)))
    }
    // The switch goes ahead on either answer. In creation mode Ok creates
    // the trunk as Create does and Cancel drops it; a change request for a
    // trunk the server does not have would only be refused.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!root.modified) {
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }
    function openContextMenu(at: point, idx: var) {
        const id = trunks_proxy.data(idx, Enums.TrunksModelRole.UniqueId)
        if (id === undefined || id === null || String(id) === "")
            return
        if (!ctx.deviceTree.getDevicePersistentModelIndex(String(id) + ".X").valid)
            return
        const object = ctx.trunks.getObject(Number(trunks_proxy.data(idx, Enums.TrunksModelRole.EntryPtr) ?? 0))
        if (!object)
            return
        context_menu.trunkObject = object
        context_menu.popup(root, at.x, at.y)
    }
    function goToTrunkDevice(object: var) {
        if (!object || object.valid !== true)
            return
        ctx.window.navigateToDeviceTabAreaRequested(object.dataObj.uniqueId + ".X")
    }

    onActiveFocusChanged: {
        if (root.activeFocus)
            trunks_table.forceActiveFocus()
    }
    onIsCurrentChanged: {
        if (root.isCurrent)
            trunks_table.forceActiveFocus()
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var trunks: _trunks_model
        readonly property var deviceTree: _dev_abo_slot_tree_model
        readonly property var window: appWindow
        // qmllint enable unqualified

        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        // One stored name comes back from the settings file as a bare text.
        function namesOf(stored: var): var {
            if (typeof stored === "string")
                return stored === "" ? [] : [stored]
            return Array.from(stored ?? [])
        }
        function widthsOf(stored: var): var {
            if (stored === undefined || stored === null || typeof stored !== "object" || Array.isArray(stored))
                return {}
            return stored
        }
        function restoreTable() {
            trunks_proxy.columnsOrder = ctx.window.stringListToColumnRolesList(ctx.namesOf(trunks_settings.storedColumnsOrder))
            trunks_table.tableHeader.manualColumnWidths = ctx.widthsOf(trunks_settings.manualColumnWidths)
        }
        function storeTable() {
            trunks_settings.storedColumnsOrder = ctx.window.columnRolesListToStringList(Array.from(trunks_proxy.columnsOrder))
            trunks_settings.manualColumnWidths = Object.assign({}, trunks_table.tableHeader.manualColumnWidths)
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    BaseSortFilterProxyModel {
        id: trunks_proxy
        sourceBaseItemModel: ctx.trunks
    }
    // qmllint enable

    Connections {
        target: trunks_proxy
        function onRowsInserted() { ctx.later(root.checkSwitchToCreatedIndex) }
    }

    Component.onCompleted: ctx.restoreTable()
    Component.onDestruction: ctx.storeTable()

    // A window narrower than the two panels' least widths scrolls the tab
    // sideways, so that the properties and their buttons stay within reach.
    CommonScrollFlickableHorizontal {
        id: split_scroll
        objectName: "trunksSplitScroll"
        anchors.fill: parent
        anchors.margins: 10

        SplitView {
            id: split_view
            objectName: "trunksSplitView"
            width: Math.max(split_scroll.width, left_panel.SplitView.minimumWidth
                            + (right_panel.visible ? right_panel.SplitView.minimumWidth + 10 : 0))

            // A drag of the handle sets the panels' widths; once it ends they
            // become the stored ratios the preferred widths follow again.
            onResizingChanged: {
                if (split_view.resizing || split_view.width <= 0)
                    return
                trunks_settings.leftPanelRatio = left_panel.width / split_view.width
                trunks_settings.rightPanelRatio = right_panel.width / split_view.width
                left_panel.SplitView.preferredWidth = Qt.binding(() => left_panel.preferredFor(trunks_settings.leftPanelRatio))
            }

            ColumnLayout {
                id: left_panel
                objectName: "trunksLeftPanel"

                // The stored share of the width, as far as the right panel's
                // least width leaves room for it: the right panel fills the rest.
                function preferredFor(ratio: real): real {
                    const room = right_panel.visible ? split_view.width - right_panel.SplitView.minimumWidth - 10
                                                     : split_view.width
                    return Math.min(split_view.width * ratio, room)
                }
                spacing: 4
                SplitView.minimumWidth: 460
                SplitView.preferredWidth: left_panel.preferredFor(trunks_settings.leftPanelRatio)
                SplitView.fillHeight: true

                RowLayout {
                    spacing: 2

                    Button {
                        objectName: "addButton"
                        text: qsTr("Add")
                        enabled: !root.inTrunkCreationMode
                        onPressed: root.setInTrunkCreationMode(true)
                    }
                    Button {
                        objectName: "removeButton"
                        text: qsTr("Remove")
                        enabled: trunks_proxy.count > 0 && !!root.currentTrunk && !root.inTrunkCreationMode
                        onPressed: root.removeCurrentTrunk()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    // One pixel beyond the table on each side: its border.
                    Rectangle {
                        anchors.fill: parent
                        color: root.palette.base
                        border.width: 1
                        border.color: root.palette.dark
                    }
                    BaseTableArea {
                        id: trunks_table
                        objectName: "trunksTable"
                        anchors.fill: parent
                        anchors.margins: 1
                        focus: true
                        model: trunks_proxy
                        defaultColumnWidth: 100

                        onDelegateLeftClicked: {
                            if (root.inTrunkCreationMode)
                                root.setInTrunkCreationMode(false)
                        }
                        onDelegateRightClicked: (at, idx) => root.openContextMenu(at, idx)
                    }
                }
            }

            ColumnLayout {
                id: right_panel
                objectName: "trunksRightPanel"
                visible: trunks_proxy.count > 0 || root.inTrunkCreationMode
                spacing: 4
                SplitView.minimumWidth: 380
                SplitView.maximumWidth: 420
                SplitView.preferredWidth: 380
                SplitView.fillHeight: true

                RowLayout {
                    spacing: 2
                    Layout.leftMargin: 10

                    Label {
                        objectName: "propertiesTitle"
                        text: qsTr("Trunk properties")
                        font.pixelSize: Style.pageTitlePixelSize
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "applyButton"
                        text: root.inTrunkCreationMode ? qsTr("Create") : qsTr("Apply")
                        enabled: root.inTrunkCreationMode ? properties_panel.hasIdentifier && properties_panel.validCtrl
                                                          : root.modified && properties_panel.validCtrl
                        onClicked: {
                            if (root.inTrunkCreationMode)
                                root.createTrunk()
                            else
                                root.applyChanges()
                        }
                    }
                    Button {
                        objectName: "resetButton"
                        text: root.inTrunkCreationMode ? qsTr("Cancel") : qsTr("Reset")
                        enabled: root.inTrunkCreationMode || root.modified
                        onClicked: {
                            if (root.inTrunkCreationMode)
                                root.cancelCreation()
                            else
                                root.resetChanges()
                        }
                    }
                }
                Flickable {
                    id: properties_flick
                    objectName: "propertiesFlickable"

                    readonly property real barRoom: vertical_bar.visible ? vertical_bar.width + 3 : 0

                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    contentWidth: Math.max(properties_panel.implicitWidth, properties_flick.width - properties_flick.barRoom)
                    contentHeight: properties_panel.implicitHeight
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.leftMargin: 10

                    ScrollBar.vertical: ScrollBar {
                        id: vertical_bar
                        policy: properties_flick.contentHeight > properties_flick.height ? ScrollBar.AlwaysOn
                                                                                         : ScrollBar.AsNeeded
                    }
                    ScrollBar.horizontal: ScrollBar {
                        policy: properties_flick.contentWidth > properties_flick.width ? ScrollBar.AlwaysOn
                                                                                       : ScrollBar.AsNeeded
                    }

                    TrunkPropertiesArea {
                        id: properties_panel
                        objectName: "trunkPropertiesArea"
                        width: properties_flick.width - properties_flick.barRoom
                        trunkData: root.currentTrunk
                        inTrunkCreationMode: root.inTrunkCreationMode
                    }
                }
            }
        }
    }

    Menu {
        id: context_menu
        objectName: "trunkContextMenu"

        // The trunk the menu was opened for; forgotten when it closes.
        property var trunkObject: null

        modal: true
        Overlay.modal: Item {}
        onClosed: context_menu.trunkObject = null

        CommonContextMenuItem {
            objectName: "goToTrunkDeviceItem"
            text: qsTr("Go to trunk device")
            onTriggered: root.goToTrunkDevice(context_menu.trunkObject)
        }
    }

    TrunkConfirmationDialog {
        id: delete_dialog
        objectName: "deleteTrunkDialog"
        onAccepted: {
            const trunk = delete_dialog.trunk
            if (!trunk || !trunk.dataObj || trunk.dataObj.uniqueId === "")
                return
            ctx.trunks.deleteTrunk(trunk.dataObj.uniqueId)
        }
    }

    CommonApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "trunksApplyUnsavedDialog"
        onAccepted: {
            if (root.inTrunkCreationMode)
                root.createTrunk()
            else
                root.applyChanges()
        }
        onRejected: {
            if (root.inTrunkCreationMode)
                root.setInTrunkCreationMode(false)
            else
                root.resetChanges()
        }
    }

    CommonSettings {
        id: trunks_settings
        category: "Trunks"
        property real leftPanelRatio: 0.75
        property real rightPanelRatio: 0.25
        property var manualColumnWidths: ({})
        property var storedColumnsOrder: []
    }
}
