// The operator's selection in a matrix layout view: which buttons a left
// click selects, the connection whose buttons are selected, the group being
// composed (a conference, or a replication with one master), and the
// answers to the server's connection notifications. The view holds the
// state (`currentConnectionId`, `groupCreateMode`, the master, the counter,
// the properties button and its objects); this object changes it.
//
// The view never waits for a request's answer: it adopts a connection only
// when the data manager reports it created, and drops it only when it is
// reported removed. A selection of free buttons that is not connected
// within `reset_selection_timer`'s interval (from its first button) is
// dropped.
//
// Reads the root-context name `_icom_data_manager` and the window's
// `resetSelection` signal.
pragma ComponentBehavior: Bound
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

QtObject {
    id: selection

    required property var area

    readonly property bool canConnect: {
        // Read so that the check runs again whenever one of them changes.
        void selection.area.connectUpdateCounter
        void selection.area.selectionModel.selectedIndexes
        void selection.area.currentConnectionId
        void selection.area.groupCreateMode
        void selection.area.groupReplicationMasterButtonPersistentIndex
        return selection.checkConnect(true)
    }
    readonly property bool canBeginCreateGroup: {
        void selection.area.connectUpdateCounter
        if (selection.area.currentConnectionId !== "")
            return false
        if (selection.area.selectionModel.selectedIndexes.length <= 2)
            return false
        return selection.area.groupCreateMode === MatrixLayoutButtonsArea.GroupCreateMode.None
    }
    // Whether any button is selected; its changes restart or stop the
    // timeout.
    readonly property bool anySelected: selection.area.selectionModel.hasSelection

    // Whether the selected buttons can be connected now; with `check_only`
    // false the data manager also sends the connection request when they
    // can.
    function checkConnect(check_only: bool): bool {
        if (selection.area.currentConnectionId !== "" || !priv.manager)
            return false
        const buttons = priv.selectedButtons()
        if (buttons.length === 2) {
            return priv.manager.checkConnectMatrixButtons(OrvCommonUi.Enums.IntercomConnectionType.PartnerConnection,
                                                          buttons, -1, check_only)
        }
        const mode = selection.area.groupCreateMode
        if (mode === MatrixLayoutButtonsArea.GroupCreateMode.None)
            return false
        let master_idx = -1
        if (mode === MatrixLayoutButtonsArea.GroupCreateMode.WithReplicationMaster) {
            const master = selection.area.groupReplicationMasterButtonPersistentIndex
            if (!master || !master.valid)
                return false
            master_idx = buttons.indexOf(master.internalId)
            if (master_idx < 0)
                return false
        }
        return priv.manager.checkConnectMatrixButtons(OrvCommonUi.Enums.IntercomConnectionType.GroupConnection,
                                                      buttons, master_idx, check_only)
    }
    function doConnect() {
        selection.checkConnect(false)
        selection.resetGroupCreateMode()
    }
    function resetGroupCreateMode() {
        selection.area.groupCreateMode = MatrixLayoutButtonsArea.GroupCreateMode.None
        selection.area.groupReplicationMasterButtonPersistentIndex = null
    }
    function clearSelection() {
        selection.area.selectionModel.clear()
        selection.area.currentConnectionId = ""
        selection.resetGroupCreateMode()
    }
    // The buttons of the connection become the selection, the connection
    // the current one.
    function clearAndSelectAllButtonsFromConnection(conn_id: string) {
        selection.clearSelection()
        selection.area.currentConnectionId = conn_id
        const model = selection.area.buttonsModel
        for (let row = 0; row < model.rowCount(); ++row) {
            for (let column = 0; column < model.columnCount(); ++column) {
                const index = model.index(row, column)
                if (priv.connectionIdOf(index) === conn_id)
                    selection.area.selectionModel.select(index, ItemSelectionModel.Select)
            }
        }
    }
    // The timeout runs only while free buttons are being composed.
    function updateTimer() {
        if (!selection.anySelected || selection.area.currentConnectionId !== "")
            reset_selection_timer.stop()
        else
            reset_selection_timer.restart()
    }
    function updateAbonentObjectForProperties(abo_e_ptr: var) {
        selection.area.abonentObjectForProperties = abo_e_ptr && priv.manager ? priv.manager.getObject(abo_e_ptr) : null
    }
    function updateIcomAbonentObjectForProperties(iabo_e_ptr: var) {
        selection.area.icomAbonentObjectForProperties = iabo_e_ptr && priv.manager ? priv.manager.getObject(iabo_e_ptr)
                                                                                   : null
    }
    function updatePropertiesObjects() {
        const index = priv.propertiesCell()
        selection.updateAbonentObjectForProperties(index ? priv.cellData(index, MatrixButtonsTableModel.Role.AbonentEntryPtr) : 0)
        selection.updateIcomAbonentObjectForProperties(
                    index ? priv.cellData(index, MatrixButtonsTableModel.Role.SelfIcomAbonentEntryPtr) : 0)
    }
    // Before the properties switch to another button: unapplied edits of
    // the abonent shown (or its device) are offered to be applied or
    // dropped. The question does not hold up the switch; its answer acts on
    // the objects it was asked about.
    function checkUnsavedProperties() {
        const index = priv.propertiesCell()
        if (!index || !priv.manager)
            return
        const abo_e_ptr = priv.cellData(index, MatrixButtonsTableModel.Role.AbonentEntryPtr)
        const abonent = abo_e_ptr ? priv.manager.getObject(abo_e_ptr) : null
        if (!abonent)
            return
        const device = abonent.parentDeviceEntryPtr ? priv.manager.getObject(abonent.parentDeviceEntryPtr) : null
        const modified = abonent.modified === true || (!!device && device.modified === true)
        if (!selection.area.editLocked || !modified)
            return
        if (!priv.unsavedDialog)
            priv.unsavedDialog = unsaved_dialog_component.createObject(selection.area)
        priv.unsavedDialog.abonent = abonent
        priv.unsavedDialog.device = device
        priv.unsavedDialog.open()
    }

    // A left click on a cell with a button.
    function buttonLeftClicked(cell_index: var) {
        const model = selection.area.buttonsModel
        const selection_model = selection.area.selectionModel
        const conn_id = priv.connectionIdOf(cell_index)
        // A slot taken by a connection that is not the operator's.
        if (conn_id === "" && priv.cellData(cell_index, MatrixButtonsTableModel.Role.ChannelSlotOccupied) === true)
            return
        if (!priv.cellData(cell_index, MatrixButtonsTableModel.Role.AbonentTitleOrId))
            return
        if (selection.area.isEditingLayout)
            return
        const selected = selection_model.isSelected(cell_index)
        const mode = selection.area.groupCreateMode
        if (mode === MatrixLayoutButtonsArea.GroupCreateMode.WithReplicationMaster) {
            if (selected) {
                selection.area.groupReplicationMasterButtonPersistentIndex = model.getPersistentModelIndex(
                            priv.cellData(cell_index, MatrixButtonsTableModel.Role.EntryPtr))
            }
            return
        }
        if (mode === MatrixLayoutButtonsArea.GroupCreateMode.WithoutReplicationMaster)
            return
        if (selected) {
            if (conn_id !== "")
                selection.clearSelection()
            else
                selection_model.select(cell_index, ItemSelectionModel.Deselect)
            return
        }
        if (conn_id !== "") {
            selection.clearAndSelectAllButtonsFromConnection(conn_id)
            return
        }
        if (selection.area.currentConnectionId !== "")
            selection.clearSelection()
        // One abonent is never selected twice (through another of its
        // slots).
        const abonent_id = priv.cellData(cell_index, MatrixButtonsTableModel.Role.AbonentId)
        const indexes = selection_model.selectedIndexes
        for (let i = 0; i < indexes.length; ++i) {
            if (priv.cellData(indexes[i], MatrixButtonsTableModel.Role.AbonentId) === abonent_id)
                return
        }
        selection_model.select(cell_index, ItemSelectionModel.Select)
    }

    onAnySelectedChanged: {
        ++selection.area.connectUpdateCounter
        selection.updateTimer()
    }

    readonly property QtObject privateState: QtObject {
        id: priv

        // qmllint disable unqualified
        readonly property var manager: _icom_data_manager
        readonly property var window: appWindow
        // qmllint enable unqualified
        // The unsaved-properties question, made on first use.
        property var unsavedDialog: null

        function cellData(index: var, role: int): var {
            return selection.area.buttonsModel.data(index, role)
        }
        function connectionIdOf(index: var): string {
            return String(priv.cellData(index, MatrixButtonsTableModel.Role.MatrixConnectionId) ?? "")
        }
        // The entry addresses of the selected buttons, in the selection
        // model's order.
        function selectedButtons(): var {
            const indexes = selection.area.selectionModel.selectedIndexes
            const buttons = []
            for (let i = 0; i < indexes.length; ++i)
                buttons.push(indexes[i].internalId)
            return buttons
        }
        // The cell of the properties button; null without a valid one.
        function propertiesCell(): var {
            const pindex = selection.area.buttonPersistentIndexForProperties
            if (!pindex || !pindex.valid)
                return null
            return selection.area.buttonsModel.index(pindex.row, pindex.column)
        }
        function hasRole(roles: var, role: int): bool {
            // No roles named: every role may have changed.
            if (!roles || roles.length === 0)
                return true
            for (let i = 0; i < roles.length; ++i) {
                if (roles[i] === role)
                    return true
            }
            return false
        }
    }

    property Timer resetSelectionTimer: Timer {
        id: reset_selection_timer
        objectName: "matrixLayoutResetSelectionTimer"
        interval: 30000
        repeat: false
        onTriggered: selection.clearSelection()
    }

    property Component unsavedDialogComponent: Component {
        id: unsaved_dialog_component

        CommonApplyUnsavedDialog {
            // The abonent and its device the question was asked about.
            property var abonent: null
            property var device: null

            objectName: "matrixLayoutApplyUnsavedDialog"

            onAccepted: {
                if (device)
                    device.applyDeviceAndAbonentsChanges()
            }
            onRejected: {
                if (device && device.modified)
                    device.resetChanges()
                if (abonent && abonent.modified)
                    abonent.resetChanges()
            }
        }
    }

    property Connections areaConnections: Connections {
        target: selection.area

        function onCurrentConnectionIdChanged() {
            selection.resetGroupCreateMode()
            selection.updateTimer()
        }
    }

    property Connections managerConnections: Connections {
        target: priv.manager
        // A window without the real manager has none of its signals.
        ignoreUnknownSignals: true

        function onConnectionCreated(id: string) {
            if (selection.area.currentConnectionId !== "" || !selection.anySelected)
                return
            const indexes = selection.area.selectionModel.selectedIndexes
            let members = 0
            for (let i = 0; i < indexes.length; ++i) {
                if (priv.connectionIdOf(indexes[i]) === id)
                    ++members
            }
            if (members === 0)
                return
            // Some but not all: another user connected some of the selected
            // buttons; the view shows that connection, not a half state.
            if (members === indexes.length)
                selection.area.currentConnectionId = id
            else
                selection.clearAndSelectAllButtonsFromConnection(id)
            ++selection.area.connectUpdateCounter
        }
        function onConnectionRemoved(id: string) {
            if (id === "" || id !== selection.area.currentConnectionId)
                return
            // The buttons stay selected, now as free buttons.
            selection.area.currentConnectionId = ""
            ++selection.area.connectUpdateCounter
        }
    }

    property Connections modelConnections: Connections {
        target: selection.area.buttonsModel

        function onDataChanged(top_left: var, bottom_right: var, roles: var) {
            if (top_left.row !== bottom_right.row || top_left.column !== bottom_right.column)
                console.log("Unsupported dataChanged from MatrixButtonsTableModel: topLeft != bottomRight")
            const index = selection.area.buttonsModel.index(top_left.row, top_left.column)
            const current = selection.area.currentConnectionId
            if (current !== "" && priv.hasRole(roles, MatrixButtonsTableModel.Role.MatrixConnectionId)) {
                // Buttons that join the current connection join the
                // selection; buttons that leave it leave the selection.
                const selection_model = selection.area.selectionModel
                if (priv.connectionIdOf(index) === current)
                    selection_model.select(index, ItemSelectionModel.Select)
                else if (selection_model.isSelected(index))
                    selection_model.select(index, ItemSelectionModel.Deselect)
            }
            const pindex = selection.area.buttonPersistentIndexForProperties
            if (!pindex || !pindex.valid || pindex.internalId !== index.internalId)
                return
            if (priv.hasRole(roles, MatrixButtonsTableModel.Role.AbonentEntryPtr))
                selection.updateAbonentObjectForProperties(priv.cellData(index, MatrixButtonsTableModel.Role.AbonentEntryPtr))
            if (priv.hasRole(roles, MatrixButtonsTableModel.Role.SelfIcomAbonentEntryPtr)) {
                selection.updateIcomAbonentObjectForProperties(
                            priv.cellData(index, MatrixButtonsTableModel.Role.SelfIcomAbonentEntryPtr))
            }
        }
    }

    property Connections windowConnections: Connections {
        target: priv.window
        enabled: selection.area.isCurrent

        function onResetSelection() {
            selection.clearSelection()
        }
    }
}
