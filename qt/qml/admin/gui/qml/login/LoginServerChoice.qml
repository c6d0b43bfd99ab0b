// The server choice of the login form: the box of the saved connection
// profiles, which keeps showing the bridge's chosen profile while the
// profile model re-sorts its rows, and the "..." button that puts the
// settings that work before any login over the form. What a choice means
// for the login fields the form decides.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: choice

    required property QmlBridge bridge
    // The profiles sorted by title.
    required property var profiles
    // The field that Down moves the focus to.
    required property Item nextField
    // The stack that holds the form, for the settings view.
    required property StackView stackView
    required property int fontPointSize

    readonly property alias box: conn_box

    // The box has shown the bridge's chosen profile for the first time.
    signal started()
    // The user chose a profile, which the bridge now has.
    signal profileChosen()
    // A key the box does not take while its list is closed; untyped: the
    // engine takes no key event type for a signal's parameter.
    signal keyNotTaken(var event)

    // The row of the bridge's chosen profile, unless the box shows none.
    function checkIndex() {
        if (conn_box.currentIndex === -1)
            return
        const row = choice.profiles.findRowById(choice.bridge.serverConnectionId)
        if (row !== conn_box.currentIndex)
            conn_box.currentIndex = row
    }

    ComboBox {
        id: conn_box

        objectName: "connBox"
        model: choice.profiles
        textRole: "serverTitle"
        valueRole: "id"
        font.italic: true
        font.pointSize: choice.fontPointSize
        padding: 5
        clip: true
        Layout.fillWidth: true
        // The style's box does not grow with its font; the
        // button beside it does, and the row takes its height.
        Layout.fillHeight: true
        // The box takes these keys itself, even with its list
        // closed: Down would choose the next profile and Enter
        // would be lost. Its open list keeps both.
        Keys.onPressed: event => {
            if (conn_box.popup.visible)
                event.accepted = false
            else if (event.key === Qt.Key_Down) {
                event.accepted = true
                choice.nextField.forceActiveFocus(Qt.TabFocusReason)
            } else
                choice.keyNotTaken(event)
        }

        Component.onCompleted: {
            conn_box.currentIndex = choice.profiles.findRowById(choice.bridge.serverConnectionId)
            choice.started()
        }

        onActivated: index => {
            choice.bridge.serverConnectionId = conn_box.valueAt(index)
            conn_box.currentIndex = choice.profiles.findRowById(choice.bridge.serverConnectionId)
            choice.profileChosen()
        }

        LoginFocusFrame {
            target: conn_box
            idleColor: conn_box.palette.dark
        }
    }
    CommonFitContentButton {
        id: conn_settings_button

        objectName: "connSettingsButton"
        text: "..."
        font.pointSize: choice.fontPointSize
        // For the mouse: the keys go from the box to the login
        // field.
        focusPolicy: Qt.NoFocus
        Layout.fillHeight: true

        onClicked: choice.stackView.push(pre_session_settings, {}, StackView.Immediate)
    }

    // The settings that work before any login (the connection profiles
    // among them), over the form until its Back button takes it off.
    Component {
        id: pre_session_settings
        PreSessionSettingsView {}
    }
}
