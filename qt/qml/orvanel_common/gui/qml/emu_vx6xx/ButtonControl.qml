pragma ComponentBehavior: Bound
// The row of hardware keys under a panel screen. Each key reports as a
// screen joystick of its screen, numbered across the device's screens, always
// with the downward direction; the holder adds the device and calls the
// bridge. A key shows the colour of the real key's LED once the bridge
// reports one for its place in the row.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property int btnAmount
    required property var bridgeObj
    required property int screenId
    required property bool useClick
    property int buttonDirection: 0x02
    property int buttonClicked: 0x00
    property int buttonPressed: 0x01
    property int buttonReleased: 0x02
    property bool dbgLogEnabled: false

    signal screenJoystickAction(int screenId, int joystick_id, int btn_direction, int btn_action)

    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    Layout.fillWidth: true

    GridLayout {
        anchors.fill: parent
        rows: 1
        columns: root.btnAmount
        columnSpacing: 5

        Repeater {
            model: root.btnAmount
            delegate: OrvCommonUi.IconButton {
                id: key

                required property int index
                readonly property int joystickId: root.screenId * root.btnAmount + key.index

                function report(btn_action: int) {
                    root.dbgLog("screen " + root.screenId + " key " + key.joystickId + " action " + btn_action);
                    root.screenJoystickAction(root.screenId, key.joystickId, root.buttonDirection, btn_action);
                }

                objectName: "screenKey" + key.joystickId
                icon.width: 16
                icon.height: 22
                icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/keyboard-arrow-down.svg"
                useClick: root.useClick
                // Equal keys across the row, without Qt 6.6's uniform cells.
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0

                on_Clicked: key.report(root.buttonClicked)
                on_Pressed: key.report(root.buttonPressed)
                on_Released: key.report(root.buttonReleased)

                // The LED report names the key by its place in the row, not by
                // its joystick id, and carries no device or screen: every row
                // on this bridge takes it. The colour is assigned, so it stays
                // until the next report even across a change of scheme.
                Connections {
                    target: root.bridgeObj
                    ignoreUnknownSignals: true

                    function onButtonLedUpdated(button_idx, color) {
                        if (button_idx !== key.index)
                            return;
                        // Black, whatever its alpha, is an unlit LED.
                        if (color.r === 0 && color.g === 0 && color.b === 0)
                            key.color = OrvCommonUi.Style.commonButtonColor;
                        else
                            key.color = color;
                    }
                }
            }
        }
    }
}
