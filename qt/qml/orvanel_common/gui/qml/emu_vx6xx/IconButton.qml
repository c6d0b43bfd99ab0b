// An icon key of the front panels, driven by tap handlers. With `useClick`
// it reports a left or right click as `_clicked()` and latches on a right
// press when `holdable`; without `useClick` a click is reported as a press
// and a release, both at the release. The key only emits: its holder decides
// what reaches the bridge.
//
// A key that went down always comes up. A long left press reports its
// press at once; when the window loses the focus before the release (the
// tap handler keeps waiting for a release that may never come to this
// window) the press ends there as a release would end it, and a key
// destroyed while down or latched reports its release first.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Button {
    id: root

    // The base colour; a key row writes its LED colour here, and the other
    // state colours follow it.
    property color color: OrvCommonUi.Style.commonButtonColor
    property color hoverColor: Qt.lighter(root.color, 1.25)
    property color pressColor: Qt.lighter(root.color, 1.75)
    property color pressColorPressed: Qt.darker(root.hoverColor, 1.1)
    property bool held: false
    property bool holdable: false
    property bool useClick: true
    // A tap was recognised in the current left press: its end then leaves
    // the latch alone.
    property bool clicked: false
    // A long left press reported its press and waits for its end.
    property bool leftDown: false
    property bool dbgLogEnabled: false
    readonly property bool windowActive: root.Window.active
    // The colour the key shows in its present state, also under its top line.
    readonly property color faceColor: keyHover.hovered
                                       ? (leftTap.pressed || rightTap.pressed ? root.pressColor
                                                                              : (root.held ? root.pressColorPressed
                                                                                           : root.hoverColor))
                                       : (root.held ? root.pressColor : root.color)

    signal _clicked()
    signal _pressed()
    signal _released()
    // Declared for the users; the key itself never emits it.
    signal _held()

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }
    function isHeld() {
        return root.held;
    }
    // Emits on every call, also when `held` stays as it was.
    function setHeld(is_held) {
        root.held = root.holdable && is_held;
        if (root.held)
            root._pressed();
        else
            root._released();
    }
    function switchHeld() {
        if (root.holdable)
            root.setHeld(!root.isHeld());
    }
    // The end of a left press, a release or a cancel: a later report of the
    // same press's end (after the focus went) is one more release, which
    // the holders take as nothing new.
    function endLeftPress() {
        root.leftDown = false;
        if (!root.useClick)
            root._released();
        else if (!root.clicked && root.holdable)
            root.setHeld(false);
        root.clicked = false;
    }

    onWindowActiveChanged: {
        if (!root.windowActive && root.leftDown)
            root.endLeftPress();
    }
    Component.onDestruction: {
        if (root.leftDown || root.held)
            root._released();
    }

    display: AbstractButton.IconOnly
    hoverEnabled: true
    icon.color: "transparent"
    icon.height: 24

    ToolTip.visible: keyHover.hovered && ToolTip.text !== ""
    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
    ToolTip.timeout: 900

    background: Rectangle {
        objectName: "background"
        radius: 3
        opacity: root.enabled ? 1.0 : 0.3
        color: root.faceColor

        Rectangle {
            objectName: "cover"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 4
            height: 1
            color: Qt.lighter(root.faceColor)
        }
    }

    HoverHandler {
        id: keyHover
        objectName: "keyHover"
    }

    TapHandler {
        id: leftTap
        objectName: "leftTap"
        acceptedButtons: Qt.LeftButton
        longPressThreshold: 0.5

        onSingleTapped: {
            root.clicked = true;
            if (root.useClick)
                root._clicked();
            else
                root._pressed();
        }
        onLongPressed: {
            if (leftTap.pressed && root.holdable && !root.held) {
                root.leftDown = true;
                root._pressed();
            }
        }
        // The end of a press: a release or a cancel by dragging away.
        onPressedChanged: {
            if (!leftTap.pressed)
                root.endLeftPress();
        }
    }

    TapHandler {
        id: rightTap
        objectName: "rightTap"
        acceptedButtons: Qt.RightButton
        enabled: root.useClick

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
