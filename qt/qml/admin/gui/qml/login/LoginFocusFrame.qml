// The border of a control of the login form: thicker and darker while the
// control has the focus.
import QtQuick

Rectangle {
    required property Item target
    required property color idleColor

    anchors.fill: parent
    color: "transparent"
    border.width: target.activeFocus ? 2 : 1
    border.color: target.activeFocus ? palette.shadow : idleColor
}
