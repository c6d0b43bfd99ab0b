// The framed menu block of a panel with control screens: the menu joystick
// above the gain encoder, whose actions go to the panel's bridge with the
// panel's device and the ids the panel gives; the panel emits nothing for
// them. The panel places the block in its grid.
import QtQuick
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonRect {
    id: block

    // The panel (a BaseArea) the block belongs to.
    required property OrvCommonUi.BaseArea panel
    property alias joystick_id: menu.joystick_id
    property alias encoder_id: menu.encoder_id

    objectName: "menuBlock"

    OrvCommonUi.JoystickMenu {
        id: menu
        onMenuJoystickAction: (joystick_id, btn_direction, btn_action) => block.panel.bridgeObj.menuJoystickAction(
                                  block.panel.deviceId, joystick_id, btn_direction, btn_action)
        onEncoderAction: (control_id, btn_direction, btn_action) => block.panel.bridgeObj.gainJoystickAction(
                             block.panel.deviceId, control_id, btn_direction, btn_action)
    }
}
