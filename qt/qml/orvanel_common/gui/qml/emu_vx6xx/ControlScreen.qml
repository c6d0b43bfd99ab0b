pragma ComponentBehavior: Bound
// One screen unit of the panels that control talks: the device's screen with
// a row of joysticks beneath it. The joysticks are numbered device-wide from
// the screen's number, one of them may be the free-channel joystick and one
// the control joystick; every report leaves the unit with this screen's
// number added, and the panel sends it on.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var bridgeObj
    required property var deviceObj
    property string deviceId: root.deviceObj ? root.deviceObj.id : ""
    property int screenId: 0
    property int screenRow: 0
    property real screenScale: 1
    property int screenWidth: 128 * root.screenScale
    property int screenHeight: 64
    property int joystickAmount: 2
    property int joystickRows: 1
    property bool joystickHoldable: true
    property int freeChannelJoystickNum: -1
    property int controlJoystickNum: -1
    property bool dbgLogEnabled: false

    signal joystickAction(int screen_id, int joystick_id, int btn_direction, int btn_action)
    signal dropObjAction(int joystick_id, var draggedObjects)
    signal contextMenuCallAction(int screenId, int joystick_id, var position)
    signal canvasAvailable(int screen_id, bool available)

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    GridLayout {
        anchors.fill: parent
        rows: 2
        columns: 1

        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.screenWidth
            Layout.preferredHeight: root.screenHeight

            OrvCommonUi.ScreenCanvas {
                objectName: "screenCanvas" + root.screenId
                width: root.screenWidth
                height: root.screenHeight
                screenId: root.screenId
                bridgeObj: root.bridgeObj
                deviceObj: root.deviceObj
                channels: root.joystickAmount
                screenRow: root.screenRow
                screenScale: root.screenScale
                onContextMenuCall: (joystick_id, point) => root.contextMenuCallAction(root.screenId, joystick_id,
                                                                                      point)
                onDropObjAction: (joystick_id, draggedObjects) => root.dropObjAction(joystick_id, draggedObjects)
                onCanvasAvailable: (screen_id, available) => root.canvasAvailable(screen_id, available)
            }
        }
        Item {
            id: joystickPlace
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.screenWidth
            Layout.preferredHeight: root.screenHeight

            // Rows lie on top of each other; the panels use one.
            Repeater {
                model: root.joystickRows
                delegate: Rectangle {
                    id: joystickRow

                    required property int index

                    anchors.fill: parent
                    color: "transparent"

                    GridLayout {
                        anchors.fill: parent
                        rows: root.joystickRows
                        columns: 4

                        Repeater {
                            model: root.joystickAmount
                            delegate: Rectangle {
                                id: joystickCell

                                required property int index
                                readonly property int joystickId: root.screenId * root.joystickAmount
                                                                  + joystickRow.index * root.joystickAmount
                                                                  + joystickCell.index

                                color: "transparent"
                                implicitWidth: joystick.implicitWidth
                                implicitHeight: joystick.implicitHeight
                                // Equal cells under the screen's equal slots,
                                // without Qt 6.6's uniform cells.
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.minimumWidth: joystick.implicitWidth

                                OrvCommonUi.Joystick {
                                    id: joystick
                                    objectName: "joystick" + joystickCell.joystickId
                                    anchors.centerIn: parent
                                    joystick_id: joystickCell.joystickId
                                    screenRow: root.screenRow
                                    holdable: root.joystickHoldable
                                    joystickType: joystickCell.joystickId === root.freeChannelJoystickNum
                                                  ? OrvCommonUi.Joystick.JoystickType.FreeChannel
                                                  : joystickCell.joystickId === root.controlJoystickNum
                                                    ? OrvCommonUi.Joystick.JoystickType.Control
                                                    : OrvCommonUi.Joystick.JoystickType.Numbered
                                    onAction: (btn_direction, btn_action) => {
                                        root.dbgLog("screen " + root.screenId + " joystick " + joystick.joystick_id
                                                    + " action " + btn_direction + " " + btn_action);
                                        root.joystickAction(root.screenId, joystick.joystick_id, btn_direction,
                                                            btn_action);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
