// A title with an arrow that shows and hides content: each click toggles
// `expanded`, which the user reads to show its content. The arrow points as
// a tree row's does: right while collapsed, down while expanded.
import QtQuick
import QtQuick.Controls
import admin.gui

Row {
    id: root

    property string text
    property bool expanded: false
    property int iconPixelSize: 24

    Button {
        hoverEnabled: false
        height: root.iconPixelSize
        text: root.text
        icon.width: root.iconPixelSize
        icon.height: root.iconPixelSize
        icon.color: palette.windowText
        icon.source: root.expanded ? Icons.expandMoreIcon : Icons.expandRightIcon
        background: null
        onClicked: root.expanded = !root.expanded
    }
    Item {}
}
