// A one-line text field of the panel settings in the panel colours. It
// applies nothing itself: its user stores the text on `editingFinished`
// (Return, Enter or focus lost, with text the validator accepts), so a half
// typed value never leaves the field.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

TextField {
    id: root

    selectByMouse: true
    font.pixelSize: OrvCommonUi.Style.settingTextPixelSize
    color: root.enabled ? OrvCommonUi.Style.settingTextColor : OrvCommonUi.Style.settingDisabledTextColor
    selectionColor: Qt.lighter(OrvCommonUi.Style.settingTextColor)

    background: Rectangle {
        objectName: "background"
        color: OrvCommonUi.Style.backgroundColor
        border.color: root.enabled ? OrvCommonUi.Style.settingTextBorderColor
                                   : OrvCommonUi.Style.settingDisabledTextBorderColor
        radius: 1
    }
}
