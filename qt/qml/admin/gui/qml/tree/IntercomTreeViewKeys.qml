// The keys of the intercom tree view, one per view: moving and widening the
// selection, opening and closing branches, PFL listening, assigning an
// abonent to an empty slot, the row's menu, Delete and Enter. The view
// hands every key press that reaches its tree to `pressed`.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

QtObject {
    id: keys

    // The IntercomTreeView whose keys these are: its size, row height,
    // menus and signals. Untyped: the view makes this object, and a property
    // of the view's own type would make a cycle of types.
    required property var view
    required property TreeView treeView
    required property ItemSelectionModel selectionModel
    required property ObjectSelection objectSelection
    required property IntercomTreeViewSelection selection
    required property var dataManager

    // Down (1) or Up (-1), with Ctrl moving the current row only and with
    // Shift widening the selection; then the row is scrolled into view.
    function step(direction: int, ctrl: bool, shift: bool) {
        const tree = keys.treeView
        const row = keys.selection.currentRow() + direction
        const idx = tree.modelIndex(0, row)
        if (!idx.valid)
            return
        if (ctrl) {
            if (keys.selectionModel.isSelected(idx))
                keys.selectionModel.setCurrentIndex(idx, ItemSelectionModel.NoUpdate)
            else
                keys.selection.setCurrentToggled(idx)
        } else if (shift) {
            if (keys.view.lastSelectedIdx === null)
                return
            const from = tree.cellAtIndex(keys.view.lastSelectedIdx).y
            const to = keys.selection.currentRow()
            if (from >= 0 && to >= 0)
                keys.selection.selectRows(Math.min(from, to), Math.max(from, to))
            keys.selection.makeCurrentAndSelected(idx)
        } else {
            keys.selection.clearAndSetCurrent(idx)
        }
        const pitch = keys.view.rowHeight + tree.rowSpacing
        if (direction > 0) {
            const below = (row + 1) * pitch - (tree.height + tree.contentY)
            if (below > 0)
                tree.contentY += below
        } else if (row * pitch < tree.contentY) {
            tree.contentY = row * pitch
        }
    }
    // Left: closes the current row when its children are shown, else moves
    // to its parent and closes that.
    function stepOut() {
        const tree = keys.treeView
        const row = keys.selection.currentRow()
        if (row < 0)
            return
        const current = keys.selectionModel.currentIndex
        const next = tree.modelIndex(0, row + 1)
        if (next.valid && keys.selection.isParentOf(current, next)) {
            keys.selection.deselectCollapseItems(current)
            tree.collapse(row)
            return
        }
        const parentIdx = current.parent
        if (!parentIdx.valid)
            return
        const parentRow = tree.cellAtIndex(parentIdx).y
        keys.selection.makeCurrentAndSelected(parentIdx)
        keys.selection.deselectCollapseItems(parentIdx)
        if (parentRow >= 0)
            tree.collapse(parentRow)
    }
    // Space: PFL listening of the current row's abonent on or off.
    function toggleCurrentListening() {
        const object = keys.selection.objectOf(keys.selectionModel.currentIndex)
        if (!object || object.type !== Enums.EntryType.Abonent)
            return
        const pfl = keys.dataManager.pflParams
        if (pfl && pfl.abonentId === object.abonentId)
            keys.dataManager.setPflType("", OrvCommonUi.Enums.PflType.Off)
        else
            keys.dataManager.setPflType(object.abonentId, OrvCommonUi.Enums.PflType.Listen)
    }
    function selectAllRows() {
        keys.selection.selectRows(0, keys.treeView.rows - 1)
    }
    // Delete: the selected objects, or the current row's when nothing is
    // selected, to be disconnected or removed.
    function deletePressed() {
        if (keys.objectSelection.selectionState === ObjectSelection.State.None) {
            const object = keys.selection.objectOf(keys.selectionModel.currentIndex)
            if (object)
                keys.view.disconnectObjects([object])
            return
        }
        keys.view.disconnectObjects(keys.objectSelection.selectedObjects)
    }
    // The menu of the current row, unless a menu of the view is open.
    function openCurrentRowMenu() {
        if (keys.view.contextMenus?.anyMenuOpen)
            return
        keys.openMenu(keys.selectionModel.currentIndex, keys.selection.currentRow())
    }
    // The menu of `curr_idx` beside its row.
    function openMenu(curr_idx: var, curr_row: int) {
        if (!curr_idx || !curr_idx.valid || curr_row < 0)
            return
        const tree = keys.treeView
        const at = tree.mapToItem(keys.view, 25, keys.view.rowHeight * curr_row - tree.contentY)
        keys.view.treeView.openContextMenu(at, keys.selectionModel.isSelected(curr_idx),
                                           keys.selection.objectOf(curr_idx), curr_row)
    }
    // A: the assign pop-up of the current row's empty slot, at the centre of
    // the row's left-most shown cell when the row is well in view, else at
    // the centre of the view.
    function assignToCurrentSlot() {
        const tree = keys.treeView
        const object = keys.selection.objectOf(keys.selectionModel.currentIndex)
        if (!object || object.type !== Enums.EntryType.Slot || object.occupied)
            return
        const row = keys.selection.currentRow()
        let at = Qt.point(keys.view.width / 2, keys.view.height / 2)
        const cell = tree.leftColumn >= 0 && row > tree.topRow && row < tree.bottomRow
                   ? tree.itemAtCell(tree.leftColumn, row) : null
        if (cell)
            at = cell.mapToItem(keys.view, cell.width / 2, cell.height / 2)
        keys.view.showAssignMenu(object, at)
    }

    function pressed(event: var) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const alt = (event.modifiers & Qt.AltModifier) !== 0
        switch (event.key) {
        case Qt.Key_Control:
            keys.view.withCtrlModifier = true
            break
        case Qt.Key_Delete:
            keys.deletePressed()
            break
        case Qt.Key_Down:
            keys.step(1, ctrl, shift)
            break
        case Qt.Key_Up:
            keys.step(-1, ctrl, shift)
            break
        case Qt.Key_Space:
            if (ctrl)
                keys.selection.toggleRow(keys.selection.currentRow())
            else
                keys.toggleCurrentListening()
            break
        case Qt.Key_Insert:
            keys.selection.toggleRow(keys.selection.currentRow())
            break
        case Qt.Key_Left:
            keys.stepOut()
            break
        case Qt.Key_Right:
            if (keys.selection.currentRow() >= 0)
                keys.treeView.expand(keys.selection.currentRow())
            break
        case Qt.Key_Enter:
        case Qt.Key_Return:
            if (alt)
                keys.view.propertiesRequested()
            else
                keys.view.createIcomConnection()
            break
        case Qt.Key_A:
            if (ctrl)
                keys.selectAllRows()
            else
                keys.assignToCurrentSlot()
            break
        case Qt.Key_Menu:
            keys.openCurrentRowMenu()
            break
        case Qt.Key_D:
            if (ctrl)
                keys.selectionModel.clearSelection()
            break
        case Qt.Key_Home:
            keys.view.selectFirstRow()
            break
        case Qt.Key_End:
            keys.view.selectLastRow()
            break
        default:
            break
        }
    }
}
