// The screen unit of the panels that control talks with keys instead of
// joysticks: the device's screen above a row of keys. It is a panel of its
// own with one screen, so it asks for the device's screens itself once its
// canvas can draw; the keys' actions leave it with the device in front. Its
// slots' menu requests and drops are not taken: they reach no one.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    property int screenId: 0
    property bool use_click: false
    property int margins: 5
    property real screenScale: 1
    property int screenWidth: 128 * root.screenScale
    property int screenHeight: 64
    property int btnAmount: 2
    property int btnSize: 30

    anchors.fill: parent
    screenCount: 1

    Item {
        anchors.fill: parent

        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 2 * root.margins
            height: parent.height - 2 * root.margins
            spacing: 5

            // At its own size, whatever room the unit has.
            OrvCommonUi.ScreenCanvas {
                objectName: "screenCanvas" + root.screenId
                Layout.alignment: Qt.AlignCenter
                Layout.preferredWidth: root.screenWidth
                Layout.minimumWidth: root.screenWidth
                Layout.maximumWidth: root.screenWidth
                Layout.preferredHeight: root.screenHeight
                Layout.minimumHeight: root.screenHeight
                Layout.maximumHeight: root.screenHeight
                bridgeObj: root.bridgeObj
                deviceObj: root.deviceObj
                screenId: root.screenId
                screenScale: root.screenScale
                onCanvasAvailable: (screen_id, available) => root.setCanvasAvailable(screen_id, available)
            }
            OrvCommonUi.ButtonControl {
                objectName: "buttonControl" + root.screenId
                Layout.preferredWidth: root.btnSize
                Layout.preferredHeight: root.btnSize
                btnAmount: root.btnAmount
                bridgeObj: root.bridgeObj
                screenId: root.screenId
                useClick: root.use_click
                onScreenJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => root.screenJoystickAction(
                                            root.deviceId, screen_id, joystick_id, btn_direction, btn_action)
            }
        }
    }
}
