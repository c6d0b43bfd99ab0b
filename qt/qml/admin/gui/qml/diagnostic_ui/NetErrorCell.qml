// "Net err" of a measured test point: red while the server reports a
// network error for it, the base colour otherwise.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

Rectangle {
    id: cell

    required property TestsViewState view
    property bool networkError: false

    objectName: "netErrorCell"
    implicitWidth: 65
    implicitHeight: cell.view.buttonHeight
    Layout.preferredWidth: cell.implicitWidth
    Layout.preferredHeight: cell.implicitHeight
    color: cell.networkError ? Style.redText : error_label.palette.base

    Label {
        id: error_label
        anchors.centerIn: parent
        text: qsTr("Net err")
    }
}
