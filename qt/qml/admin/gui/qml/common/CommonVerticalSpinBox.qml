// A spin box with its step buttons above ("+") and below ("-") the number,
// for the narrow columns of the volume controls.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Fusion

SpinBox {
    id: box

    property int buttonHeight: 16

    leftPadding: 0
    rightPadding: 0
    topPadding: buttonHeight
    bottomPadding: buttonHeight

    up.indicator: Button {
        y: 0
        z: -1
        width: box.width
        height: box.buttonHeight
        text: "+"
        down: box.up.pressed
    }
    down.indicator: Button {
        y: box.height - box.buttonHeight
        z: -1
        width: box.width
        height: box.buttonHeight
        text: "-"
        down: box.down.pressed
    }
    background: Rectangle {
        z: -2
        implicitWidth: 36
        implicitHeight: 48
        radius: 2
        color: box.palette.base
        border.color: Fusion.outline(box.palette)
    }

    // The focus frame, over the buttons and the number.
    Rectangle {
        objectName: "focusFrame"
        anchors.fill: parent
        visible: box.activeFocus
        color: "transparent"
        border.color: Fusion.highlightedOutline(box.palette)
        radius: 2
    }
}
