// The column widths of the intercom tree view, one per view: the width of
// every shown role (the user's, else the one in use, else the starting one,
// else the default), the starting widths of the fixed-picture columns and of
// the texts the window names, fitting a column to its content and widening
// columns without a manual width to it. The view keeps the widths by role in
// its `columnWidths`, which its tree's column widths read.
import QtQuick
import admin.gui

QtObject {
    id: widths

    // The IntercomTreeView whose widths these are. Untyped: the view makes
    // this object, and a property of the view's own type would make a cycle
    // of types.
    required property var view
    required property TreeView treeView
    required property SortTableHorizontalHeaderView header
    required property FontMetrics fontMetrics
    required property var window

    // The width of every shown role; roles no longer shown are forgotten.
    function update() {
        const proxy = widths.treeView.model
        const view = widths.view
        const result = {}
        if (proxy) {
            // The model's own count: the tree takes a new one up only when
            // it lays out.
            const columns = proxy.columnCount()
            for (let column = 0; column < columns; ++column) {
                const role = proxy.getColumnRole(column)
                if (role === -1)
                    continue
                const manual = widths.header.manualColumnWidths[role]
                if (manual !== undefined)
                    result[role] = manual
                else if (view.columnWidths[role] !== undefined)
                    result[role] = view.columnWidths[role]
                else if (view.defaultColumnWidths[role] !== undefined)
                    result[role] = view.defaultColumnWidths[role]
                else
                    result[role] = view.defaultColumnWidth
            }
        }
        view.columnWidths = result
    }
    function updateLater() { widths.view.later(widths.update) }
    function set(role: int, width: var) {
        const result = Object.assign({}, widths.view.columnWidths)
        if (width === undefined)
            delete result[role]
        else
            result[role] = width
        widths.view.columnWidths = result
    }
    // The widest of the header and the loaded cells of the visible rows.
    function fitContent(column: int, header_width: int, role: int) {
        const tree = widths.treeView
        let width = Math.max(widths.view.defaultColumnWidth, header_width)
        for (let row = tree.topRow; row <= tree.bottomRow; ++row) {
            const cell = tree.itemAtCell(column, row)
            if (cell)
                width = Math.max(width, cell.getDesiredWidth())
        }
        widths.set(role, width)
    }
    function checkGrow(column: int, width: int) {
        const view = widths.view
        if (!view.autoGrowNonManualColumnWidths || !widths.treeView.model)
            return
        const role = widths.treeView.model.getColumnRole(column)
        if (role === -1 || widths.header.manualColumnWidths[role] !== undefined)
            return
        if (view.columnWidths[role] === undefined || view.columnWidths[role] < width)
            widths.set(role, width)
    }
    // The starting widths: the pictures' columns fixed, the texts' by the
    // window's character counts.
    function fillDefaults() {
        const result = {}
        const rowHeight = widths.view.rowHeight
        result[Enums.Role.VuIndicator] = 40
        result[Enums.Role.Status] = widths.window.getStatusRowWidth(rowHeight) + 10
        result[Enums.Role.DeviceConnectionStateA1] = 20
        result[Enums.Role.DeviceConnectionStateA2] = 20
        result[Enums.Role.DeviceConnectionStateB1] = 20
        result[Enums.Role.DeviceConnectionStateB2] = 20
        result[Enums.Role.RtpState] = 45
        const characters = widths.window.defaultTableTextWidths
        for (const role in characters)
            result[role] = characters[role] * widths.fontMetrics.averageCharacterWidth
        widths.view.defaultColumnWidths = result
        widths.updateLater()
    }
}
