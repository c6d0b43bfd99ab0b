// A page that scrolls horizontally only: it holds exactly one child and fits
// the child's height to itself, above the scroll bar.
import QtQuick
import QtQuick.Controls

Flickable {
    id: root

    readonly property Item firstChild: root.contentItem.children.length > 0 ? root.contentItem.children[0] : null

    implicitHeight: (root.firstChild ? root.firstChild.implicitHeight : 0) + horizontalBar.height + 3
    contentWidth: root.firstChild ? root.firstChild.width : 0
    flickableDirection: Flickable.HorizontalFlick
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar
        // A page wider than the view keeps its bar shown.
        policy: root.contentWidth > root.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    Binding {
        when: root.firstChild !== null
        target: root.firstChild
        property: "height"
        value: root.height - horizontalBar.height - 3
    }
}
