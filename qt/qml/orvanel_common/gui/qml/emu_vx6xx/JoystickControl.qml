// The four-way direction key of an emulated panel: four key segments (up,
// right, down, left) around an empty centre. The mouse works the segments
// (see JoystickButton); while the control has the focus the arrow keys press
// and release the segment of their direction, without latching it. It
// reports `action_pressed`/`action_released` with the direction code; only
// `Joystick` embeds it and turns these into actions. A segment an arrow key
// holds down comes up when the control loses the focus (the key's release
// then goes elsewhere) or is destroyed.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Button {
    id: control

    property bool holdable: true
    property color joystickColor: OrvCommonUi.Style.commonButtonReleaseColor
    property color joystickBorderColor: OrvCommonUi.Style.commonButtonColor
    property bool selected: false
    property bool dbgLogEnabled: false
    // The segment an arrow key holds down, or null.
    property OrvCommonUi.JoystickButton keySegment: null

    signal action_pressed(int btn_direction)
    signal action_released(int btn_direction)

    function dbgLog(str: string) {
        if (control.dbgLogEnabled)
            console.log(str);
    }
    // The segment of an arrow key, or null for any other key.
    function segmentOfKey(key: int) {
        switch (key) {
        case Qt.Key_Up:
            return upButton;
        case Qt.Key_Right:
            return rightButton;
        case Qt.Key_Down:
            return downButton;
        case Qt.Key_Left:
            return leftButton;
        }
        return null;
    }

    implicitWidth: 46
    implicitHeight: 46
    // The segments are laid out in a 46 x 46 square; any other size scales it.
    transform: Scale {
        origin.x: 0
        origin.y: 0
        xScale: control.width / 46
        yScale: control.height / 46
    }
    padding: 0
    highlighted: controlHover.hovered || control.selected
    onFocusChanged: control.selected = control.focus

    contentItem: Item {}
    // The hover and focus frame.
    background: Rectangle {
        objectName: "joystickFrame"
        width: control.width
        height: control.height
        anchors.centerIn: parent
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: control.highlighted ? control.joystickBorderColor : "transparent"
        opacity: control.enabled ? 1.0 : 0.3
    }

    HoverHandler {
        id: controlHover
    }

    function releaseKeySegment() {
        const segment = control.keySegment;
        control.keySegment = null;
        if (segment !== null)
            segment._released();
    }

    Keys.onPressed: event => {
        const segment = control.segmentOfKey(event.key);
        event.accepted = segment !== null;
        if (segment !== null) {
            control.keySegment = segment;
            segment._pressed();
        }
    }
    Keys.onReleased: event => {
        const segment = control.segmentOfKey(event.key);
        event.accepted = segment !== null;
        if (segment === control.keySegment)
            control.keySegment = null;
        if (segment !== null)
            segment._released();
    }
    onActiveFocusChanged: {
        if (!control.activeFocus)
            control.releaseKeySegment();
    }
    Component.onDestruction: control.releaseKeySegment()

    OrvCommonUi.JoystickButton {
        id: upButton
        objectName: "joystickUpButton"
        idx: 0x00
        x: 16
        y: 0
        width: 14
        height: 18
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        on_Pressed: control.action_pressed(upButton.idx)
        on_Released: control.action_released(upButton.idx)

        OrvCommonUi.JoystickUpperSegment {
            strokeColor: upButton.shapeStrokeColor
            fillColor: upButton.shapeFillColor
        }
    }
    OrvCommonUi.JoystickButton {
        id: rightButton
        objectName: "joystickRightButton"
        idx: 0x01
        x: 28
        y: 16
        width: 18
        height: 14
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        on_Pressed: control.action_pressed(rightButton.idx)
        on_Released: control.action_released(rightButton.idx)

        OrvCommonUi.JoystickRightSegment {
            strokeColor: rightButton.shapeStrokeColor
            fillColor: rightButton.shapeFillColor
        }
    }
    OrvCommonUi.JoystickButton {
        id: downButton
        objectName: "joystickDownButton"
        idx: 0x02
        x: 16
        y: 28
        width: 14
        height: 18
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        on_Pressed: control.action_pressed(downButton.idx)
        on_Released: control.action_released(downButton.idx)

        OrvCommonUi.JoystickBottomSegment {
            strokeColor: downButton.shapeStrokeColor
            fillColor: downButton.shapeFillColor
        }
    }
    OrvCommonUi.JoystickButton {
        id: leftButton
        objectName: "joystickLeftButton"
        idx: 0x03
        x: 0
        y: 16
        width: 18
        height: 14
        fillColor: control.joystickColor
        borderColor: control.joystickBorderColor
        holdable: control.holdable
        on_Pressed: control.action_pressed(leftButton.idx)
        on_Released: control.action_released(leftButton.idx)

        OrvCommonUi.JoystickLeftSegment {
            strokeColor: leftButton.shapeStrokeColor
            fillColor: leftButton.shapeFillColor
        }
    }
}
