// A measured value in the locale's form on the colour of its verdict
// (orange not started, green passed, red failed, the base colour between).
import QtQuick
import QtQuick.Layouts
import admin.gui

Rectangle {
    id: cell

    required property TestsViewState view
    // The number as the test object's text holds it.
    property string value: ""
    // Its verdict, an ETestState.
    property int passState: DiagnosticEnums.ETestState.NotStarted
    property int decimals: 1

    implicitWidth: 65
    implicitHeight: cell.view.buttonHeight
    Layout.preferredWidth: cell.implicitWidth
    Layout.preferredHeight: cell.implicitHeight
    color: cell.view.resultColor(cell.passState, value_label.palette.base)

    CommonDoubleLabel {
        id: value_label
        objectName: "resultValue"
        anchors.centerIn: parent
        decimals: cell.decimals
        inputValue: cell.value
    }
}
