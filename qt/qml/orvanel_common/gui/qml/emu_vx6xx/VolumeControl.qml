// The rotary encoder knob of a panel: an endless dial that keeps no volume
// of its own. Turning it reports one step up or down per ten moves, by the
// sign of the tenth; the right button pushes and releases the knob; the
// plus, minus and volume keys step at once. Everything is reported through
// `action(btn_direction, btn_action)` with the panels' action codes.
//
// The knob turns the whole circle: its value is the pointer's angle around
// the centre over a full turn, 0 at the top and growing clockwise, and it
// wraps from 1 to 0 across the top. Qt 6.4's own dial spans a fixed 280
// degrees with a dead gap at the bottom and has no start or end angle, so
// the left button is taken here, above the dial, and the value set from the
// angle; the dial keeps its keys, its value and its `moved` notification.
//
// A pushed knob always comes up: its release is reported however the right
// press ends, also when the press loses the pointer (the window loses the
// focus, the knob is hidden) or the knob is destroyed while pushed.
import QtQuick
import QtQuick.Controls

Dial {
    id: root

    property int size: 60
    // The dial's value at the previous move.
    property real previousValue: root.stepSize
    // Moves counted towards the next step.
    property real counter: 0.1
    readonly property int increase_idx: 0x00
    readonly property int decrease_idx: 0x02
    readonly property int pressed_idx: 0x04
    readonly property int pressed_action: 0x01
    readonly property int released_action: 0x02
    property bool held: false
    property bool dbgLogEnabled: false
    // The left button is down on the knob: the knob is being turned.
    readonly property bool turning: turn_area.pressed
    // The value as an angle of the full turn, 0 at the top, clockwise.
    readonly property real turnAngle: (root.value - root.from) / (root.to - root.from) * 360

    signal action(int btn_direction, int btn_action)

    Component.onDestruction: {
        if (root.held)
            root.setHeld(false);
    }

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }
    function isHeld() {
        return root.held;
    }
    function setHeld(is_held) {
        root.held = is_held;
        root.action(root.pressed_idx, root.held ? root.pressed_action : root.released_action);
    }
    function switchHeld() {
        root.setHeld(!root.isHeld());
    }
    // Turns the knob to the pointer at (x, y) of the background: a change of
    // value is a move. Without wrapping the value does not jump across the
    // top.
    function turnTo(x: real, y: real) {
        const dx = x - root.background.width / 2;
        const dy = y - root.background.height / 2;
        if (dx === 0 && dy === 0)
            return;
        let degrees = Math.atan2(dx, -dy) * 180 / Math.PI;
        if (degrees < 0)
            degrees += 360;
        const value = root.from + (root.to - root.from) * degrees / 360;
        if (!root.wrap && Math.abs(value - root.value) > (root.to - root.from) / 2)
            return;
        if (value === root.value)
            return;
        root.value = value;
        root.moved();
    }

    stepSize: 0.1
    wrap: true

    // Only the tenth move's sign counts, and a difference of 0 is a step down;
    // a step is reported with the click action, 0x00.
    onMoved: {
        const direction = root.value - root.previousValue;
        root.counter += root.stepSize;
        if (root.counter >= root.stepSize * 10) {
            root.action(direction > 0 ? root.increase_idx : root.decrease_idx, 0x00);
            root.counter = root.stepSize;
        }
        root.previousValue = root.value;
    }

    Keys.onVolumeUpPressed: (event) => {
        root.action(root.increase_idx, 0x00);
        event.accepted = true;
    }
    Keys.onVolumeDownPressed: (event) => {
        root.action(root.decrease_idx, 0x00);
        event.accepted = true;
    }
    // Other keys go on to the dial's own handling.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Plus)
            root.action(root.increase_idx, 0x00);
        else if (event.key === Qt.Key_Minus)
            root.action(root.decrease_idx, 0x00);
        event.accepted = event.key === Qt.Key_Plus || event.key === Qt.Key_Minus;
    }

    background: Rectangle {
        objectName: "background"
        implicitWidth: root.size
        implicitHeight: root.size
        radius: root.size
        color: root.palette.button
        border.width: 2
        border.color: root.turning || root.held ? root.palette.buttonText : root.palette.mid
        opacity: root.enabled ? 1.0 : 0.3
    }

    handle: Rectangle {
        objectName: "handle"
        x: root.background.x + root.background.width / 2 - root.handle.width / 2
        y: root.background.y + root.background.height / 2 - root.handle.height / 2
        width: 14
        height: 14
        color: "transparent"
        radius: 8
        antialiasing: true
        border.width: 1
        border.color: root.turning ? root.palette.buttonText : root.palette.mid
        opacity: root.enabled ? 1.0 : 0.3
        transform: [
            Translate {
                y: -Math.min(root.background.width, root.background.height) * 0.4 + root.handle.height / 2
            },
            Rotation {
                angle: root.turnAngle
                origin.x: root.handle.width / 2
                origin.y: root.handle.height / 2
            }
        ]
    }

    // Turning the knob: the left button, the value following the pointer
    // around the centre, the press included.
    MouseArea {
        id: turn_area
        objectName: "turnArea"
        anchors.fill: root.background
        acceptedButtons: Qt.LeftButton
        preventStealing: true

        onPressed: (mouse) => {
            if (root.focusPolicy & Qt.ClickFocus)
                root.forceActiveFocus(Qt.MouseFocusReason);
            root.turnTo(mouse.x, mouse.y);
        }
        onPositionChanged: (mouse) => root.turnTo(mouse.x, mouse.y)
    }

    // Pushing the knob: the right button only; the left one turns the dial.
    MouseArea {
        objectName: "pushArea"
        anchors.fill: root.background
        acceptedButtons: Qt.RightButton
        hoverEnabled: true
        propagateComposedEvents: true

        onPressed: {
            if (!root.held)
                root.setHeld(true);
        }
        onReleased: root.setHeld(false)
        onCanceled: {
            if (root.held)
                root.setHeld(false);
        }
    }
}
