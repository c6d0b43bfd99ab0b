// A group box whose title row expands and collapses its content: a tap
// anywhere on the row toggles `expanded`. A collapsed box is its title row
// alone; a box without a title has no row, so only its host shows its
// content (through `expanded` or `alwaysExpanded`). Hosts fill it with one
// content item, sized to the box's width by themselves, and may set
// `bottomPadding` (0 where a nested box or frame below pads already).
import QtQuick
import QtQuick.Controls

GroupBox {
    id: root

    // Content shown.
    property bool expanded: false
    // 0: no outline; 1: an outline around the whole box; 2: a line along
    // the top only.
    property int borderType: 1
    // Content always shown; the title row then shows no icon.
    property bool alwaysExpanded: false
    // The bottom padding while the content is shown.
    property int bottomPaddingSize: 8

    readonly property bool contentShown: expanded || alwaysExpanded
    readonly property Item contentChild: contentChildren.length > 0 ? contentChildren[0] : null

    padding: 0
    spacing: 0
    topPadding: label && label.visible ? label.implicitHeight : 0
    bottomPadding: contentShown ? bottomPaddingSize : 0
    contentHeight: contentShown && contentChild ? contentChild.implicitHeight : 0
    contentItem.visible: contentShown

    label: ItemDelegate {
        objectName: "groupBoxTitleRow"
        width: root.width
        visible: root.title.length > 0
        text: root.title
        palette.text: root.palette.windowText
        icon.source: root.alwaysExpanded ? ""
                                         : "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/"
                                           + (root.expanded ? "collapse_11x11.svg" : "expand_11x11.svg")
        icon.width: 16
        icon.height: 16
        icon.color: root.palette.windowText
        background: null
        onClicked: root.expanded = !root.expanded
    }

    background: Rectangle {
        objectName: "groupBoxBackground"
        width: root.width
        height: root.height
        color: Qt.rgba(root.palette.shadow.r, root.palette.shadow.g, root.palette.shadow.b, 0.02)
        border.width: root.borderType === 1 ? 1 : 0
        border.color: Qt.rgba(root.palette.shadow.r, root.palette.shadow.g, root.palette.shadow.b, 0.2)
        radius: root.borderType === 1 ? 2 : 0

        Rectangle {
            objectName: "groupBoxTopLine"
            visible: root.borderType === 2
            width: parent.width
            height: 1
            color: root.palette.midlight
        }
    }
}
