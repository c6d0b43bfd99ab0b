// The page of a device with several abonents, in three panels side by
// side: the device's properties, the table of its abonents with the buttons
// that add, enable or disable and remove them, and the properties of the
// abonent or abonents selected in the table. Every edit, of the device, of
// one abonent or of several at once, waits in its object until the host
// applies them all as one application of the device (`applyChanges()`), so
// that one abonent after another can be edited and sent together. The panel
// widths are kept as shares of the page's width in the application's
// settings; the device part and the single-abonent part keep their open
// groups under this page's category followed by ".Device" and ".Abonent".
//
// Edits of an abonent's channels (its connection members) go into the
// members at once, like those of several abonents, and wait there: they
// count as the page's edits and go with its application, one change per
// edited member, or are dropped by its reset.
//
// An abonent whose pending edit must not wait for the device
// (`forcedUnsavedChangesDialog()`) has it applied, or asked about, when the
// user selects other rows: the abonent consulted is the one the user leaves.
//
// Reads the root-context names `_icom_data_manager` and
// `_dev_abo_slot_tree_model`, and of the main window its general settings
// and the shortcuts that collapse or expand the device part's groups.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    // The DeviceObject shown; may be null.
    property var device: null
    readonly property bool modifiedByUser: !!area.device
                                           && (area.device.modified === true || area.device.abonentsModified === true
                                               || priv.editedMembers().length > 0)
    // The abonents selected in the table: the one selected, or all of
    // several selected abonents, else none.
    readonly property var abonents: {
        if (priv.selection.abonent)
            return [priv.selection.abonent]
        if (priv.selection.selectionState === ObjectSelection.State.MultipleAbonents)
            return Array.from(priv.selection.selectedObjects)
        return []
    }
    readonly property var parentSourceDeviceIndex: !!area.device && area.device.valid === true
                                                   ? ctx.treeModel.getPersistentModelIndex(area.device.entryPtr)
                                                   : ctx.treeModel.index(-1, -1)
    // The full id of the abonent whose creation was asked for here, until
    // the table selects its row (or the user selects other rows).
    property var switchToCreatedAbonentId: null
    readonly property var defaultAbonentsColumnRoles: [Enums.Role.AbonentId, Enums.Role.AbonentTitle,
                                                       Enums.Role.Enabled]

    implicitWidth: 800

    // With automatic application on, refused edits roll back, so that the
    // panels show the server's values (also those of several abonents) and
    // the next edit is applied again.
    function applyChanges() {
        if (area.device)
            area.device.applyDeviceAndAbonentsChanges(ctx.window.generalSettings.autoApplyChanges === true)
        for (const member of priv.editedMembers())
            member.applyChanges(true)
    }
    function resetChanges() {
        if (area.device)
            area.device.resetDeviceAndAbonentsChanges()
        for (const member of priv.editedMembers())
            member.resetChanges()
    }
    // Runs `then_cb` once the pending edits that must not wait are resolved:
    // at once when no abonent is modified; after applying them (automatic
    // application) or after the user's answer when the abonent last shown
    // alone demands it; otherwise it does not run.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (area.device && area.device.abonentsModified !== true) {
            then_cb()
            return
        }
        const left = priv.shownAbonent
        if (!left || left.valid !== true || !left.forcedUnsavedChangesDialog())
            return
        if (ctx.window.generalSettings.autoApplyChanges) {
            // Applied as the page applies it: rolled back when refused, and
            // not sent again when the page's application already carried it
            // (the abonent keeps track of what it sent).
            left.applyChanges(true)
            then_cb()
            return
        }
        priv.askedAbonent = left
        apply_unsaved_dialog.openAndThen(then_cb)
    }
    // Selects the row of the abonent whose creation was asked for, once the
    // table has it.
    function checkIndex() {
        if (!area.switchToCreatedAbonentId)
            return
        const entry = ctx.dataManager.getAbonentEntryPtrById(area.switchToCreatedAbonentId)
        if (!entry)
            return
        const row = table_panel.model.getPersistentModelIndex(entry)
        if (!row.valid)
            return
        table_panel.table.tableView.clearSelectionAndSetCurrentSelectedIndex(row)
        area.switchToCreatedAbonentId = null
    }
    function checkIndexLater() {
        // qmllint disable type
        Qt.callLater(area.checkIndex)
        // qmllint enable type
    }

    QtObject {
        id: ctx

        readonly property var dataManager: _icom_data_manager
        readonly property var treeModel: _dev_abo_slot_tree_model
        readonly property var window: appWindow
    }
    QtObject {
        id: priv

        // The category of the page's settings; its device and abonent
        // parts keep theirs under names made from it.
        readonly property string category: "DeviceAndMultipleAbonentsArea"
        readonly property ObjectSelection selection: table_panel.table.objectSelection
        readonly property var multiAbonentObject: priv.selection.multiAbonentObject
        // The selection last handled, and the abonent it showed alone.
        property var handledObjects: []
        property var shownAbonent: null
        // The abonent the unsaved-changes dialog asks about.
        property var askedAbonent: null
        // The channels of every abonent shown alone since the device was
        // shown: their edits wait in them for the page's application.
        property var shownMembers: []

        function editedMembers(): var {
            return priv.shownMembers.filter(member => !!member && member.valid === true && member.modified === true)
        }
        function followMembers() {
            const abonent = priv.selection.abonent
            if (!abonent || abonent.valid !== true)
                return
            const added = Array.from(abonent.allIcomAbonents ?? []).filter(member => !priv.shownMembers.includes(member))
            if (added.length > 0)
                priv.shownMembers = priv.shownMembers.concat(added)
        }

        function sameList(a: var, b: var): bool {
            if (a.length !== b.length)
                return false
            for (let i = 0; i < a.length; ++i)
                if (a[i] !== b[i])
                    return false
            return true
        }
        function followSelection() {
            const objects = Array.from(priv.selection.selectedObjects ?? [])
            if (priv.sameList(objects, priv.handledObjects))
                return
            priv.handledObjects = objects
            area.switchToCreatedAbonentId = null
            area.resolveUnsavedChangesAndThen(() => {})
            // From the list itself: the selection's derived values may not
            // have followed it yet.
            const single = objects.length === 1 ? objects[0] : null
            priv.shownAbonent = !!single && single.type === Enums.EntryType.Abonent ? single : null
        }

        // Edits of several abonents go into them at once and wait there for
        // the device's application, with those of single abonents.
        onMultiAbonentObjectChanged: {
            if (priv.multiAbonentObject)
                priv.multiAbonentObject.applyUserValueImmediately = true
        }
    }
    Connections {
        target: priv.selection
        function onSelectedObjectsChanged() { priv.followSelection() }
        function onAbonentChanged() { priv.followMembers() }
    }
    Connections {
        target: priv.selection.abonent
        ignoreUnknownSignals: true
        function onAllIcomAbonentsChanged() { priv.followMembers() }
    }
    onDeviceChanged: {
        priv.shownMembers = []
        priv.followMembers()
    }

    // The window's shortcuts open or close the device part's groups, shown
    // or not.
    Connections {
        target: ctx.window
        function onCollapseExpandAllPropertiesAreasShortcut() { device_part.collapseExpandAll() }
        function onExpandDevicePropertiesAreaShortcut() { device_part.expandDeviceProperties() }
        function onExpandLevelsAreaShortcut() { device_part.expandLevels() }
        function onExpandVx6xxSpecificPropertiesAreaShortcut() { device_part.expandVx6xxSpecificProperties() }
    }

    CommonSettings {
        id: settings
        category: priv.category
        property real leftPanelRatio: 1 / 3
        property real middlePanelRatio: 1 / 3
        property real rightPanelRatio: 1 / 3
    }

    SplitView {
        id: split_view
        objectName: "deviceAbonentsSplitView"
        anchors.fill: parent
        orientation: Qt.Horizontal

        // A drag of a handle sets the panels' widths; once it ends they
        // become the stored shares the preferred widths follow again.
        onResizingChanged: {
            if (split_view.resizing || area.width <= 0)
                return
            settings.leftPanelRatio = left_panel.width / area.width
            settings.middlePanelRatio = table_panel.width / area.width
            settings.rightPanelRatio = right_panel.width / area.width
            left_panel.SplitView.preferredWidth = Qt.binding(() => area.width * settings.leftPanelRatio)
            table_panel.SplitView.preferredWidth = Qt.binding(() => area.width * settings.middlePanelRatio)
            right_panel.SplitView.preferredWidth = Qt.binding(() => area.width * settings.rightPanelRatio)
        }

        Item {
            id: left_panel
            objectName: "deviceAbonentsLeftPanel"

            SplitView.preferredWidth: area.width * settings.leftPanelRatio
            SplitView.minimumWidth: 170
            SplitView.maximumWidth: 500
            SplitView.fillHeight: true

            CommonScrollFlickable {
                anchors.fill: parent
                anchors.rightMargin: 2

                DevicePropertiesArea {
                    id: device_part
                    objectName: "deviceAbonentsDevicePart"
                    device: area.device
                    settingsCategory: priv.category + ".Device"
                    // The host applies the page's edits.
                    appliesChangesItself: false
                }
            }
        }
        DeviceAndMultipleAbonentsTablePanel {
            id: table_panel
            objectName: "deviceAbonentsMiddlePanel"

            device: area.device
            abonents: area.abonents
            dataManager: ctx.dataManager
            treeModel: ctx.treeModel
            parentSourceDeviceIndex: area.parentSourceDeviceIndex
            columnRoles: area.defaultAbonentsColumnRoles

            SplitView.preferredWidth: area.width * settings.middlePanelRatio
            SplitView.minimumWidth: 110
            SplitView.fillWidth: true
            SplitView.fillHeight: true

            onAddRequested: create_dialog.open()
            onRowsChanged: area.checkIndexLater()
        }
        Item {
            id: right_panel
            objectName: "deviceAbonentsRightPanel"

            SplitView.preferredWidth: area.width * settings.rightPanelRatio
            SplitView.minimumWidth: 170
            SplitView.maximumWidth: 500
            SplitView.fillHeight: true

            CommonScrollFlickable {
                objectName: "deviceAbonentsRightView"
                anchors.fill: parent
                anchors.leftMargin: Style.defaultMargin
                visible: priv.selection.selectionState !== ObjectSelection.State.None

                StackLayout {
                    id: abonent_stack
                    currentIndex: priv.selection.abonent ? 0 : priv.multiAbonentObject ? 1 : 2
                    height: abonent_stack.children[abonent_stack.currentIndex].implicitHeight

                    AbonentPropertiesArea {
                        objectName: "deviceAbonentsAbonentPart"
                        abonent: priv.selection.abonent
                        settingsCategory: priv.category + ".Abonent"
                        Component.onCompleted: icomAbonentAggrObject.applyUserValueImmediately = true
                    }
                    MultiAbonentPropertiesArea {
                        objectName: "deviceAbonentsMultiAbonentPart"
                        aggrObject: priv.multiAbonentObject
                    }
                    Item {}
                }
            }
        }
    }

    DeviceAndMultipleAbonentsCreateDialog {
        id: create_dialog
        objectName: "createAbonentDialog"
        device: area.device
        dataManager: ctx.dataManager
        onCreationRequested: abonent_id => area.switchToCreatedAbonentId = abonent_id
    }
    CommonApplyUnsavedDialog {
        id: apply_unsaved_dialog
        objectName: "deviceAbonentsApplyUnsavedDialog"
        onAccepted: {
            if (priv.askedAbonent)
                priv.askedAbonent.applyChanges(false)
        }
        onRejected: {
            if (priv.askedAbonent)
                priv.askedAbonent.resetChanges()
        }
    }
}
