// A text key of the front panels. It reports its press, release and click
// through its own signals (the Button's own press handling gets no mouse
// input) and, when `holdable`, latches on a right press: the next right
// press or any left release unlatches it. A key that went down always comes
// up: a left press that loses the pointer (another item takes it, the
// window loses the focus, the key is hidden) ends as a left release does,
// and a key destroyed while down or latched reports its release first, so
// the device never keeps it held.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Button {
    id: root

    property bool held: false
    property bool holdable: false
    property bool dbgLogEnabled: false

    signal _clicked()
    signal _pressed()
    signal _released()
    // Declared for the users; the key itself never emits it.
    signal _held()

    // A left press is in progress: its end, however it comes, unlatches the
    // key and reports the release.
    property bool leftPressed: false
    // A press of the left button in progress that is still over the key.
    readonly property bool pressedInside: keyMouseArea.pressed && keyMouseArea.containsMouse
                                          && (keyMouseArea.pressedButtons & Qt.LeftButton) !== 0

    // The colour the key shows in its present state, also under its top
    // line. Under the pointer a latched key without a press shows the hover
    // colour: the style has no colour of its own for that state.
    readonly property color faceColor: keyMouseArea.containsMouse
                                       ? (root.pressedInside ? OrvCommonUi.Style.commonButtonPressColor
                                                             : OrvCommonUi.Style.commonButtonHoverColor)
                                       : (root.held ? OrvCommonUi.Style.commonButtonPressColor
                                                    : OrvCommonUi.Style.commonButtonColor)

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
        root.setHeld(!root.isHeld());
    }
    function endLeftPress() {
        if (!root.leftPressed)
            return;
        root.leftPressed = false;
        root.setHeld(false);
    }

    Component.onDestruction: {
        if (root.leftPressed || root.held)
            root._released();
    }

    width: 150
    height: 25

    contentItem: Text {
        objectName: "content"
        text: root.text
        font: root.font
        fontSizeMode: Text.Fit
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: root.enabled ? 1.0 : 0.3
        color: root.pressedInside || root.held ? OrvCommonUi.Style.commonButtonFontPressColor
                                               : OrvCommonUi.Style.commonButtonFontColor
    }

    background: Rectangle {
        objectName: "background"
        implicitWidth: root.width
        implicitHeight: root.height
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

    MouseArea {
        id: keyMouseArea
        objectName: "keyMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        propagateComposedEvents: true

        onPressed: (mouse) => {
            if (mouse.button === Qt.RightButton) {
                root.switchHeld();
                return;
            }
            root.leftPressed = true;
            if (!root.held)
                root._pressed();
        }
        onReleased: (mouse) => {
            if (mouse.button === Qt.LeftButton)
                root.endLeftPress();
        }
        // The pointer went elsewhere before the release: the press is over.
        onCanceled: root.endLeftPress()
        // A click comes after the release, however long the press lasted.
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton)
                root._clicked();
        }
    }
}
