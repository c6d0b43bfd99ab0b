// The small "Reset" icon button of a level control; the host gives it its
// action (a reset to 0 dB).
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.OrvCommonIconButton {
    ToolTip.text: qsTr("Reset")
    icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/button_icons/12x12Reset.svg"
    icon.width: 12
    icon.height: 12
    padding: 0
    flat: true
}
