// The frame of the intercom tree view's current row, above every cell,
// shown while the view is on the focused half. It follows the current index,
// the selection and the rows; a row not yet loaded is tried again once it
// may be.
import QtQuick
import admin.gui

Rectangle {
    id: frame

    // The IntercomTreeView it frames the row of, which is also its parent:
    // its focus and its deferred calls. Untyped: the view makes this item,
    // and a property of the view's own type would make a cycle of types.
    required property var view
    required property TreeView treeView
    required property ItemSelectionModel selectionModel
    property int row: -1

    function hide() {
        frame.row = -1
        frame.y = 0
        frame.height = 0
        frame.visible = false
    }
    function update() {
        const tree = frame.treeView
        const index = frame.selectionModel.currentIndex
        if (!frame.view.withinFocus || !index || !index.valid) {
            frame.hide()
            return
        }
        const cell = tree.cellAtIndex(index)
        if (cell.y < 0 || cell.y >= tree.rows) {
            frame.hide()
            return
        }
        const item = tree.itemAtCell(0, cell.y)
        if (!item) {
            // Not loaded yet: try again once it may be.
            frame.hide()
            if (tree.isRowLoaded(cell.y))
                return
            if (cell.y >= tree.topRow && cell.y <= tree.bottomRow)
                frame.view.later(frame.update)
            return
        }
        const at = item.mapToItem(frame.parent, 0, 0)
        frame.row = cell.y
        frame.y = at.y - tree.columnSpacing
        frame.height = tree.rowHeight(cell.y) + 2 * tree.columnSpacing
        frame.visible = true
    }
    function updateLater() { frame.view.later(frame.update) }

    objectName: "currentRowFrame"
    x: 0
    z: frame.treeView.columns + 1
    width: frame.treeView.contentWidth + frame.treeView.rowSpacing
    visible: false
    color: "transparent"
    border.width: 2
    border.color: frame.view.palette.highlight

    Connections {
        target: frame.selectionModel
        function onCurrentChanged() { frame.updateLater() }
        function onSelectionChanged() { frame.updateLater() }
    }
    Connections {
        target: frame.view
        function onWithinFocusChanged() { frame.updateLater() }
    }
}
