// The state machines page's table: one row per automation state machine of
// the server (state, name, type, comment, the two error texts, the trigger
// count), its error cells marked while they hold a text. The single selected
// row's object is the page's current state machine. A machine this client
// has just created becomes the selected row once the server's notification
// brings it; any other row that comes leaves the selection as it is. The
// column order and the widths set by hand are kept in the settings
// ("StateMachinesTableView"), read when the table is made and written when
// it goes.
//
// Reads the root-context name `_automation_state_machine_model` and of the
// main window the role-name conversions of the stored column order.
pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import admin.gui

FocusScope {
    id: root

    // The table's current index (column 0 of the current row).
    readonly property var currentStateMachineIndex: table.tableView.selectionModel.currentIndex
    readonly property alias model: sm_proxy
    // The object of the one selected row; null with none or several.
    readonly property var currentStateMachine: table.objectSelection.singleObject

    // A left click on a cell, after the table has selected by it.
    signal cellClicked()

    // Only `row` selected and current; a negative row leaves none.
    function selectRow(row: int) {
        const view = table.tableView
        view.clearSelectionAndSetCurrentSelectedIndex(undefined)
        if (row >= 0)
            view.toggleSelectionAndSetCurrentRow(row)
    }
    // The row of the machine `id`, -1 when the table has none.
    function rowOf(id: string): int {
        for (let row = 0; row < sm_proxy.rowCount(); ++row) {
            if (String(sm_proxy.data(sm_proxy.index(row, 0), Enums.AutomationStateMachineRole.Id)) === id)
                return row
        }
        return -1
    }
    // The selected machines' ids, the current row's last; `selectIds`
    // selects them again (by id, so that rows moved meanwhile do not count).
    function selectedIds(): list<string> {
        const selection = table.tableView.selectionModel
        const current = selection.currentIndex
        const ids = []
        let currentId = null
        for (let row = 0; row < sm_proxy.rowCount(); ++row) {
            const idx = sm_proxy.index(row, 0)
            if (!selection.isSelected(idx))
                continue
            const id = String(sm_proxy.data(idx, Enums.AutomationStateMachineRole.Id))
            if (current && current.valid && current.row === row)
                currentId = id
            else
                ids.push(id)
        }
        if (currentId !== null)
            ids.push(currentId)
        return ids
    }
    function selectIds(ids: list<string>) {
        root.selectRow(-1)
        for (const id of ids) {
            const row = root.rowOf(id)
            if (row >= 0)
                table.tableView.toggleSelectionAndSetCurrentRow(row)
        }
    }
    // The machine this client has just created, once its row is in, becomes
    // the only selected and the current row. Without a creation pending the
    // model answers no entry, and the selection stays as the user left it.
    function checkSwitchToCreatedIndex() {
        const created = sm_proxy.getPersistentModelIndex(ctx.machines.getSwitchToCreatedIdPtr())
        if (created && created.valid)
            table.tableView.clearSelectionAndSetCurrentSelectedIndex(created)
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var machines: _automation_state_machine_model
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
            return Object.assign({}, stored)
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    BaseSortFilterProxyModel {
        id: sm_proxy
        sourceBaseItemModel: ctx.machines
    }
    // qmllint enable

    Connections {
        target: sm_proxy
        function onRowsInserted() { ctx.later(root.checkSwitchToCreatedIndex) }
    }

    CommonSettings {
        id: settings
        category: "StateMachinesTableView"

        // Role number to width in pixels, as the user dragged them.
        property var manualColumnWidths: ({})
        // The order of the columns shown, as role names.
        property var storedSMColumnsOrder: []
    }

    Component.onCompleted: {
        sm_proxy.columnsOrder = ctx.window.stringListToColumnRolesList(ctx.namesOf(settings.storedSMColumnsOrder))
        table.tableHeader.manualColumnWidths = ctx.widthsOf(settings.manualColumnWidths)
    }
    Component.onDestruction: {
        settings.storedSMColumnsOrder = ctx.window.columnRolesListToStringList(Array.from(sm_proxy.columnsOrder))
        settings.manualColumnWidths = Object.assign({}, table.tableHeader.manualColumnWidths)
        settings.sync()
    }

    BaseTableArea {
        id: table
        objectName: "stateMachinesTable"

        anchors.fill: parent
        focus: true
        model: sm_proxy
        defaultColumnWidth: 100
        tableHeader.sortDisabledRoles: [Enums.AutomationStateMachineRole.ErrorValidation,
                                        Enums.AutomationStateMachineRole.ErrorRuntime]

        onDelegateLeftClicked: root.cellClicked()

        // Its border just outside the table.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: -border.width
            color: root.palette.base
            border.width: 1
            border.color: root.palette.dark
        }

        tableView.delegate: DelegateChooser {
            role: "visualType"

            DelegateChoice {
                roleValue: Enums.AutomationStateMachineVisualType.Text
                BaseTableTextDelegate {
                    tableView: table.tableView
                }
            }
            DelegateChoice {
                roleValue: Enums.AutomationStateMachineVisualType.ErrorText
                BaseTableTextDelegate {
                    id: error_cell
                    objectName: "stateMachineErrorCell"

                    readonly property bool hasError: error_cell.textItem.text !== ""

                    tableView: table.tableView
                    backgroundColor: error_cell.hasError ? Style.errorTextBkgColor
                                                         : error_cell.isSelected ? error_cell.tableView.palette.highlight
                                                                                 : error_cell.tableView.palette.light
                    Binding {
                        target: error_cell.textItem
                        property: "color"
                        value: error_cell.tableView.palette.text
                    }
                }
            }
        }
    }
}
