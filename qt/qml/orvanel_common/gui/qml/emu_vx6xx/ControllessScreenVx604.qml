// The screen unit of the VX-604 panel: the device's screen with its two
// channel slots beside the five-button arrow pad, joystick 0. The pad's
// actions leave the unit with this screen's number added, a slot's
// context-menu request with the screen's number, and the screen's drops and
// its readiness as they come, so the panel can start its monitoring and
// hand drops on as the VX-601 panel does. The panel calls the bridge.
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
    signal dropObjAction(int joystick_id, var draggedObjects)
    // Named like the panel's function that takes it.
    signal setCanvasAvailable(int screen_id, bool available)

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
            onDropObjAction: (joystick_id, draggedObjects) => root.dropObjAction(joystick_id, draggedObjects)
            onCanvasAvailable: (screen_id, available) => root.setCanvasAvailable(screen_id, available)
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
