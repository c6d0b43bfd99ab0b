pragma ComponentBehavior: Bound
// The five-button arrow pad beside the VX-604 screen: up, left, centre,
// right and down as icon keys that report a click as a press and a release
// (and a long left press as a press at once). Like the four-way joystick it
// engages one direction at a time: the first press report engages it and
// emits `action(d, 0x01)`, only the release report of that direction frees
// it and emits `action(d, 0x02)`, every other report is dropped, so the
// second click of a quick series (a release with no press) sends nothing.
// The embedding adds the joystick id and the screen's number.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property int joystick_id
    property int iconSize: 12
    property bool holdable: true
    property bool any_held: false
    property int held_idx: -1
    readonly property int pressed_action: 0x01
    readonly property int released_action: 0x02
    property bool dbgLogEnabled: false

    signal action(int btn_direction, int btn_action)

    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log(str);
    }
    function isButtonHeld(): bool {
        return root.any_held;
    }
    function isOwnButtonHeld(id: int): bool {
        return root.any_held && root.held_idx === id;
    }
    // Unlike the four-way joystick the pad leaves `holdable` alone: its keys
    // report no right presses, so nothing could latch behind the engaged one.
    function setButtonHeld(held: bool, id: int) {
        root.any_held = held;
        root.held_idx = held ? id : -1;
    }
    function buttonPressed(idx: int) {
        if (root.isButtonHeld())
            return;
        root.setButtonHeld(true, idx);
        root.dbgLog("legacy joystick " + root.joystick_id + " engaged " + idx);
        root.action(idx, root.pressed_action);
    }
    function buttonReleased(idx: int) {
        if (!root.isOwnButtonHeld(idx))
            return;
        root.setButtonHeld(false, -1);
        root.dbgLog("legacy joystick " + root.joystick_id + " freed " + idx);
        root.action(idx, root.released_action);
    }

    implicitWidth: root.iconSize * 4
    implicitHeight: root.iconSize * 4

    component EmptyItem: Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        // Equal columns, without Qt 6.6's uniform cells.
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

    component ButtonItem: OrvCommonUi.IconButton {
        id: button

        required property int idx

        objectName: "legacyJoystickButton" + button.idx
        icon.width: root.iconSize
        icon.height: root.iconSize
        padding: 0
        holdable: root.holdable
        useClick: false
        // Equal columns, without Qt 6.6's uniform cells.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0

        on_Pressed: root.buttonPressed(button.idx)
        on_Released: root.buttonReleased(button.idx)
    }

    GridLayout {
        anchors.fill: parent
        columns: 3
        columnSpacing: 0
        rowSpacing: 0

        EmptyItem {}
        ButtonItem {
            idx: 0x00
            icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/baseline_arrow_drop_up_black_18dp.svg"
        }
        EmptyItem {}

        ButtonItem {
            idx: 0x03
            icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/baseline_arrow_left_black_18dp.svg"
        }
        ButtonItem {
            idx: 0x04
            icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/baseline_radio_button_checked_black_18dp.svg"
        }
        ButtonItem {
            idx: 0x01
            icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/baseline_arrow_right_black_18dp.svg"
        }

        EmptyItem {}
        ButtonItem {
            idx: 0x02
            icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/baseline_arrow_drop_down_black_18dp.svg"
        }
        EmptyItem {}
    }
}
