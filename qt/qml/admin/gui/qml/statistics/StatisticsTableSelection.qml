// The selection of a log table, one per table: whole rows (each by its
// column-0 index) or, after a double click, one cell; the clicks of the
// cells, the move keys with and without Shift, the scrolling that keeps the
// target row in view, and Ctrl+C. The view itself scrolls a row into view:
// it knows where its rows lie, whatever their heights, so a row the keys
// reach is always shown whole.
import QtQuick

QtObject {
    id: selection

    // The StatisticsTable it selects for: `rowHeight`, `listLineHeight`,
    // `lastSelectedIdx`, the copy. Untyped: the table makes this object, and a property of the
    // table's own type would make a cycle of types.
    required property var table
    required property TableView tableView
    // The table's ItemSelectionModel with its `cellSelected` flag.
    required property var selectionModel

    function rowIndex(row: int): var {
        const proxy = selection.tableView.model
        return proxy ? proxy.index(row, 0) : undefined
    }
    function rowCount(): int {
        const proxy = selection.tableView.model
        return proxy ? proxy.rowCount() : 0
    }
    function currentRow(): int {
        const current = selection.selectionModel.currentIndex
        return current.valid ? current.row : -1
    }
    // The proxy's height of a row where it has one, else the table's; never
    // less than the row's longest list cell needs to show each of its texts
    // whole (the list's margins: 1 pixel above and below).
    function heightOfRow(row: int): real {
        const proxy = selection.tableView.model
        const height = proxy && typeof proxy.getRowHeight === "function" ? proxy.getRowHeight(row) : -1
        const lines = proxy && typeof proxy.getRowLines === "function" ? proxy.getRowLines(row) : 0
        const listed = lines > 0 ? lines * selection.table.listLineHeight + 2 : 0
        return Math.max(height > 0 ? height : selection.table.rowHeight, listed)
    }
    function visibleHeight(): real {
        const view = selection.tableView
        return Math.max(0, view.height - view.bottomMargin)
    }
    // The view places the rows itself: far from the loaded rows it knows
    // their positions only by estimate, so sums of row heights would miss.
    // A row at the bottom stays above the horizontal scroll bar.
    function showRowAtTop(row: int) {
        if (row >= 0)
            selection.tableView.positionViewAtRow(row, TableView.AlignTop)
    }
    function showRowAtBottom(row: int) {
        if (row >= 0)
            selection.tableView.positionViewAtRow(row, TableView.AlignBottom, selection.tableView.bottomMargin)
    }
    // Scrolls as little as needed to show the row whole.
    function showRow(row: int) {
        const view = selection.tableView
        if (row < 0)
            return
        const item = view.itemAtCell(Qt.point(Math.max(0, view.leftColumn), row))
        if (!item) {
            if (row < view.topRow)
                selection.showRowAtTop(row)
            else
                selection.showRowAtBottom(row)
            return
        }
        const top = item.mapToItem(view, 0, 0).y
        if (top < 0)
            selection.showRowAtTop(row)
        else if (top + item.height > selection.visibleHeight())
            selection.showRowAtBottom(row)
    }
    // Whether the row's top lies below the view.
    function rowBelowView(row: int): bool {
        const view = selection.tableView
        const item = view.itemAtCell(Qt.point(Math.max(0, view.leftColumn), row))
        if (!item)
            return row > view.topRow
        return item.mapToItem(view, 0, 0).y >= selection.visibleHeight()
    }
    // The number of rows a page key moves by.
    function rowsPerPage(): int {
        return Math.max(1, Math.floor(selection.visibleHeight() / selection.table.rowHeight))
    }

    // `idx` alone selected, current and the anchor.
    function setOnly(idx: var) {
        selection.selectionModel.clear()
        selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
        selection.table.lastSelectedIdx = idx
    }
    function selectRow(row: int) {
        if (row < 0 || row >= selection.rowCount())
            return
        selection.setOnly(selection.rowIndex(row))
    }
    // Nothing happens when `index` already is the only selected and current
    // index.
    function changeSelection(index: var) {
        const model = selection.selectionModel
        // qmllint disable
        const selected = model.selectedIndexes
        // qmllint enable
        if (selected.length === 1 && model.isSelected(index) && model.currentIndex === index)
            return
        selection.setOnly(index)
    }
    // The rows from `from` to `to`, both included, added to the selection.
    function addRows(from: int, to: int) {
        const first = Math.min(from, to)
        const last = Math.max(from, to)
        for (let row = first; row <= last; ++row)
            selection.selectionModel.select(selection.rowIndex(row), ItemSelectionModel.Select)
    }

    function leftClicked(mouse: var, row: int, column: int) {
        const model = selection.selectionModel
        selection.tableView.forceActiveFocus()
        model.cellSelected = false
        const idx = selection.rowIndex(row)
        if (mouse.modifiers & Qt.ShiftModifier) {
            const current = selection.currentRow()
            selection.addRows(current < 0 ? 0 : current, row)
            model.setCurrentIndex(idx, ItemSelectionModel.NoUpdate)
            selection.table.lastSelectedIdx = idx
        } else if (mouse.modifiers & Qt.ControlModifier) {
            model.setCurrentIndex(idx, ItemSelectionModel.Toggle)
        } else {
            selection.selectRow(row)
        }
    }
    function doubleClicked(mouse: var, row: int, column: int) {
        const proxy = selection.tableView.model
        selection.tableView.forceActiveFocus()
        selection.setOnly(proxy.index(row, column))
        selection.selectionModel.cellSelected = true
    }

    // A move to `target` (a row); one that does not exist does nothing. With
    // Shift the rows from the anchor over the current row to the target are
    // added to the selection (a page or an end key reaches every row
    // between) and the target becomes the anchor; without, the target is
    // selected alone.
    function moveTo(target: int, extend: bool): bool {
        if (target < 0 || target >= selection.rowCount())
            return false
        const idx = selection.rowIndex(target)
        if (extend) {
            const anchor = selection.table.lastSelectedIdx
            if (!anchor || !anchor.valid)
                return false
            const current = selection.currentRow() < 0 ? anchor.row : selection.currentRow()
            selection.addRows(anchor.row, current)
            selection.addRows(current, target)
            selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
            selection.table.lastSelectedIdx = idx
        } else {
            selection.changeSelection(idx)
        }
        return true
    }
    function keyPressed(key: int, modifiers: int) {
        const extend = (modifiers & Qt.ShiftModifier) !== 0
        const current = selection.currentRow()
        const count = selection.rowCount()
        switch (key) {
        case Qt.Key_Down: {
            const target = current < 0 ? 0 : current + 1
            if (selection.moveTo(target, extend))
                selection.showRow(target)
            break
        }
        case Qt.Key_Up:
            if (current >= 0 && selection.moveTo(current - 1, extend))
                selection.showRow(current - 1)
            break
        case Qt.Key_PageDown: {
            // A target below the view brings the page under the current
            // row into view and keeps two rows of it for the next press.
            const from = current < 0 ? 0 : current
            const target = from + selection.rowsPerPage()
            if (target >= count)
                break
            if (selection.rowBelowView(target)) {
                const shown = Math.max(from + 1, target - 2)
                if (selection.moveTo(shown, extend))
                    selection.showRowAtBottom(shown)
            } else if (selection.moveTo(target, extend)) {
                selection.showRow(target)
            }
            break
        }
        case Qt.Key_PageUp: {
            const target = current - selection.rowsPerPage()
            if (current >= 0 && selection.moveTo(target, extend))
                selection.showRow(target)
            break
        }
        case Qt.Key_Home:
            if (selection.moveTo(0, extend))
                selection.showRowAtTop(0)
            break
        case Qt.Key_End:
            if (selection.moveTo(count - 1, extend))
                selection.showRowAtBottom(count - 1)
            break
        case Qt.Key_C:
            if (modifiers & Qt.ControlModifier)
                selection.copy()
            break
        default:
            break
        }
    }

    // The current cell's text in cell mode; otherwise one line per selected
    // row, in the order of the selection. A proxy without `getCell` or
    // `getRecords` copies nothing.
    function copy() {
        const proxy = selection.tableView.model
        const model = selection.selectionModel
        if (!proxy)
            return
        if (model.cellSelected) {
            const current = model.currentIndex
            if (current.valid && typeof proxy.getCell === "function")
                selection.table.copyToClipboard(String(proxy.getCell(current.row, current.column)))
            return
        }
        if (typeof proxy.getRecords !== "function" || !model.hasSelection)
            return
        // qmllint disable
        const records = proxy.getRecords(model.selectedIndexes)
        // qmllint enable
        if (records && records.length > 0)
            selection.table.copyToClipboard(records.join("\n"))
    }
}
