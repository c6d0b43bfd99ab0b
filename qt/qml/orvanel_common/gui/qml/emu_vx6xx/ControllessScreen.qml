// The screen unit of the VX-601 and VX-605 panels, which control no talks:
// the device's screen with its two channel slots beside one numbered
// joystick, joystick 0, without a label. Every report of the screen and of
// the joystick leaves the unit in one step, the joystick's with this screen's
// number added; the panel calls the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var bridgeObj
    required property var deviceObj
    property int screenId: 0
    property int screenRow: 0
    readonly property int joystickWidth: 50
    readonly property int joystickHeight: 50
    property bool dbgLogEnabled: false

    signal screenJoystickAction(int screen_id, int joystick_id, int btn_direction, int btn_action)
    signal dropObjAction(int joystick_id, var draggedObjects)
    signal contextMenuCallAction(int screenId, int joystick_id, var position)
    // Named like the panel's function that takes it.
    signal setCanvasAvailable(int screen_id, bool available)

    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    GridLayout {
        anchors.fill: parent
        rows: 1
        columns: 2
        rowSpacing: 1
        columnSpacing: 10

        // At its default size: 128 x 64, two slots numbered from the screen.
        OrvCommonUi.ScreenCanvas {
            objectName: "screenCanvas" + root.screenId
            Layout.alignment: Qt.AlignCenter
            bridgeObj: root.bridgeObj
            deviceObj: root.deviceObj
            screenId: root.screenId
            onContextMenuCall: (joystick_id, point) => root.contextMenuCallAction(root.screenId, joystick_id, point)
            onDropObjAction: (joystick_id, draggedObjects) => root.dropObjAction(joystick_id, draggedObjects)
            onCanvasAvailable: (screen_id, available) => root.setCanvasAvailable(screen_id, available)
        }
        Rectangle {
            color: "transparent"
            Layout.fillWidth: true
            Layout.preferredWidth: root.joystickWidth
            Layout.preferredHeight: root.joystickHeight

            OrvCommonUi.Joystick {
                id: joystick
                objectName: "joystick" + joystick.joystick_id
                anchors.centerIn: parent
                joystick_id: 0
                showLabel: false
                screenRow: root.screenRow
                joystickType: OrvCommonUi.Joystick.JoystickType.Numbered
                onAction: (btn_direction, btn_action) => {
                    root.dbgLog("screen " + root.screenId + " joystick " + joystick.joystick_id + " action "
                                + btn_direction + " " + btn_action);
                    root.screenJoystickAction(root.screenId, joystick.joystick_id, btn_direction, btn_action);
                }
            }
        }
    }
}
