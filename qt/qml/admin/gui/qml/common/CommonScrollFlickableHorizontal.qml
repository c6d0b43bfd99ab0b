// A page that scrolls horizontally only: it holds exactly one child and fits
// the child's height to itself, above the scroll bar while the child is wider
// than the page (and to the whole height while it is not, so that a page that
// fits loses no row to a bar it does not show).
import QtQuick
import QtQuick.Controls

Flickable {
    id: root

    readonly property Item firstChild: root.contentItem.children.length > 0 ? root.contentItem.children[0] : null
    readonly property bool scrollsSideways: root.contentWidth > root.width

    implicitHeight: (root.firstChild ? root.firstChild.implicitHeight : 0) + horizontalBar.height + 3
    contentWidth: root.firstChild ? root.firstChild.width : 0
    flickableDirection: Flickable.HorizontalFlick
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar
        // A page wider than the view keeps its bar shown.
        policy: root.scrollsSideways ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    Binding {
        when: root.firstChild !== null
        target: root.firstChild
        property: "height"
        value: root.height - (root.scrollsSideways ? horizontalBar.height + 3 : 0)
    }
}
