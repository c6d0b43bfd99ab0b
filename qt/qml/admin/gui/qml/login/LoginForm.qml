// The first page of the client: the user picks a saved server connection
// profile, types login and password and logs in. The main window keeps it as
// the initial page of its stack; it stays alive under the work area while a
// session runs and keeps following the bridge, so the end of a session finds
// it reset. Under the fields it says why no login is possible when the
// servers' certificates were refused, while a login runs what it is loading,
// and, while it waits long for the server, that the server answers slowly,
// with a button that stops it.
//
// Reads the root-context names `_qml_bridge`, `_server_conn_model` (the
// profiles sorted by title) and `_debug`, and of the main window
// `appWindow.connTitle` (written), `appWindow.passwordPolicyHideLiterals`,
// `appWindow.passwordPolicyShowLastLiteral` and `appWindow.passwordMaskDelay`.
// Its parts in login/: the server choice (LoginServerChoice), the fields
// (LoginInput) and the focus border of its controls (LoginFocusFrame).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

FocusScope {
    id: form

    // The stack that holds the form; "..." pushes the settings view onto it.
    required property StackView stackView

    property alias login: login_input.text
    property alias password: password_input.text
    readonly property int fontPointSize: 18
    readonly property int rowSpacing: 10
    readonly property int additionTextItemWidth: 10
    // From a sent login request until the bridge answers it.
    property bool loadingInProgress: false
    // The login or the loading has waited long for the server: the form
    // says so and offers to stop it.
    property bool slowNotice: false
    // The bridge's state type lives in the common module, which the lint
    // does not see through the bridge's description.
    // qmllint disable type
    readonly property bool canLogin: ctx.bridge.currentServerState === OrvCommonUi.Enums.ServerRedundancyState.Active
                                     && !loadingInProgress
    // qmllint enable type
    property bool capsLockEnabled: false
    property string keyboardLanguage: ""
    // The password the start-up fills in for the default profile's
    // administrator in a development build; nothing in the program sets it.
    property string developmentPassword: ""

    function logIn() {
        if (!form.canLogin)
            return
        ctx.window.connTitle = ctx.bridge.buildRelease + " " + server_choice.box.displayText
        // -1: the request was not sent, so no answer will end the wait.
        if (ctx.bridge.logIn(form.login, form.password) === -1) {
            form.resetProgress()
            return
        }
        form.loadingInProgress = true
    }

    function resetProgress() {
        auth_error_label.text = " "
        form.loadingInProgress = false
        form.slowNotice = false
    }

    function checkCapsLock() {
        form.capsLockEnabled = ctx.bridge.checkCapsLock()
    }

    function checkKeyboardLanguage() {
        form.keyboardLanguage = ctx.bridge.getCurrentKeyboardLanguage()
    }

    // The root-context names and the window, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var profiles: _server_conn_model
        readonly property bool debugBuild: _debug
        readonly property var window: appWindow
        // qmllint enable unqualified

        // The login of the built-in administrator account, which the profile
        // made when none is saved carries.
        readonly property string defaultAdminLogin: "admin"

        readonly property bool hideLiterals: ctx.window.passwordPolicyHideLiterals
        readonly property bool showLastLiteral: ctx.window.passwordPolicyShowLastLiteral
        readonly property int maskDelay: ctx.window.passwordMaskDelay

        // Enter or Return that no control took logs in.
        function takeEnter(event: KeyEvent) {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                return
            event.accepted = true
            form.logIn()
        }

        onHideLiteralsChanged: {
            if (!ctx.hideLiterals)
                return
            auth_error_label.text = qsTr("Literal hiding mode is enabled")
            form.password = ""
        }
    }

    Component.onCompleted: {
        form.checkCapsLock()
        form.checkKeyboardLanguage()
    }

    Keys.onPressed: event => ctx.takeEnter(event)
    // After the key has taken effect: a layout switch or Caps Lock shows.
    Keys.onReleased: event => {
        event.accepted = false
        Qt.callLater(form.checkCapsLock)
        Qt.callLater(form.checkKeyboardLanguage)
    }

    Connections {
        target: ctx.bridge

        function onCurrentServerStateChanged() {
            form.resetProgress()
        }
        function onLoadingInitialDataFailed(text: string) {
            auth_error_label.text = text
            form.loadingInProgress = false
            form.slowNotice = false
        }
        function onLoadingSlow() {
            if (form.loadingInProgress)
                form.slowNotice = true
        }
        function onDataLoadedChanged() {
            form.loadingInProgress = false
            form.slowNotice = false
            if (!ctx.debugBuild)
                form.password = ""
            auth_error_label.text = ctx.hideLiterals ? qsTr("Literal hiding mode is enabled") : " "
        }
        function onSessionWasKickedOut() {
            session_notice.message = qsTr("The session was kicked out by administrator")
                    + new Date().toLocaleString(Qt.locale("en_US"), " dd.MM.yyyy hh:mm")
            session_notice.open()
        }
        function onChangePassRequestCompleted() {
            auth_error_label.text = qsTr("Please enter a new password")
            form.password = ""
        }
    }

    // The profile model re-sorts its rows while the box keeps its row
    // number: the box follows the chosen profile to its new row.
    Connections {
        target: ctx.profiles

        function onLayoutChanged() {
            server_choice.checkIndex()
        }
        function onRowsInserted() {
            server_choice.checkIndex()
        }
        function onRowsMoved() {
            server_choice.checkIndex()
        }
        function onRowsRemoved() {
            server_choice.checkIndex()
            if (ctx.profiles.rowCount() === 0) {
                form.login = ""
                form.password = ""
            }
        }
    }

    TextMetrics {
        id: label_metrics
        text: password_label.text
        font.pointSize: form.fontPointSize
    }

    Column {
        anchors.centerIn: parent

        GridLayout {
            id: grid

            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            rowSpacing: form.rowSpacing

            MyLabel {
                objectName: "serverLabel"
                text: qsTr("Server")
                font.pointSize: form.fontPointSize
                Layout.preferredWidth: label_metrics.tightBoundingRect.width + form.additionTextItemWidth
            }
            LoginServerChoice {
                id: server_choice

                bridge: ctx.bridge
                profiles: ctx.profiles
                nextField: login_input
                stackView: form.stackView
                fontPointSize: form.fontPointSize
                Layout.fillWidth: true

                onStarted: {
                    form.login = ctx.bridge.getLoginByServerConnectionId(ctx.bridge.serverConnectionId)
                    if (form.login === ctx.defaultAdminLogin && ctx.debugBuild && !ctx.hideLiterals)
                        form.password = form.developmentPassword
                    else
                        form.password = ""
                    if (form.login !== "")
                        password_input.forceActiveFocus()
                    else
                        login_input.forceActiveFocus()
                }
                onKeyNotTaken: event => ctx.takeEnter(event)
                onProfileChosen: {
                    const saved = ctx.bridge.getLoginByServerConnectionId(ctx.bridge.serverConnectionId)
                    if (saved !== "")
                        form.login = saved
                    form.password = ""
                }
            }

            MyLabel {
                objectName: "loginLabel"
                text: qsTr("Login", "Username")
                font.pointSize: form.fontPointSize
                Layout.preferredWidth: label_metrics.tightBoundingRect.width + form.additionTextItemWidth
            }
            LoginInput {
                id: login_input

                objectName: "loginInput"
                font.pointSize: form.fontPointSize
                KeyNavigation.up: server_choice.box
                KeyNavigation.down: password_input
            }

            Item {
                visible: form.capsLockEnabled
            }
            Text {
                objectName: "capsLockLabel"
                visible: form.capsLockEnabled
                text: qsTr("CapsLock is ON")
                color: Style.colorGroup.redText
                font.pointSize: form.fontPointSize
                Layout.fillWidth: true
            }

            MyLabel {
                id: password_label

                objectName: "passwordLabel"
                text: qsTr("Password")
                font.pointSize: form.fontPointSize
                Layout.preferredWidth: label_metrics.tightBoundingRect.width + form.additionTextItemWidth
            }
            RowLayout {
                id: password_row

                LoginInput {
                    id: password_input

                    objectName: "passwordInput"
                    font.pointSize: form.fontPointSize
                    font.italic: false
                    widthCut: language_box.width + password_row.spacing
                    echoMode: ctx.hideLiterals ? TextInput.NoEcho : TextInput.Password
                    passwordMaskDelay: ctx.showLastLiteral ? ctx.maskDelay : 0
                    KeyNavigation.up: login_input
                    KeyNavigation.down: login_button
                }
                Rectangle {
                    id: language_box

                    objectName: "keyboardLanguageBox"
                    implicitWidth: 42
                    implicitHeight: 42
                    color: "transparent"
                    border.width: 1
                    border.color: palette.dark

                    Text {
                        objectName: "keyboardLanguageText"
                        anchors.centerIn: parent
                        text: form.keyboardLanguage
                        color: palette.windowText
                        font.pointSize: form.fontPointSize
                    }
                }
            }

            Button {
                id: login_button

                objectName: "loginButton"
                text: qsTr("Login", "Authorize")
                font.pointSize: form.fontPointSize
                padding: 5
                enabled: form.canLogin
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.fillHeight: true
                KeyNavigation.up: password_input

                onClicked: form.logIn()

                LoginFocusFrame {
                    target: login_button
                    idleColor: "transparent"
                }
            }
        }

        // Why no login is possible although a server is configured: its
        // certificate was refused.
        Text {
            objectName: "certificateRefusalLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: grid.width
            visible: ctx.bridge.serverCertificateRefusal !== ""
            text: qsTr("The server's certificate was refused: %1").arg(ctx.bridge.serverCertificateRefusal)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Style.colorGroup.redText
            font.pointSize: form.fontPointSize
        }

        // What the login or the load under way is waiting for, from the
        // sent request on.
        Text {
            objectName: "loadingStepText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: form.loadingInProgress
            text: ctx.bridge.loadingStep !== "" ? ctx.bridge.loadingStep : qsTr("Logging in")
            color: palette.windowText
            font.pointSize: form.fontPointSize
        }

        Row {
            objectName: "slowNotice"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: form.rowSpacing
            visible: form.slowNotice

            Text {
                objectName: "slowNoticeText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("The server is answering slowly")
                color: palette.windowText
                font.pointSize: form.fontPointSize
            }
            CommonFitContentButton {
                objectName: "stopLoadingButton"
                text: qsTr("Stop")
                font.pointSize: form.fontPointSize
                onClicked: ctx.bridge.stopLoading()
            }
        }

        Text {
            id: auth_error_label

            objectName: "authErrorLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            // A blank keeps the line's height.
            text: " "
            horizontalAlignment: Text.AlignHCenter
            color: palette.windowText
            font.pointSize: form.fontPointSize
        }
    }

    CommonWarningDialog {
        id: session_notice

        objectName: "sessionNotice"
        title: qsTr("Session disconnected")
        standardButtons: Dialog.Ok
    }

    // A label of the left column, as wide as the widest of them.
    component MyLabel: Text {
        color: palette.windowText
    }
}
