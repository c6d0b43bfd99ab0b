// The tooltip of the intercom tree view's text cells, one for the view: it
// stands on the hovered cell whose text is elided and shows the full text,
// as an attached tooltip would, without one made per cell.
import QtQuick
import QtQuick.Controls

ToolTip {
    id: tooltip

    // The text cell it stands on, or null.
    property var cell: null

    function showFor(cell: Item, shown: bool) {
        if (shown) {
            tooltip.cell = cell
            tooltip.parent = cell
            tooltip.visible = true
        } else if (tooltip.cell === cell) {
            tooltip.visible = false
            tooltip.cell = null
        }
    }

    objectName: "cellToolTip"
    delay: 500
    text: tooltip.cell ? tooltip.cell.displayText : ""
}
