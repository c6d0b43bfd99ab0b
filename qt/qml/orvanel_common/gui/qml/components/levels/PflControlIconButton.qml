// A checkable 20-pixel icon button of the listen, speak, dialog and test
// actions; the host gives it its icon, tool tip, checked state and action.
// Its button colour is that of the item it sits in (`control`).
import QtQuick
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.OrvCommonIconButton {
    // The item whose palette's button colour the button takes.
    required property Item control

    icon.width: 20
    icon.height: 20
    checkable: true
    palette.button: control.palette.button
}
