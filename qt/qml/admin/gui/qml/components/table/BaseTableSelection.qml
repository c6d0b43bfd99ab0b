// The selection of a base table area, one per table: only column 0 of a row
// is ever selected, and there is one current index. It answers the table's
// selection calls (a row alone, a range from the current row, a toggled
// row, the row after or before the current one scrolled into view) and
// builds the selected entry objects.
import QtQuick
import admin.gui

QtObject {
    id: selection

    // The BaseTableArea it selects for: its `selectionAvailable`. Untyped:
    // the table makes this object, and a property of the table's own type
    // would make a cycle of types.
    required property var area
    required property TableView tableView
    required property ItemSelectionModel selectionModel
    required property ObjectSelection objectSelection
    required property var dataManager
    required property int rowHeight

    function rowIndex(row: int): var {
        const proxy = selection.tableView.model
        return proxy ? proxy.index(row, 0) : undefined
    }
    // Clears the selection and the current index; selects `idx` and makes
    // it current when it is valid, otherwise builds the selected objects
    // again: after a model reset the selection model does not report the
    // emptied selection by itself.
    function clearAndSetCurrent(idx: var) {
        selection.selectionModel.clear()
        if (idx && idx.valid)
            selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
        else
            ++selection.objectSelection.updateCounter
    }
    // Adds the rows from the current one to `row` to the selection and makes
    // `row` current; without a current row, clears.
    function extendToRow(row: int) {
        const current = selection.selectionModel.currentIndex
        if (!current.valid) {
            selection.clearAndSetCurrent(undefined)
            return
        }
        const first = Math.min(current.row, row)
        const last = Math.max(current.row, row)
        for (let each = first; each <= last; ++each)
            selection.selectionModel.select(selection.rowIndex(each), ItemSelectionModel.Select)
        selection.selectionModel.setCurrentIndex(selection.rowIndex(row), ItemSelectionModel.NoUpdate)
    }
    function toggleRow(row: int) {
        selection.selectionModel.setCurrentIndex(selection.rowIndex(row), ItemSelectionModel.Toggle)
    }
    // The row after (`step` 1) or before (-1) the current one becomes the
    // only selected row, scrolled into view; at either end nothing changes.
    function stepCurrentRow(step: int) {
        const table = selection.tableView
        const current = selection.selectionModel.currentIndex
        if (!table.model || (!current.valid && step < 0))
            return
        const row = current.valid ? current.row + step : 0
        if (row < 0 || row >= table.model.rowCount())
            return
        selection.clearAndSetCurrent(selection.rowIndex(row))
        const pitch = selection.rowHeight + table.rowSpacing
        if (step > 0) {
            const bottom = (row + 1) * pitch
            if (bottom > table.height + table.contentY)
                table.contentY += bottom - (table.height + table.contentY)
        } else if (row * pitch < table.contentY) {
            table.contentY = row * pitch
        }
    }
    // The objects of the selected rows, in the selection's order: rows
    // without an entry, whose object is gone or no longer valid are left out.
    function selectedObjects(): var {
        const proxy = selection.tableView.model
        if (!selection.area.selectionAvailable || !proxy || !selection.selectionModel.hasSelection)
            return []
        // Qt 6.4's type description lacks the index list's type.
        // qmllint disable
        const indexes = selection.selectionModel.selectedIndexes
        // qmllint enable
        const objects = []
        for (let i = 0; i < indexes.length; ++i) {
            const idx = indexes[i]
            if (!idx.valid)
                continue
            const entryPtr = proxy.data(idx, Enums.Role.EntryPtr)
            if (!entryPtr)
                continue
            const object = selection.dataManager.getObject(entryPtr)
            if (object && object.valid)
                objects.push(object)
        }
        return objects
    }
}
