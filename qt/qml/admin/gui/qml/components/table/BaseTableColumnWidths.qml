// The column widths of a base table area, one per table, kept by column role
// in the table's `columnWidths`: every shown column's width in its order of
// precedence, fitting a column to its visible cells, going back to the
// default, and the window's widths in characters turned into pixels.
import QtQuick
import admin.gui

QtObject {
    id: widths

    // The BaseTableArea whose widths these are: its `columnWidths`,
    // `defaultColumnWidths`, `defaultColumnWidth` and deferred update.
    // Untyped: the table makes this object, and a property of the table's own
    // type would make a cycle of types.
    required property var area
    required property TableView tableView
    required property SortTableHorizontalHeaderView header
    required property FontMetrics fontMetrics

    // Every shown column's width: the user's, else the one it has (a fitted
    // width survives), else the page's default, else the table's; columns
    // without a role keep none, roles no longer shown drop out.
    function update() {
        const proxy = widths.tableView.model
        const area = widths.area
        const result = {}
        if (proxy) {
            const manual = widths.header.manualColumnWidths
            const columns = proxy.columnCount()
            for (let column = 0; column < columns; ++column) {
                const role = proxy.getColumnRole(column)
                if (role === -1)
                    continue
                if (manual[role] !== undefined)
                    result[role] = manual[role]
                else if (area.columnWidths[role] !== undefined)
                    result[role] = area.columnWidths[role]
                else if (area.defaultColumnWidths[role] !== undefined)
                    result[role] = area.defaultColumnWidths[role]
                else
                    result[role] = area.defaultColumnWidth
            }
        }
        area.columnWidths = result
    }
    // The widest of the header's text, the table's default and the cells of
    // the visible rows: rows out of view do not widen the column.
    function fitContent(column: int, header_width: int, role: int) {
        const table = widths.tableView
        let width = Math.max(widths.area.defaultColumnWidth, header_width)
        for (let row = table.topRow; row <= table.bottomRow; ++row) {
            const cell = table.itemAtCell(Qt.point(column, row))
            if (cell)
                width = Math.max(width, widths.desiredWidthOf(cell))
        }
        const result = Object.assign({}, widths.area.columnWidths)
        result[role] = width
        widths.area.columnWidths = result
    }
    // A page's cell need not be a base delegate: without `getDesiredWidth`
    // its widest child counts.
    function desiredWidthOf(cell: var): real {
        if (typeof cell.getDesiredWidth === "function")
            return cell.getDesiredWidth()
        let width = 0
        for (let i = 0; i < cell.children.length; ++i)
            width = Math.max(width, cell.children[i].implicitWidth)
        return width
    }
    // The role falls back to its default.
    function resetDefault(role: int) {
        const result = Object.assign({}, widths.area.columnWidths)
        delete result[role]
        widths.area.columnWidths = result
        widths.area.updateColumnWidthsLater()
    }
    // Widths in characters by role, in pixels of the table's font.
    function defaultTextWidths(characters: var): var {
        const result = {}
        for (const role in characters)
            result[role] = characters[role] * widths.fontMetrics.averageCharacterWidth
        return result
    }
}
