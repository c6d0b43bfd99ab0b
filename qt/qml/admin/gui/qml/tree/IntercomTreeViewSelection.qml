// The selection of the intercom tree view, one per view: only the tree
// column's indexes are ever selected, and whenever the current index moves
// to a row that row is selected too. It keeps the selected objects in step
// with the rows (once per turn for a burst of changes), chooses again
// after a reset of the model the rows chosen before it, and answers the
// cells' clicks with the rules for Shift, Ctrl and a plain click.
import QtQuick
import admin.gui

QtObject {
    id: selection

    // The IntercomTreeView it selects for: its rows' height, its last
    // selected index and its calls. Untyped: the view makes this object, and
    // a property of the view's own type would make a cycle of types, which
    // the type loader refuses.
    required property var view
    // The view's tree, for its own calls; what the view adds to it (the
    // selected rows' answers, the menus) is reached through the view: the
    // tree's own type takes the keys, which take this object.
    required property TreeView treeView
    required property ItemSelectionModel selectionModel
    required property ObjectSelection objectSelection
    required property var dataManager
    // While true the selected objects follow the rows once per turn, so
    // that a burst of changes (a Shift range, Ctrl+A) builds them once.
    property bool delayedBinding: true
    // The selected objects are to be built again; once per turn while the
    // binding is delayed.
    property bool selectionDirty: false
    property bool selectingRows: false

    // Qt 6.4's type description lacks the index list's type.
    function selectedIndexes(): var {
        // qmllint disable
        return selection.selectionModel.selectedIndexes
        // qmllint enable
    }
    // Whether `child`'s parent is the node of `idx`.
    function isParentOf(idx: var, child: var): bool {
        const up = child.parent
        return up.valid && up.internalId === idx.internalId && up.row === idx.row
    }
    function sameIndex(a: var, b: var): bool {
        return !!a && !!b && a.valid && b.valid && a.row === b.row && a.column === b.column
            && a.internalId === b.internalId
    }
    function isOnlySelectedAndCurrent(idx: var): bool {
        const selected = selection.selectedIndexes()
        return selected.length === 1 && selection.sameIndex(selected[0], idx)
            && selection.sameIndex(selection.selectionModel.currentIndex, idx)
    }
    // The view row of the current index, -1 when there is none.
    function currentRow(): int {
        const current = selection.selectionModel.currentIndex
        return current.valid ? selection.treeView.cellAtIndex(current).y : -1
    }
    function objectOf(idx: var): var {
        if (!idx || !idx.valid)
            return null
        const entryPtr = selection.treeView.model.data(idx, Enums.Role.EntryPtr)
        if (!entryPtr) {
            selection.view.dbgLog("no entry at row " + idx.row)
            return null
        }
        const object = selection.dataManager.getObject(entryPtr)
        if (!object || !object.valid) {
            selection.view.dbgLog("no valid object at row " + idx.row)
            return null
        }
        return object
    }
    // The objects of the selected rows, or of the current row when none is
    // selected.
    function buildSelectedObjects() {
        selection.selectionDirty = false
        const objects = []
        if (selection.treeView.model) {
            const indexes = selection.selectionModel.hasSelection ? selection.selectedIndexes()
                                                                  : [selection.selectionModel.currentIndex]
            for (let i = 0; i < indexes.length; ++i) {
                const object = selection.objectOf(indexes[i])
                if (!object)
                    continue
                if (object.type === Enums.EntryType.Device)
                    object.resetDeviceUptime()
                objects.push(object)
            }
        }
        selection.objectSelection.select(objects)
    }
    function selectionChanged() {
        if (!selection.delayedBinding) {
            selection.buildSelectedObjects()
            return
        }
        selection.selectionDirty = true
        selection.view.later(selection.buildSelectedObjectsIfDirty)
    }
    function buildSelectedObjectsIfDirty() {
        if (selection.selectionDirty)
            selection.buildSelectedObjects()
    }
    function toggleRow(row: int) {
        const idx = selection.treeView.modelIndex(0, row)
        if (!idx.valid)
            return
        if (selection.selectionModel.isSelected(idx)) {
            selection.selectionModel.select(idx, ItemSelectionModel.Deselect)
        } else {
            selection.selectionModel.select(idx, ItemSelectionModel.Select)
            selection.view.lastSelectedIdx = idx
        }
    }
    // The cells look at a range of rows once, after it is selected.
    function selectRows(first: int, last: int) {
        selection.selectingRows = true
        for (let row = first; row <= last; ++row)
            selection.selectionModel.select(selection.treeView.modelIndex(0, row), ItemSelectionModel.Select)
        selection.selectingRows = false
        selection.view.treeView.forgetSelectedRows()
    }
    function makeCurrentAndSelected(idx: var) {
        selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
        selection.view.lastSelectedIdx = idx
    }

    function clearAndSetCurrent(idx: var) {
        if (!selection.selectionModel.model || !idx || !idx.valid || selection.isOnlySelectedAndCurrent(idx))
            return
        // The objects follow at once: a following request (follow, position)
        // must see the new one.
        selection.delayedBinding = false
        selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.ClearAndSelect)
        selection.view.lastSelectedIdx = idx
        selection.delayedBinding = true
    }
    // Moves the current row to `idx`, leaving `idx` unselected and the rest
    // of the selection as it is.
    function setCurrentToggled(idx: var) {
        if (selection.isOnlySelectedAndCurrent(idx))
            return
        selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Select)
        selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Toggle)
    }
    // Selects alone the row `position` rows from the current one; its row,
    // or -1 when there is none.
    function selectNext(position: int): int {
        const row = selection.currentRow() + position
        const idx = selection.treeView.modelIndex(0, row)
        if (!idx.valid)
            return -1
        selection.clearAndSetCurrent(idx)
        return row
    }
    function selectObject(obj: var) {
        if (obj && selection.treeView.model)
            selection.clearAndSetCurrent(selection.treeView.model.getPersistentModelIndex(obj.entryPtr))
    }
    // Shows the single selected object.
    function positionAtSelectedObject() {
        const object = selection.objectSelection.singleObject
        const tree = selection.treeView
        if (!object || !object.entryPtr || !tree.model)
            return
        selection.positionAt(tree.model.getPersistentModelIndex(object.entryPtr))
    }
    // Shows the row of `idx`: its branch opened, the row centred when it is
    // not near the visible ones.
    function positionAt(idx: var) {
        const tree = selection.treeView
        if (!idx || !idx.valid)
            return
        tree.expandToIndex(idx)
        selection.view.forceLayout()
        const row = tree.cellAtIndex(idx).y
        if (row < 0)
            return
        if (row > tree.bottomRow - 1 || row < tree.topRow + 1)
            tree.positionViewAtRow(row, Qt.AlignVCenter)
    }
    // The rows selected again after a reset shown as a followed object is:
    // every selected row's branch opened, the current row in view.
    function reveal(current: var) {
        const selected = selection.selectedIndexes()
        for (let i = 0; i < selected.length; ++i)
            selection.treeView.expandToIndex(selected[i])
        selection.positionAt(current)
    }
    // Deselects the selected rows below `idx`, before it is collapsed, so
    // that no hidden row stays selected.
    function deselectCollapseItems(idx: var) {
        if (!idx || !idx.valid)
            return
        const selected = selection.selectedIndexes()
        for (let i = 0; i < selected.length; ++i) {
            for (let up = selected[i].parent; up.valid; up = up.parent) {
                if (up.internalId === idx.internalId && up.row === idx.row) {
                    selection.selectionModel.select(selected[i], ItemSelectionModel.Deselect)
                    break
                }
            }
        }
    }
    // One abonent is selected: an abonent, or a device that always has one.
    function hasSingleAbonent(): bool {
        const object = selection.objectSelection.singleObject
        if (!object)
            return false
        return object.type === Enums.EntryType.Abonent
            || (object.type === Enums.EntryType.Device && object.alwaysOneAbonent === true)
    }
    function singleAbonent(): var {
        if (!selection.hasSingleAbonent())
            return null
        const object = selection.objectSelection.singleObject
        return object.type === Enums.EntryType.Abonent ? object : object.getAbonentObject()
    }

    // A click of a cell's mouse area: with Shift the range from the current
    // row, with Ctrl the row toggled, else the row alone.
    function leftClick(cell: var, mouse: var) {
        selection.treeView.forceActiveFocus()
        const idx = selection.treeView.modelIndex(0, cell.row)
        if (!idx.valid)
            return
        if (mouse.modifiers & Qt.ShiftModifier) {
            const current = Math.max(selection.currentRow(), 0)
            if (cell.row > current)
                selection.selectRows(current, cell.row - 1)
            else
                selection.selectRows(cell.row + 1, current)
            selection.makeCurrentAndSelected(idx)
        } else if (mouse.modifiers & Qt.ControlModifier) {
            selection.selectionModel.setCurrentIndex(idx, ItemSelectionModel.Toggle)
        } else {
            selection.clearAndSetCurrent(idx)
        }
    }
    // A right click: the menu of the row or of the selection it is in.
    function rightClick(cell: var, content_item_pos: point) {
        const at = cell.contentItem.mapToItem(selection.view, content_item_pos)
        selection.view.treeView.openContextMenu(at, cell.isSelected, cell.getObject(), cell.row)
        selection.treeView.forceActiveFocus()
    }
    function toggleByDoubleClick(cell: var) {
        selection.deselectCollapseItems(selection.treeView.modelIndex(0, cell.row))
        selection.treeView.toggleExpanded(cell.row)
    }

    // The rows chosen before a reset of the model, chosen again after it.
    // A row's key is its object: a reset that leaves the rows (columns
    // renamed, added or hidden) keeps the choice, while after a reload,
    // whose rows are new objects, the first row is selected.
    readonly property KeptSelection kept: KeptSelection {
        view: selection.view
        selectionModel: selection.selectionModel
        model: selection.treeView.model ?? null
        keyOf: idx => selection.objectOf(idx)
        indexOf: object => object.valid && selection.dataManager.getObject(object.entryPtr) === object
                           ? selection.treeView.model.getPersistentModelIndex(object.entryPtr) : null
        onSelectedAgain: current => selection.reveal(current)
    }

    // The current row is selected too, and the objects follow.
    readonly property Connections follows: Connections {
        target: selection.selectionModel
        function onCurrentChanged() {
            const current = selection.selectionModel.currentIndex
            if (current.valid) {
                if (!selection.selectionModel.isSelected(current))
                    selection.selectionModel.select(current, ItemSelectionModel.Select)
                selection.view.lastSelectedIdx = current
            }
            selection.selectionChanged()
        }
        function onSelectionChanged() {
            if (!selection.selectingRows)
                selection.view.treeView.forgetSelectedRows()
            selection.selectionChanged()
        }
    }
}
