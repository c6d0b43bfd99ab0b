// The column widths of a log table, one per table, kept by column role: a
// shown column's width is the user's (the header's manual widths), else the
// one the table holds for it in `columnWidths` (grown to its texts or
// fitted), else the page's default, else the table's. Columns without a
// manual width only grow, to the widest text seen but never past the
// table's width, and never start below their default; the title column does
// not grow and takes the width the others leave instead.
import QtQuick
import admin.gui

QtObject {
    id: widths

    // The StatisticsTable whose widths these are. Untyped: the table makes
    // this object, and a property of the table's own type would make a
    // cycle of types.
    required property var table
    required property TableView tableView
    required property SortTableHorizontalHeaderView header
    // The table's free width and the role that takes it.
    required property BaseTableColumnWidths freeWidths

    function roleOf(column: int): int {
        const proxy = widths.tableView.model
        return proxy ? proxy.getColumnRole(column) : -1
    }
    // The width a role starts from without a manual one.
    function unmanualWidth(role: int): real {
        const table = widths.table
        return table.columnWidths[role] ?? table.defaultColumnWidths[role] ?? table.defaultColumnWidth
    }
    function resolveRole(role: int): real {
        return widths.header.manualColumnWidths[role] ?? widths.unmanualWidth(role)
    }
    // The width in use of a shown column, nothing recorded.
    function resolve(column: int): real {
        const role = widths.roleOf(column)
        return role === -1 ? widths.table.defaultColumnWidth : widths.resolveRole(role)
    }
    // The width the table gives a column: its own, and the free width
    // besides for the title column.
    function shown(column: int): real {
        const role = widths.roleOf(column)
        const width = role === -1 ? widths.table.defaultColumnWidth : widths.resolveRole(role)
        return role !== -1 && role === widths.freeWidths.freeWidthRole ? width + widths.freeWidths.freeWidth : width
    }
    // Resolves one column and records its width (when it has no manual
    // one).
    function updateOne(column: int): int {
        const role = widths.roleOf(column)
        if (role === -1)
            return widths.table.defaultColumnWidth
        const width = widths.resolveRole(role)
        if (widths.header.manualColumnWidths[role] === undefined && widths.table.columnWidths[role] !== width) {
            const result = Object.assign({}, widths.table.columnWidths)
            result[role] = width
            widths.table.columnWidths = result
        }
        return width
    }
    // Every shown column resolved in order and applied; roles no longer
    // shown drop out.
    function update() {
        const proxy = widths.tableView.model
        const result = {}
        if (proxy) {
            const manual = widths.header.manualColumnWidths
            const columns = proxy.columnCount()
            for (let column = 0; column < columns; ++column) {
                const role = proxy.getColumnRole(column)
                if (role !== -1 && manual[role] === undefined)
                    result[role] = widths.unmanualWidth(role)
            }
        }
        widths.table.columnWidths = result
        widths.table.forceLayout()
    }
    // A column without a manual width grows to `width` when it is narrower;
    // the layout follows at the end of the turn (a cell asks while the view
    // is laying out).
    function checkGrow(column: int, width: real) {
        if (column < 0 || !(width > 0))
            return
        const role = widths.roleOf(column)
        if (role === -1 || widths.header.manualColumnWidths[role] !== undefined
                || role === widths.freeWidths.freeWidthRole)
            return
        const view = widths.tableView
        const room = Math.floor(view.width - view.rightMargin)
        const wanted = room > 0 ? Math.min(Math.ceil(width), room) : Math.ceil(width)
        if (widths.unmanualWidth(role) >= wanted)
            return
        const result = Object.assign({}, widths.table.columnWidths)
        result[role] = wanted
        widths.table.columnWidths = result
        widths.table.forceLayoutLater()
    }
    // The widest of the table's default, the heading and the cells of the
    // visible rows: rows out of view do not widen the column.
    function fitContent(column: int, header_width: int, role: int) {
        const view = widths.tableView
        let width = Math.max(widths.table.defaultColumnWidth, header_width)
        for (let row = view.topRow; row <= view.bottomRow; ++row) {
            const cell = view.itemAtCell(Qt.point(column, row))
            if (cell && typeof cell.getDesiredWidth === "function")
                width = Math.max(width, cell.getDesiredWidth())
        }
        const result = Object.assign({}, widths.table.columnWidths)
        result[role] = Math.ceil(width)
        widths.table.columnWidths = result
        widths.table.updateColumnWidthsLater()
    }
    // The role falls back to the page's default.
    function resetDefault(role: int) {
        const result = Object.assign({}, widths.table.columnWidths)
        delete result[role]
        widths.table.columnWidths = result
        widths.table.updateColumnWidthsLater()
    }
}
