// The menu block of the panels with control screens: a framed cell with no
// light top line, the menu joystick above the gain encoder. It adds the
// joystick's id to the joystick's actions and the encoder's id to the
// encoder's; the panel sends them on.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonRect {
    id: root

    // Both ids live in the inner controls, so the reports carry the ids the
    // controls hold; the panel must set both.
    property alias joystick_id: menuJoystick.joystick_id
    property alias encoder_id: encoder.controlId
    property int joystickHeight: 50

    signal menuJoystickAction(int joystick_id, int btn_direction, int btn_action)
    signal encoderAction(int control_id, int btn_direction, int btn_action)

    anchors.fill: parent
    coverHeight: 0

    GridLayout {
        objectName: "menuGrid"
        anchors.fill: parent
        anchors.topMargin: 20
        anchors.bottomMargin: 20
        rows: 2
        columns: 1
        rowSpacing: 2

        // Both cells are equally high by their own sizes and margins, which
        // stands in for uniform cells (absent from Qt 6.4).
        Item {
            objectName: "joystickCell"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 5
            Layout.preferredWidth: root.width
            Layout.preferredHeight: root.joystickHeight

            // Its hidden label row still takes its height below the control.
            OrvCommonUi.Joystick {
                id: menuJoystick
                objectName: "menuJoystick"
                anchors.centerIn: parent
                joystickType: OrvCommonUi.Joystick.JoystickType.Menu
                onAction: (btn_direction, btn_action) => {
                    root.dbgLog("menu joystick " + menuJoystick.joystick_id + " action " + btn_direction + " "
                                + btn_action);
                    root.menuJoystickAction(menuJoystick.joystick_id, btn_direction, btn_action);
                }
            }
        }
        Item {
            objectName: "encoderCell"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 5
            Layout.preferredHeight: root.joystickHeight

            OrvCommonUi.EncoderControl {
                id: encoder
                objectName: "menuEncoder"
                anchors.centerIn: parent
                onJoystickAction: (btn_direction, btn_action) => root.encoderAction(encoder.controlId, btn_direction,
                                                                                     btn_action)
            }
        }
    }
}
