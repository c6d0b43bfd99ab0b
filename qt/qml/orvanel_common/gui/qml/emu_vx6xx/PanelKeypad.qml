pragma ComponentBehavior: Bound
// The keypad block of the panels that carry one: a framed cell with a grid
// of latchable keys, one per record of `buttonData` in reading order. Every
// key sends its code to the device through the bridge when it goes down and
// again when it comes up, with the direction "down" and the press or release
// action; a right click holds the key down until the next right click or a
// left click on it. Nothing leaves the panel as a signal.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonRect {
    id: root

    // The panel whose device, bridge and debug log the keys use.
    required property OrvCommonUi.BaseArea panel
    // One record per key, row by row: `title` (shown on the key, the device's
    // own legend) and `id` (the key code the device knows).
    required property var buttonData
    property int columns: 4
    property int keyWidth: 42
    property int keyHeight: 23
    // GridLayout's own spacings unless the panel sets others.
    property int columnSpacing: 5
    property int rowSpacing: 5

    readonly property int directionDown: 0x02
    readonly property int pressedAction: 0x01
    readonly property int releasedAction: 0x02

    GridLayout {
        objectName: "keypadGrid"
        anchors.centerIn: parent
        width: root.columns * (root.keyWidth + 4)
        height: root.height
        columns: root.columns
        columnSpacing: root.columnSpacing
        rowSpacing: root.rowSpacing

        Repeater {
            model: root.buttonData.length
            delegate: OrvCommonUi.CommonButton {
                id: key

                required property int index
                readonly property int code: root.buttonData[key.index].id

                objectName: "keypadKey" + key.code
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                Layout.preferredWidth: root.keyWidth
                Layout.preferredHeight: root.keyHeight
                width: root.keyWidth
                height: root.keyHeight
                holdable: true
                text: root.buttonData[key.index].title
                font.pointSize: 8
                padding: 0

                on_Pressed: {
                    root.panel.dbgLog("Button is pressed " + key.code);
                    root.panel.bridgeObj.dialerButtonAction(root.panel.deviceObj.id, key.code, root.directionDown,
                                                           root.pressedAction);
                }
                on_Released: {
                    root.panel.dbgLog("Button is released " + key.code);
                    root.panel.bridgeObj.dialerButtonAction(root.panel.deviceObj.id, key.code, root.directionDown,
                                                           root.releasedAction);
                }
            }
        }
    }
}
