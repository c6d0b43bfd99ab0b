// The cell every cell of a base table area is made from (the table names
// it `BaseTableArea.BaseDelegate`): selection colours, the clicks that
// select and the size the table fits a column to. The template's item
// delegate, not the style's: the cells are many, and the style's parts
// would be made and replaced in each. Colours come from the table's
// palette, which all cells share (a cell's own would be an object per
// cell).
import QtQuick
import QtQuick.Templates as T
import admin.gui

T.ItemDelegate {
    id: cell

    // The table area's `tableView`.
    required property var tableView
    required property int row
    required property int column
    property bool selectionAvailable: true
    readonly property bool isCurrent: cell.row === cell.tableView.currentRow
    // Reading `hasSelection` makes every change of the selection ask again.
    readonly property bool isSelected: cell.selectionAvailable && cell.tableView.selectionModel.hasSelection
                                       && cell.tableView.selectionModel.isSelected(
                                           cell.tableView.model.index(cell.row, 0))
    // A page's cells may colour their rows by what the rows hold.
    property color backgroundColor: cell.isSelected ? cell.tableView.palette.highlight
                                                    : cell.tableView.palette.light

    function getDesiredWidth(): real { return cell.contentItem ? cell.contentItem.implicitWidth : 0 }
    function leftClicked(at: point, modifiers: int) {
        if (!cell.selectionAvailable)
            return
        const view = cell.tableView
        const idx = view.model.index(cell.row, cell.column)
        cell.forceActiveFocus()
        if (modifiers & Qt.ShiftModifier)
            view.extendSelectionToRow(cell.row)
        else if (modifiers & Qt.ControlModifier)
            view.toggleSelectionAndSetCurrentRow(cell.row)
        else
            view.clearSelectionAndSetCurrentSelectedRow(cell.row)
        view.onDelegateLeftClicked(cell.mapToItem(view, at), idx)
    }
    function rightClicked(at: point) {
        cell.forceActiveFocus()
        const view = cell.tableView
        view.onDelegateRightClicked(cell.mapToItem(view, at), view.model.index(cell.row, cell.column))
    }

    implicitHeight: cell.tableView.rowHeight
    padding: 0
    hoverEnabled: false

    // Under the page's content (made before it), over the background.
    MouseArea {
        id: cell_mouse
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                cell.rightClicked(Qt.point(mouse.x, mouse.y))
            else
                cell.leftClicked(Qt.point(mouse.x, mouse.y), mouse.modifiers)
        }
    }

    // Made with the cell rather than deferred: the id makes it immediate.
    // qmllint disable deferred-property-id
    background: Rectangle {
        id: cell_background
        color: cell.backgroundColor
    }
    // qmllint enable deferred-property-id
}
