// The column widths of a base table area, one per table, kept by column role
// in the table's `columnWidths`: every shown column's width in its order of
// precedence, the columns fitted to their heading and visible cells when
// rows first show, the table's free width given to its title column, fitting
// a column to its visible cells, going back to the default, and the window's
// widths in characters turned into pixels. A table that is no BaseTableArea
// (a page's own TableView) sets `followsTable` and gives it the same few
// members on its area object; the widths then follow its rows, columns and
// width by themselves.
import QtQuick
import admin.gui

QtObject {
    id: widths

    // The table whose widths these are: its `columnWidths`,
    // `defaultColumnWidths`, `defaultColumnWidth`, `titleRole` and deferred
    // update. Untyped: the table makes this object, and a property of the
    // table's own type would make a cycle of types. A page's own TableView
    // leaves it: these widths then hold those members themselves.
    property var area: widths
    required property TableView tableView
    required property SortTableHorizontalHeaderView header
    // The table's font, for widths given in characters.
    property FontMetrics fontMetrics: null
    // The roles whose width the page fixes: fitting leaves them alone. A
    // page whose columns the user may not drag still has them fitted by
    // setting none.
    property var keptRoles: widths.header.resizeDisabledRoles
    // True for a page's own TableView: the widths fit its rows as they come
    // and lay it out again when they change (a BaseTableArea does this
    // itself).
    property bool followsTable: false

    // The table's members when `area` is left to this object.
    property var columnWidths: ({})
    property var defaultColumnWidths: ({})
    property int defaultColumnWidth: 100
    property int titleRole: -1
    function updateColumnWidthsLater() { widths.later(widths.update) }

    // The roles fitted to their cells since the table first showed rows:
    // "grow" while they follow the rows that come (never narrowing), "kept"
    // once the user has reset them to the page's width.
    property var firstFittedRoles: ({})
    // The role of the column that takes the table's free width, the table's
    // `titleRole`; -1 when the user has sized it.
    readonly property int freeWidthRole: {
        const role = widths.area.titleRole
        return role === -1 || widths.header.manualColumnWidths[role] !== undefined ? -1 : role
    }
    // Whether the title column gives way to the others (down to its
    // heading) where they would leave the table: for tables whose other
    // columns are the figures read (the device metrics); elsewhere the
    // title keeps its width and the table scrolls sideways.
    property bool titleGivesWay: false
    // The narrowest the title column gives way to: its heading, measured
    // when it is fitted; 0 before (it then gives no way).
    property real titleLeastWidth: 0
    // What the title column gets beside its own width: the table's width
    // the shown columns leave empty; or, while its own width would push the
    // others past the table's edge, the part it gives up (negative) so that
    // they fit, as long as it keeps its heading. When even that is too
    // narrow the table scrolls sideways and the title keeps its width.
    readonly property real freeWidth: {
        const table = widths.tableView
        const proxy = table.model
        void table.columns
        const title = widths.freeWidthRole
        if (!proxy || title === -1)
            return 0
        const columns = proxy.columnCount()
        let used = Math.max(0, columns - 1) * table.columnSpacing
        for (let column = 0; column < columns; ++column) {
            const role = proxy.getColumnRole(column)
            used += widths.widthOf(role)
        }
        const free = Math.floor(table.width - table.rightMargin - used)
        if (free >= 0)
            return free
        if (!widths.titleGivesWay)
            return 0
        const own = widths.widthOf(title)
        const least = widths.titleLeastWidth > 0 ? Math.min(own, widths.titleLeastWidth) : own
        return own + free >= least ? free : 0
    }

    // The width the table gives `role`: its own, and for the title column
    // the free width besides (or less the part it gives way).
    function shownWidth(role: int): real {
        const width = widths.widthOf(role)
        return role !== -1 && role === widths.freeWidthRole ? width + widths.freeWidth : width
    }
    // A role's own width: the one it has, else the user's, else the page's,
    // else the table's (a table that keeps manual widths apart from its
    // `columnWidths` reads the same).
    function widthOf(role: int): real {
        const area = widths.area
        return area.columnWidths[role] ?? widths.header.manualColumnWidths[role]
            ?? area.defaultColumnWidths[role] ?? area.defaultColumnWidth
    }
    // The width a column's heading asks for; 0 while it is not loaded.
    function headingWidthOf(column: int): real {
        const heading = widths.header.itemAtCell(Qt.point(column, 0))
        return heading && typeof heading.desiredWidth === "function" ? Math.ceil(heading.desiredWidth()) : 0
    }
    // The widest of the heading and the loaded cells of a column.
    function contentWidthOf(column: int): real {
        const table = widths.tableView
        let width = widths.headingWidthOf(column)
        for (let row = table.topRow; row <= table.bottomRow; ++row) {
            const cell = table.itemAtCell(Qt.point(column, row))
            if (cell)
                width = Math.max(width, widths.desiredWidthOf(cell))
        }
        return Math.ceil(width)
    }
    // Fits each column with loaded cells that the user has not sized, whose
    // width the page does not fix and that the user has not reset, to the
    // widest of its heading and its visible cells, no wider than the table:
    // values are read whole when the table is first shown, and a column
    // widens for wider values of rows that come later. The title column
    // comes last and gets at most what the others leave, or the page's width
    // for it where they leave less; its heading is what it gives way to
    // (`freeWidth`), so that a long title is cut, with its tool tip, rather
    // than pushing the others out of view. False while no cells are loaded.
    function fitAtFirstShow(): bool {
        const table = widths.tableView
        const proxy = table.model
        if (!proxy || table.rows <= 0 || table.leftColumn < 0 || table.topRow < 0
                || !table.itemAtCell(Qt.point(table.leftColumn, table.topRow)))
            return false
        const manual = widths.header.manualColumnWidths
        const fixed = widths.keptRoles
        const fitted = Object.assign({}, widths.firstFittedRoles)
        const result = Object.assign({}, widths.area.columnWidths)
        const room = Math.floor(table.width - table.rightMargin)
        const fits = column => {
            const role = proxy.getColumnRole(column)
            return role !== -1 && fitted[role] !== "kept" && manual[role] === undefined && !fixed.includes(role)
        }
        let changed = false
        let titleColumn = -1
        for (let column = table.leftColumn; column <= table.rightColumn; ++column) {
            if (!fits(column))
                continue
            const role = proxy.getColumnRole(column)
            if (role === widths.freeWidthRole) {
                titleColumn = column
                continue
            }
            let width = Math.min(widths.contentWidthOf(column), room)
            if (fitted[role] === "grow")
                width = Math.max(width, result[role] ?? 0)
            if (width <= 0 || (fitted[role] === "grow" && width === result[role]))
                continue
            fitted[role] = "grow"
            result[role] = width
            changed = true
        }
        if (titleColumn !== -1) {
            const role = proxy.getColumnRole(titleColumn)
            const columns = proxy.columnCount()
            let others = Math.max(0, columns - 1) * table.columnSpacing
            for (let column = 0; column < columns; ++column) {
                const other = proxy.getColumnRole(column)
                if (other !== role)
                    others += manual[other] ?? result[other] ?? widths.area.defaultColumnWidths[other]
                        ?? widths.area.defaultColumnWidth
            }
            // Where the others leave less than the page's width for it, that
            // width is its own: it gives way from there to its heading
            // while the others then fit, and keeps it in a table too narrow
            // even for that, which scrolls.
            const least = widths.area.defaultColumnWidths[role] ?? widths.area.defaultColumnWidth
            let width = Math.min(widths.contentWidthOf(titleColumn), Math.max(room - others, least))
            const heading = widths.headingWidthOf(titleColumn)
            if (heading > 0 && heading !== widths.titleLeastWidth)
                widths.titleLeastWidth = heading
            if (fitted[role] === "grow")
                width = Math.max(width, result[role] ?? 0)
            if (width > 0 && !(fitted[role] === "grow" && width === result[role])) {
                fitted[role] = "grow"
                result[role] = width
                changed = true
            }
        }
        if (changed) {
            widths.firstFittedRoles = fitted
            widths.area.columnWidths = result
        }
        return true
    }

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
        // Reset means the page's width, not the fitted one again.
        const fitted = Object.assign({}, widths.firstFittedRoles)
        fitted[role] = "kept"
        widths.firstFittedRoles = fitted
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

    // A page's own table: fitted once its rows have cells, laid out again
    // (header too) when a width or the room changes.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }
    function layOut() {
        widths.tableView.forceLayout()
        widths.header.forceLayout()
    }
    // A hidden table (a tab not shown) is measured once it shows.
    function fitShownRows() {
        if (!widths.tableView.visible)
            return
        widths.tableView.forceLayout()
        if (widths.fitAtFirstShow())
            widths.layOut()
    }
    property Connections tableFollower: Connections {
        target: widths.followsTable ? widths.tableView : null
        function onRowsChanged() { widths.later(widths.fitShownRows) }
        function onColumnsChanged() { widths.later(widths.fitShownRows) }
        function onRightColumnChanged() { widths.later(widths.fitShownRows) }
        function onWidthChanged() { widths.later(widths.layOut) }
        function onVisibleChanged() { widths.later(widths.fitShownRows) }
    }
    onColumnWidthsChanged: {
        if (widths.followsTable)
            widths.later(widths.layOut)
    }
    onFreeWidthChanged: {
        if (widths.followsTable)
            widths.later(widths.layOut)
    }
}
