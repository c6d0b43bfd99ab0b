// The key sequence at the right of a menu entry.
import QtQuick

Text {
    anchors.fill: parent
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    rightPadding: 3
    color: palette.dark
}
