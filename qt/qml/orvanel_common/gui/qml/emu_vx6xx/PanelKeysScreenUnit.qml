// The button screen with its keys beside the gain encoder, filling a cell
// of a panel. The button screen asks for the device's screens itself. The
// keys' actions go to the bridge, then leave the panel as its signal; the
// encoder's go only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

RowLayout {
    id: unit

    // The panel (a BaseArea) the unit belongs to.
    required property OrvCommonUi.BaseArea panel
    property alias btnAmount: buttonScreen.btnAmount
    required property int encoderId

    anchors.fill: parent

    // Equal halves where the cell has room for them; in a narrower cell the
    // encoder's half gives way, so the screen stays whole and centred in its
    // unit.
    OrvCommonUi.PanelHalf {
        Layout.preferredWidth: buttonScreen.screenWidth + 2 * buttonScreen.margins
        Layout.minimumWidth: buttonScreen.screenWidth + 2 * buttonScreen.margins

        OrvCommonUi.ButtonControlScreen {
            id: buttonScreen
            objectName: "buttonScreen"
            deviceObj: unit.panel.deviceObj
            bridgeObj: unit.panel.bridgeObj
            screenId: 0
            onScreenJoystickAction: (device_id, screen_id, joystick_id, btn_direction, btn_action) => {
                unit.panel.bridgeObj.screenJoystickAction(device_id, screen_id, joystick_id, btn_direction,
                                                          btn_action);
                unit.panel.screenJoystickAction(device_id, screen_id, joystick_id, btn_direction, btn_action);
            }
        }
    }
    OrvCommonUi.PanelHalf {
        Layout.preferredWidth: buttonScreen.screenWidth + 2 * buttonScreen.margins

        OrvCommonUi.EncoderControl {
            id: encoder
            objectName: "gainEncoder"
            anchors.centerIn: parent
            controlId: unit.encoderId
            onJoystickAction: (btn_direction, btn_action) => unit.panel.bridgeObj.gainJoystickAction(
                                  unit.panel.deviceId, encoder.controlId, btn_direction, btn_action)
        }
    }
}
