// One joystick of an emulated panel: the joystick control coloured by the
// joystick's kind, with its number (or "≡") under it. Only one direction is
// engaged at a time: the first press report engages it and emits
// `action(d, pressed_action)`, and only the release report of that direction
// frees it and emits `action(d, released_action)`; every other report is
// dropped. While engaged the segments may not latch, so a right press
// elsewhere reports only a release, which is dropped. The embedding adds the
// joystick id (and the screen id) and passes the action on.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

GridLayout {
    id: root

    enum JoystickType {
        Menu = 0,
        Control = 1,
        FreeChannel = 2,
        Numbered = 3
    }

    required property int joystick_id
    property int screenRow: 0
    property int joystickType: Joystick.JoystickType.Numbered
    property bool calculateLabel: root.joystickType === Joystick.JoystickType.FreeChannel
                                  || root.joystickType === Joystick.JoystickType.Numbered
    property color joystick_color: {
        switch (root.joystickType) {
        case Joystick.JoystickType.Menu:
            return OrvCommonUi.Style.joystickMenuColor;
        case Joystick.JoystickType.Control:
            return OrvCommonUi.Style.joystickControlColor;
        case Joystick.JoystickType.FreeChannel:
            return OrvCommonUi.Style.joystickFreeChannelColor;
        }
        return OrvCommonUi.Style.commonButtonColor;
    }
    property color joystick_border_color: {
        switch (root.joystickType) {
        case Joystick.JoystickType.Menu:
            return OrvCommonUi.Style.joystickMenuBorderColor;
        case Joystick.JoystickType.Control:
            return OrvCommonUi.Style.joystickControlBorderColor;
        case Joystick.JoystickType.FreeChannel:
            return OrvCommonUi.Style.joystickFreeChannelBorderColor;
        }
        return OrvCommonUi.Style.commonButtonReleaseColor;
    }
    property bool showLabel: root.joystickType !== Joystick.JoystickType.Menu
    // The number counts from 1 within the screen's row; a blank follows it.
    property string joystickLabel: root.calculateLabel ? (root.joystick_id + 1 - root.screenRow) + " " : "≡"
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
    function setButtonHeld(held: bool, id: int) {
        root.any_held = held;
        root.holdable = !held;
        root.held_idx = held ? id : -1;
    }

    columns: 1
    rowSpacing: 2
    // One column: its cells share their width without Qt 6.6's uniform cells.
    Layout.fillWidth: true
    Layout.fillHeight: true

    OrvCommonUi.JoystickControl {
        objectName: "joystickControl"
        holdable: root.holdable
        joystickColor: root.joystick_color
        joystickBorderColor: root.joystick_border_color
        onAction_pressed: btn_direction => {
            if (root.isButtonHeld())
                return;
            root.setButtonHeld(true, btn_direction);
            root.dbgLog("joystick " + root.joystick_id + " engaged " + btn_direction);
            root.action(btn_direction, root.pressed_action);
        }
        onAction_released: btn_direction => {
            if (!root.isOwnButtonHeld(btn_direction))
                return;
            root.setButtonHeld(false, -1);
            root.dbgLog("joystick " + root.joystick_id + " freed " + btn_direction);
            root.action(btn_direction, root.released_action);
        }
    }
    Rectangle {
        objectName: "joystickLabelRow"
        color: "transparent"
        implicitHeight: label.implicitHeight
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

        // Hidden, it still keeps the row's height.
        Label {
            id: label
            objectName: "joystickLabelText"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            text: root.joystickLabel
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            visible: root.showLabel
            font.bold: root.joystickType === Joystick.JoystickType.Control
        }
    }
}
