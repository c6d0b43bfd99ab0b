// A page that scrolls vertically: it holds exactly one child and fits the
// child's width to itself, beside the scroll bar.
import QtQuick
import QtQuick.Controls

Flickable {
    id: root

    readonly property Item firstChild: root.contentItem.children.length > 0 ? root.contentItem.children[0] : null

    implicitWidth: (root.firstChild ? root.firstChild.implicitWidth : 0) + verticalBar.width + 3
    contentHeight: root.firstChild ? root.firstChild.height : 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ScrollBar.vertical: ScrollBar {
        id: verticalBar
        // A page taller than the view keeps its bar shown.
        policy: root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    Binding {
        when: root.firstChild !== null
        target: root.firstChild
        property: "width"
        value: root.width - verticalBar.width - 3
    }
}
