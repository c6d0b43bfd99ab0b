// The column layout of a logging page's table: the chosen columns, their
// order and the manual widths, kept in the page's settings (the default
// columns and no manual widths written on the first start), and the chooser and the column menu kept in
// step with the sort model's shown columns. Made once by the page (or the
// system log's panel), which hands it its pieces.
import QtQuick
import admin.gui

QtObject {
    id: layout

    // The page's settings object (keys `initialized`, `manualColumnWidths`,
    // `storedColumnsOrder`, `storedColumnRoles`).
    required property var settings
    // The table's sort model, untyped: the lint of Qt 6.4 knows no type of
    // its shown columns.
    required property var sortModel
    required property StatisticsTable table
    required property ItemSelectPopup columnsPopup
    required property StatColumnsMenu columnsMenu
    required property var defaultRoles
    // The chooser's entries {name, role}.
    required property var columnItems

    // The stored layout is applied: from now on the page's changes are
    // stored, never the proxy's own start-up values.
    property bool completed: false

    // A stored JSON text, or `fallback` when it cannot be read.
    function parsed(text: var, fallback: var): var {
        if (typeof text !== "string" || text === "")
            return fallback
        try {
            return JSON.parse(text)
        } catch (error) {
            return fallback
        }
    }
    // A stored role list back as numbers: the settings store may give
    // texts, one text or nothing for an empty list.
    function roleNumbers(stored: var): var {
        if (stored === undefined || stored === null || stored === "")
            return []
        const values = typeof stored === "string" ? stored.split(",") : Array.from(stored)
        return values.map(value => Number(value)).filter(value => Number.isInteger(value))
    }
    function sameSet(a: var, b: var): bool {
        const left = Array.from(a ?? [])
        const right = Array.from(b ?? [])
        return left.length === right.length && left.every(value => right.includes(value))
    }

    // The first start writes the defaults; then the stored order, widths
    // and columns are applied.
    function restore() {
        if (!layout.settings.initialized) {
            layout.settings.storedColumnRoles = layout.defaultRoles
            layout.settings.storedColumnsOrder = JSON.stringify(layout.defaultRoles)
            // No manual widths: the page's defaults are only where columns
            // start, and grow to the texts shown (a default stored as a
            // manual width would cut every longer value for good).
            layout.settings.manualColumnWidths = "{}"
            layout.settings.initialized = true
        }
        const order = layout.parsed(layout.settings.storedColumnsOrder, null)
        if (Array.isArray(order))
            layout.sortModel.columnsOrder = order.map(value => Number(value))
        const widths = layout.parsed(layout.settings.manualColumnWidths, null)
        if (widths !== null && typeof widths === "object" && !Array.isArray(widths))
            layout.table.headerManualColumnWidths = widths
        layout.columnsPopup.selectedValues = layout.roleNumbers(layout.settings.storedColumnRoles)
        layout.completed = true
        layout.columnsChosen()
    }

    // The chooser's selection is shown, every offered column for an empty
    // one, and stored.
    function columnsChosen() {
        if (!layout.completed)
            return
        const chosen = Array.from(layout.columnsPopup.selectedValues ?? [])
        const roles = chosen.length > 0 ? chosen : Array.from(layout.columnItems ?? []).map(column => column.role)
        if (!layout.sameSet(roles, layout.sortModel.columnsFilter))
            layout.sortModel.columnsFilter = roles
        layout.settings.storedColumnRoles = chosen
    }
    // The shown columns changed elsewhere (the menu's "Hide column").
    function columnsFilterChanged() {
        if (layout.completed && !layout.sameSet(layout.columnsPopup.selectedValues, layout.sortModel.columnsFilter))
            layout.columnsPopup.selectedValues = Array.from(layout.sortModel.columnsFilter)
    }
    function columnsOrderChanged() {
        if (layout.completed)
            layout.settings.storedColumnsOrder = JSON.stringify(Array.from(layout.sortModel.columnsOrder))
    }
    function manualWidthsChanged() {
        if (layout.completed)
            layout.settings.manualColumnWidths = JSON.stringify(layout.table.headerManualColumnWidths)
    }
    function hideColumn(role: int) {
        layout.sortModel.columnsFilter = Array.from(layout.sortModel.columnsFilter).filter(shown => shown !== role)
    }
    // "Hide column" only for a column's role; -1 (the settings button, the
    // header beside the headings) offers none.
    function openColumnsMenu(parent: Item, x: real, y: real, role: int) {
        layout.columnsMenu.hideColumnMenuItem.column = role
        layout.columnsMenu.popup(parent, x, y)
    }
}
