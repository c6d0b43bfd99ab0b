// The styled text field at the fixed width of the connection form, its text
// selectable with the mouse.
import QtQuick

CommonOrvTextField {
    implicitWidth: 99
    selectByMouse: true
}
