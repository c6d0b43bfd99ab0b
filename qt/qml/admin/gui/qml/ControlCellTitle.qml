// The title line of a control cell: the abonent's title with its device's
// title in parentheses, its id when it has no title, nothing for an empty
// cell; elided at the right, and shown whole as a tool tip while hovered.
import QtQuick
import QtQuick.Controls

Text {
    id: title

    // The cell's abonent object, or null.
    property var abonent: null

    horizontalAlignment: Text.AlignHCenter
    elide: Text.ElideRight
    color: title.palette.windowText
    text: !title.abonent ? "" : title.abonent.title !== "" ? title.abonent.title + " (" + title.abonent.deviceTitle + ")"
                                                           : title.abonent.abonentId

    ToolTip.visible: hover.hovered && title.text !== ""
    ToolTip.text: title.text

    HoverHandler {
        id: hover
    }
}
