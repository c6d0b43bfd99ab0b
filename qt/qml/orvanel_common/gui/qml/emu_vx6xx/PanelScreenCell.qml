// One framed cell of a panel with control screens: the control screen of
// `screenId` below a top margin, whose reports go to the panel. A joystick
// action goes to the bridge, then leaves the panel as its signal; a slot's
// menu request and a drop (where the panel takes drops) leave the panel
// with the device and this screen's number; the screen's readiness goes to
// the panel's count. The panel places the cell in its grid.
import QtQuick
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonRect {
    id: cell

    // The panel (a BaseArea) the cell belongs to; null once it is gone.
    required property OrvCommonUi.BaseArea panel
    required property int screenId
    property int screenRow: 0
    property int joystickAmount: 2
    property real screenScale: 1
    property int freeChannelJoystickNum: -1
    property int controlJoystickNum: -1
    property int screenTopMargin: 10
    property bool takesDrops: true

    objectName: "screenCell" + cell.screenId

    OrvCommonUi.ControlScreen {
        objectName: "controlScreen" + cell.screenId
        anchors.fill: parent
        anchors.topMargin: cell.screenTopMargin
        bridgeObj: cell.panel ? cell.panel.bridgeObj : null
        deviceObj: cell.panel ? cell.panel.deviceObj : null
        screenId: cell.screenId
        screenRow: cell.screenRow
        joystickAmount: cell.joystickAmount
        screenScale: cell.screenScale
        freeChannelJoystickNum: cell.freeChannelJoystickNum
        controlJoystickNum: cell.controlJoystickNum
        onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
            const panel = cell.panel;
            panel.bridgeObj.screenJoystickAction(panel.deviceId, screen_id, joystick_id, btn_direction, btn_action);
            panel.screenJoystickAction(panel.deviceId, screen_id, joystick_id, btn_direction, btn_action);
        }
        onContextMenuCallAction: (screen_id, joystick_id, position) => cell.panel.contextMenuAction(
                                     cell.panel.deviceId, screen_id, joystick_id, position)
        onDropObjAction: (joystick_id, draggedObjects) => {
            if (cell.takesDrops)
                cell.panel.dropObjectsAction(cell.panel.deviceId, cell.screenId, joystick_id, draggedObjects);
        }
        // Leaving the window as the panel is taken down, a screen still
        // reports after the panel itself is gone.
        onCanvasAvailable: (screen_id, available) => {
            if (cell.panel)
                cell.panel.setCanvasAvailable(screen_id, available);
        }
    }
}
