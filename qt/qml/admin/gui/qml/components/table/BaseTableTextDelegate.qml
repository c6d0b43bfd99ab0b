// A base table area's cell of one line of text (the table names it
// `BaseTableArea.TextDelegate`): the model's `display`, cut off at the
// right end, in full in a tool tip when the table asks for it.
import QtQuick
import QtQuick.Controls
import admin.gui

BaseTableDelegate {
    id: text_cell

    // The row's roles (`display` names the button's own property here).
    required property var model
    property alias textItem: cell_text
    property bool showTextToolTip: false

    hoverEnabled: text_cell.showTextToolTip
    // The tool tip only once a cell is hovered: bound, it would be an
    // object per cell.
    onHoveredChanged: {
        if (text_cell.hovered && cell_text.truncated) {
            text_cell.ToolTip.delay = 500
            text_cell.ToolTip.show(cell_text.text)
        } else if (!text_cell.hovered) {
            text_cell.ToolTip.hide()
        }
    }

    // qmllint disable deferred-property-id
    contentItem: Text {
        id: cell_text
        leftPadding: 3
        rightPadding: 3
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: Style.tableTextPixelSize
        color: text_cell.isSelected ? text_cell.tableView.palette.highlightedText : text_cell.tableView.palette.text
        text: text_cell.model.display === undefined || text_cell.model.display === null
              ? "" : String(text_cell.model.display)
    }
    // qmllint enable deferred-property-id
}
