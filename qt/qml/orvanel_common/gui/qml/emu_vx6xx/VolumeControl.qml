// The rotary encoder knob of a panel: an endless dial that keeps no volume
// of its own. Turning it reports one step up or down per ten moves, by the
// sign of the tenth; the right button pushes and releases the knob; the
// plus, minus and volume keys step at once. Everything is reported through
// `action(btn_direction, btn_action)` with the panels' action codes.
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

    signal action(int btn_direction, int btn_action)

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
        border.color: root.pressed || root.held ? root.palette.buttonText : root.palette.mid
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
        border.color: root.pressed ? root.palette.buttonText : root.palette.mid
        opacity: root.enabled ? 1.0 : 0.3
        transform: [
            Translate {
                y: -Math.min(root.background.width, root.background.height) * 0.4 + root.handle.height / 2
            },
            Rotation {
                angle: root.angle
                origin.x: root.handle.width / 2
                origin.y: root.handle.height / 2
            }
        ]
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
    }
}
