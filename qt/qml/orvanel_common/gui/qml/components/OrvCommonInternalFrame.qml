// A frame for a sub-group inside a group box, with separator lines at its
// edges: `borderType` 0 draws none, 1 one along the top, 2 one along the top
// and one along the bottom. The content spans the frame's width; above and
// below it the frame keeps the 8 pixels of the property grids' margin.
import QtQuick
import QtQuick.Controls

Frame {
    id: root

    property int borderType: 1

    leftPadding: 0
    rightPadding: 0
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        objectName: "internalFrameBackground"
        color: Qt.rgba(root.palette.shadow.r, root.palette.shadow.g, root.palette.shadow.b, 0.02)
        border.width: 0

        Rectangle {
            objectName: "internalFrameTopLine"
            visible: root.borderType === 1 || root.borderType === 2
            x: 1
            width: parent.width - 2
            height: 1
            color: root.palette.midlight
        }
        Rectangle {
            objectName: "internalFrameBottomLine"
            visible: root.borderType === 2
            x: 1
            y: parent.height - 1
            width: parent.width - 2
            height: 1
            color: root.palette.midlight
        }
    }
}
