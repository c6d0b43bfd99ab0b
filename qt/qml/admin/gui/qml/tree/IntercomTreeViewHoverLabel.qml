// The hover text the intercom tree view's VU and status cells share, one
// label per view: it stands where the hovering handler says (its `rootX` and
// `rootY`, in the view's coordinates) while one of those cells is hovered.
import QtQuick
import QtQuick.Controls

Label {
    id: label

    // The cells' tree: the label stands above its cells.
    required property TreeView treeView
    // The hover handler the label follows, or null.
    property var hoverHandler: null

    objectName: "tooltipLabel"
    visible: false
    text: ""
    x: label.hoverHandler ? label.hoverHandler.rootX : 0
    y: label.hoverHandler ? label.hoverHandler.rootY : 0
    z: label.treeView.columns + 2
    background: Rectangle {
        color: label.palette.toolTipBase
        border.color: label.palette.dark
    }
}
