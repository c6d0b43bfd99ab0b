// One segment of the joystick control, holding its outline: a left press is
// momentary, a right press latches the segment (when `holdable`) until the
// next right press on it or the end of a left press. Only the filled outline
// hovers and takes presses, not the rest of its box. It reports through its
// own `_pressed`/`_released`/`_clicked`; the control adds the keys.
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
                if (!root.held)
                    root._pressed();
            } else {
                root.setHeld(false);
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
