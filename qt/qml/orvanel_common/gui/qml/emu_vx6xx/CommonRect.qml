// The framed rectangle every panel cell, board and menu is drawn in: a
// rounded frame in the panel colours with a lighter line along its top edge,
// which a user hides by setting `coverHeight` to 0.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Rectangle {
    id: root

    property alias coverHeight: cover.height
    property bool dbgLogEnabled: false

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    color: OrvCommonUi.Style.commonRectColor
    radius: 3
    border.width: 1
    border.color: OrvCommonUi.Style.separatorLineColor

    Rectangle {
        id: cover
        objectName: "cover"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width - 2 * (root.radius - 1)
        height: 1
        color: Qt.lighter(root.color)
    }
}
