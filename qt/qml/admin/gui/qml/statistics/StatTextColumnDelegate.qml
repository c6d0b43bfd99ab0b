// A log table's cell of one line of text: the text left-aligned and cut
// off at the right, a search match in its own colours, the row's (or, in
// cell mode, the cell's) selection colours, the whole text in a tool tip
// while the pointer rests on a text that does not fit. A left click goes to
// the table, which tells a single from a double click. The cell asks the
// table to widen its column to the text. The list cell shows its texts in
// these cells too, each acting for the list cell's row and column.
//
// The template's item delegate, not the style's: the cells are many. Its
// colours come from the table's palette, which all cells share.
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import admin.gui

T.ItemDelegate {
    id: cell

    // The StatisticsTable. Untyped: the table makes its cells, and a
    // property of the table's own type would make a cycle of types.
    required property var tableItem
    // The cell's value (the table gives its "display", a list cell its
    // entry's text).
    required property var modelData
    required property int row
    required property int column
    property bool textFound: false
    property color textFoundColor: "red"
    property color textFoundBackgroundColorReplacement: "yellow"
    readonly property bool isHighlighted: cell.tableItem.isHighlighted(cell.row, cell.column)
    // The room after the text: half the free width, at most the layout
    // spacing.
    readonly property real rightGap: Math.max(0, Math.min((cell.width - cell_text.implicitWidth) / 2,
                                                         Style.defaultLayoutSpacing))

    // The width the text needs.
    function getDesiredWidth(): real { return cell_text.implicitWidth + Style.tableTextPixelSize }
    function reportWidth() {
        const width = cell.getDesiredWidth()
        if (cell.column >= 0 && width > 0)
            cell.tableItem.checkGrowColumnWidth(cell.column, width)
    }

    text: cell.modelData === undefined || cell.modelData === null ? "" : String(cell.modelData)
    implicitWidth: cell.getDesiredWidth()
    implicitHeight: cell.tableItem.rowHeight
    padding: 0
    hoverEnabled: false

    Component.onCompleted: cell.reportWidth()
    onColumnChanged: cell.reportWidth()

    // qmllint disable deferred-property-id
    background: Rectangle {
        id: cell_background
        color: cell.textFound ? cell.textFoundBackgroundColorReplacement
                              : cell.isHighlighted ? cell.tableItem.palette.highlight : cell.tableItem.palette.light
    }
    // qmllint enable deferred-property-id

    Text {
        id: cell_text
        x: 3
        width: Math.max(0, cell.width - cell.rightGap - 3)
        height: cell.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: Style.tableTextPixelSize
        color: cell.textFound ? cell.textFoundColor
                              : cell.isHighlighted ? cell.tableItem.palette.brightText : cell.tableItem.palette.text
        text: cell.text
        onImplicitWidthChanged: cell.reportWidth()
    }

    MouseArea {
        id: cell_mouse
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        onClicked: mouse => cell.tableItem.cellClicked(mouse, cell.row, cell.column)
        // The tool tip only once a cell is hovered: bound, it would be an
        // object per cell.
        onContainsMouseChanged: {
            if (cell_mouse.containsMouse && cell_text.truncated) {
                cell.ToolTip.delay = 500
                cell.ToolTip.show(cell.text)
            } else if (!cell_mouse.containsMouse) {
                cell.ToolTip.hide()
            }
        }
    }
}
