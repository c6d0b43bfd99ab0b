// One segment of the joystick control, holding its outline: a left press is
// momentary, a right press latches the segment (when `holdable`) until the
// next right press on it or the end of a left press. Only the filled outline
// hovers and takes presses, not the rest of its box. It reports through its
// own `_pressed`/`_released`/`_clicked`; the control adds the keys.
//
// A segment that went down always comes up: when the window loses the focus
// during a left press (its tap handler keeps waiting for a release that may
// never come to this window) the press ends there as its release would, and
// a segment destroyed while down or latched reports its release first.
import QtQuick
import QtQuick.Shapes
import orvanel_common.gui as OrvCommonUi

Shape {
    id: root

    // Direction code of the segment (0x00 up ... 0x03 left).
    required property int idx
    property bool held: false
    property bool holdable: true
    property color fillColor: OrvCommonUi.Style.commonButtonColor
    property color borderColor: OrvCommonUi.Style.commonButtonPressColor
    // Pressed under the pointer darkest, hovered or latched in the outline's
    // colour, at rest in the fill colour.
    property color backColor: hover.hovered && (leftTap.pressed || rightTap.pressed)
                              ? Qt.darker(root.borderColor, 1.65)
                              : hover.hovered || root.held ? root.borderColor : root.fillColor
    property color shapeFillColor: root.backColor
    property color shapeStrokeColor: root.borderColor
    property bool dbgLogEnabled: false
    // A left press is in progress; its end frees the segment.
    property bool leftDown: false
    readonly property bool windowActive: root.Window.active

    signal _clicked()
    signal _pressed()
    signal _released()

    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log(str);
    }
    function isHeld(): bool {
        return root.held;
    }
    // A segment that may not latch stays free and reports a release.
    function setHeld(is_held: bool) {
        root.held = root.holdable && is_held;
        root.dbgLog("joystick segment " + root.idx + " held " + root.held);
        if (root.held)
            root._pressed();
        else
            root._released();
    }
    function switchHeld() {
        root.setHeld(!root.isHeld());
    }
    // The end of a left press; a later report of the same end (after the
    // focus went) is one more release, which the joystick drops.
    function endLeftPress() {
        root.leftDown = false;
        root.setHeld(false);
    }

    onWindowActiveChanged: {
        if (!root.windowActive && root.leftDown)
            root.endLeftPress();
    }
    Component.onDestruction: {
        if (root.leftDown || root.held)
            root._released();
    }

    containsMode: Shape.FillContains
    layer.enabled: true
    layer.samples: 4

    HoverHandler {
        id: hover
    }
    TapHandler {
        id: leftTap
        objectName: "leftTap"
        acceptedButtons: Qt.LeftButton
        // A press on a latched segment adds nothing; its end (release or a
        // cancelled press) always frees the segment.
        onPressedChanged: {
            if (leftTap.pressed) {
                root.leftDown = true;
                if (!root.held)
                    root._pressed();
            } else {
                root.endLeftPress();
            }
        }
        onTapped: {
            if (leftTap.tapCount === 1)
                root._clicked();
        }
    }
    TapHandler {
        id: rightTap
        objectName: "rightTap"
        acceptedButtons: Qt.RightButton
        onPressedChanged: {
            if (rightTap.pressed)
                root.switchHeld();
        }
        onTapped: {
            if (rightTap.tapCount === 1)
                root._clicked();
        }
    }
}
