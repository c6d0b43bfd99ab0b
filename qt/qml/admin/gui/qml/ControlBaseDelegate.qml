// One cell of the control area's grid, the part the three forms of the
// control mode share: the group bar on top, the frame below it with the
// cell's title, and the clicks, drags and drops of the cell. A form puts
// its level control below the title (the default property). The cell lies
// above the cells to its right in its row, so that its group bar can reach
// over theirs up to the end of the row.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: cell

    required property int index
    required property string abonentId
    required property var abonentObject
    required property bool selected
    required property bool highlighted
    required property string matrixGroupTitle
    required property string matrixGroupColor
    required property int rightAdjacentSameGroupCount
    // The area's cell actions, sizes, grid and drag label. Untyped: the
    // area makes the cells, and its own type here would make a cycle.
    required property var actions

    default property alias content: content_column.data
    readonly property int column: cell.index % cell.actions.grid.columnCount
    // How many cells the group bar covers: the following cells of the same
    // group, never past the end of the row.
    readonly property int groupSpan: cell.matrixGroupTitle === ""
                                     ? 1 : 1 + Math.min(cell.rightAdjacentSameGroupCount,
                                                        Math.max(0, cell.actions.grid.columnCount - cell.column - 1))
    readonly property bool dropHovered: drop_area.containsDrag && drop_area.valid
    readonly property int frameTop: cell.actions.groupRowHeight + cell.actions.groupRowSpacing

    width: cell.actions.cellWidth - 5
    height: cell.actions.cellHeight - 5
    z: cell.actions.grid.columnCount - cell.column
    Keys.onDeletePressed: cell.actions.clearSelected()

    Rectangle {
        id: group_bar
        objectName: "groupBar"

        readonly property int copies: Math.max(1, Math.floor(group_bar.width / 400))

        width: cell.actions.cellWidth * cell.groupSpan - 5
        height: cell.actions.groupRowHeight
        color: cell.matrixGroupColor !== "" ? cell.matrixGroupColor : cell.palette.base
        border.color: cell.palette.shadow

        Row {
            anchors.fill: parent

            Repeater {
                model: group_bar.copies

                Text {
                    objectName: "groupTitle"
                    width: group_bar.width / group_bar.copies
                    height: group_bar.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: cell.actions.groupTextPixelSize
                    // The group's own colour may be dark or light.
                    color: cell.matrixGroupColor !== "" ? Style.textColorOn(group_bar.color) : cell.palette.windowText
                    text: cell.matrixGroupTitle
                }
            }
        }
    }

    Rectangle {
        id: frame
        objectName: "cellFrame"

        readonly property bool marked: cell.dropHovered || cell.selected || cell.highlighted

        y: cell.frameTop
        width: cell.width
        height: cell.height - cell.frameTop
        radius: 3
        color: cell.abonentObject ? cell.palette.base : cell.palette.mid
        border.width: frame.marked ? 2 : 1
        border.color: cell.dropHovered ? cell.palette.shadow
                                       : cell.selected ? cell.palette.highlight
                                                       : cell.highlighted ? cell.palette.midlight : cell.palette.dark
    }

    ColumnLayout {
        id: content_column

        anchors.fill: parent
        anchors.margins: 5
        anchors.topMargin: 5 + cell.frameTop
        spacing: 2

        ControlCellTitle {
            objectName: "cellTitle"
            abonent: cell.abonentObject
            Layout.fillWidth: true
        }
    }

    MouseArea {
        id: mouse_area
        objectName: "cellMouseArea"

        property bool wasDragged: false

        // While it drags, the area lives in the grid, so that the grid
        // reusing the cell does not end the drag.
        parent: cell.actions.draggable.dragMouseArea === mouse_area ? cell.actions.grid : cell
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        drag.target: cell.actions.dragTarget
        drag.threshold: 0

        onPressed: mouse => {
            mouse_area.wasDragged = false
            mouse_area.drag.axis = mouse.button === Qt.LeftButton ? Drag.XAndYAxis : Drag.None
        }
        onReleased: {
            if (cell.actions.draggable.dragMouseArea === mouse_area)
                cell.actions.draggable.Drag.drop()
        }
        onClicked: mouse => {
            if (mouse_area.wasDragged)
                return
            if (mouse.button === Qt.RightButton)
                cell.actions.rightClick(cell.index, cell.selected, mouse_area, mouse.x, mouse.y)
            else if (!cell.actions.leftClick(cell.index, cell.selected, mouse.modifiers))
                return
            cell.forceActiveFocus()
        }

        Connections {
            target: mouse_area.drag
            function onActiveChanged() {
                if (mouse_area.drag.active) {
                    mouse_area.wasDragged = true
                    cell.actions.startDrag(mouse_area, cell.index)
                } else {
                    // After the release has dropped the label.
                    Qt.callLater(cell.actions.endDrag, mouse_area)
                }
            }
        }
    }

    DropArea {
        id: drop_area

        // The hovering drag may drop here.
        property bool valid: false

        anchors.fill: parent
        onEntered: drag => drop_area.valid = cell.actions.canDrop(drag.source, cell.abonentId)
        onExited: drop_area.valid = false
        onDropped: drop => {
            drop_area.valid = false
            cell.actions.dropOnCell(drop.source, cell.index, cell.abonentId)
        }
    }
}
