// The screen unit of the VX-604 panel: the device's screen with its two
// channel slots beside the five-button arrow pad, joystick 0. The pad's
// actions leave the unit with this screen's number added, and a slot's
// context-menu request with the screen's number; the screen's drops and its
// readiness stay inside the unit, so a panel cannot start its monitoring
// through it. The panel calls the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var bridgeObj
    required property var deviceObj
    property string deviceId: root.deviceObj ? root.deviceObj.id : ""
    property int screenId: 0
    property bool dbgLogEnabled: false

    signal joystickAction(int screen_id, int joystick_id, int btn_direction, int btn_action)
    signal contextMenuCallAction(int screenId, int joystick_id, var event)

    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        // At its default size: 128 x 64, two slots numbered from the screen.
        OrvCommonUi.ScreenCanvas {
            objectName: "screenCanvas" + root.screenId
            bridgeObj: root.bridgeObj
            deviceObj: root.deviceObj
            screenId: root.screenId
            onContextMenuCall: (joystick_id, point) => root.contextMenuCallAction(root.screenId, joystick_id, point)
        }
        OrvCommonUi.LegacyJoystick {
            id: pad
            objectName: "legacyJoystick"
            joystick_id: 0
            iconSize: 24
            onAction: (btn_direction, btn_action) => {
                root.dbgLog("screen " + root.screenId + " legacy joystick " + pad.joystick_id + " action "
                            + btn_direction + " " + btn_action);
                root.joystickAction(root.screenId, pad.joystick_id, btn_direction, btn_action);
            }
        }
    }
}
