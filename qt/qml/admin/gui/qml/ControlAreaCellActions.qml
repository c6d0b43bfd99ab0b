// What the cells of the control area's grid call, made once for the grid:
// selection by clicks, the cell drag and its label, and which drops a cell
// or the free space takes and what they do; with the sizes the cells are
// drawn in.
import QtQuick
import admin.gui

QtObject {
    id: actions

    // The control area: its assignment functions and its sizes. Untyped:
    // the area makes this object.
    required property var area
    // The grid (its `lastSelectedRow`, `inDrag`). Untyped: a grid of the
    // area's own.
    required property var grid
    // The drag label the grid shows while a cell is dragged (its
    // `draggedObjects`, `dragMouseArea`). Untyped: a label of the area's own.
    required property var draggable
    // What the cells' mouse areas move while they drag.
    required property Item dragTarget
    required property ControlAreaMenus menus
    // The control model.
    required property var cells
    // The main window: the group title size setting.
    required property var window

    readonly property int cellWidth: actions.area.cellWidth
    readonly property int cellHeight: actions.area.cellHeight
    readonly property int groupRowHeight: actions.area.groupRowHeight
    readonly property int groupRowSpacing: actions.area.groupRowSpacing
    readonly property int groupTextPixelSize: actions.window.generalSettings.operatorLayoutGroupsTextPixelSize

    // False when a Shift-click has no anchor and so does nothing.
    function leftClick(row: int, selected: bool, modifiers: int): bool {
        if (modifiers & Qt.ControlModifier) {
            actions.cells.selectCell(row, !selected)
        } else if (modifiers & Qt.ShiftModifier) {
            if (actions.grid.lastSelectedRow === -1)
                return false
            const from = Math.min(actions.grid.lastSelectedRow, row)
            const to = Math.max(actions.grid.lastSelectedRow, row)
            for (let r = from; r <= to; ++r)
                actions.cells.selectCell(r, true)
        } else {
            actions.cells.clearSelection()
            actions.cells.selectCell(row, true)
        }
        actions.grid.lastSelectedRow = row
        return true
    }
    // The menu opens at the pointer, `x`, `y` in `item`.
    function rightClick(row: int, selected: bool, item: Item, x: real, y: real) {
        const at = item.mapToItem(actions.area, x, y)
        if (selected && actions.cells.inMultipleSelection())
            actions.menus.openMultipleSelection(at)
        else
            actions.menus.openCell(row, at)
    }
    function clearSelected() { actions.cells.clearSelectedAbonents() }

    function startDrag(mouseArea: MouseArea, row: int) {
        actions.draggable.draggedObjects = [actions.cells.getAbonentObject(row)]
        actions.draggable.dragMouseArea = mouseArea
        actions.grid.inDrag = true
    }
    function endDrag(mouseArea: MouseArea) {
        if (actions.draggable.dragMouseArea !== mouseArea)
            return
        actions.draggable.draggedObjects = []
        actions.draggable.dragMouseArea = null
        actions.grid.inDrag = false
    }

    // The one dragged object of a drop's source, or null.
    function singleObject(source: var): var {
        const objects = source ? source.draggedObjects : null
        return Array.isArray(objects) && objects.length === 1 ? objects[0] : null
    }
    // A device of one abonent or an abonent goes into any cell that
    // does not hold that abonent; a device of several only into an
    // empty cell. A device of one abonent stands for the abonent it shows,
    // also when the server lists more.
    function canDrop(source: var, cellAbonentId: string): bool {
        const object = actions.singleObject(source)
        if (!object)
            return false
        if (object.type === Enums.EntryType.Device) {
            if (!object.alwaysOneAbonent)
                return cellAbonentId === ""
            const shown = object.getAbonentObject()
            return cellAbonentId !== (shown ? shown.abonentId : object.abonentId)
        }
        if (object.type === Enums.EntryType.Abonent)
            return cellAbonentId !== object.abonentId
        return false
    }
    function dropOnCell(source: var, row: int, cellAbonentId: string) {
        if (!actions.canDrop(source, cellAbonentId))
            return
        const object = actions.singleObject(source)
        const index = actions.area.treeIndex(object)
        if (!index || !index.valid)
            return
        if (actions.grid.inDrag) {
            actions.grid.inDrag = false
            actions.cells.shiftCells(object.abonentId, row)
        } else {
            actions.area.assignOrReplace(index, row)
        }
    }
    function dropOnFreeSpace(source: var) {
        const object = actions.singleObject(source)
        const index = actions.area.treeIndex(object)
        if (index && index.valid)
            actions.area.checkAssign(index, -1)
    }
}
