// A check box in the look of the emulated panels: a rounded square, filled
// while checked (in the click colour while it is held down), with an
// optional short text inside it and the label to its right. A new box starts
// checked.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

CheckBox {
    id: root

    property int indicatorRadius: 4
    property int size: 26
    property int borderWidth: 2
    property string boxedText: ""
    property color fontColor: OrvCommonUi.Style.commonCheckboxFontColor
    property color pressedColor: OrvCommonUi.Style.commonCheckboxClickColor
    property color checkedColor: OrvCommonUi.Style.commonCheckboxColor
    property bool dbgLogEnabled: false

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }
    // A box that cannot be checked shows no press. The fill binding calls
    // it, so the fill follows both `checkable` and `down`.
    function isPressed() {
        return root.checkable && root.down;
    }

    checked: true
    anchors.leftMargin: 1

    indicator: Rectangle {
        objectName: "box"
        implicitWidth: root.size
        implicitHeight: root.size
        x: root.leftPadding
        y: root.height / 2 - height / 2
        radius: root.indicatorRadius
        border.width: root.borderWidth
        border.color: OrvCommonUi.Style.commonCheckboxBackgroundColor
        color: root.checked ? (root.isPressed() ? root.pressedColor : root.checkedColor) : "transparent"

        Label {
            objectName: "boxedText"
            anchors.centerIn: parent
            text: root.boxedText
            font.pixelSize: OrvCommonUi.Style.indicatorPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    contentItem: Text {
        objectName: "label"
        text: root.text
        font: root.font
        color: root.fontColor
        verticalAlignment: Text.AlignVCenter
        opacity: root.enabled ? 1.0 : 0.3
        leftPadding: root.indicator.width + root.spacing
    }
}
