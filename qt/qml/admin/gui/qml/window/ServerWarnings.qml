// The main window's answers to the server side, read from the root-context
// bridge `_qml_bridge`: a warning when a redundant server becomes
// unavailable or when the current server changes unasked (the two warnings
// queue, so one never covers the other), and the password change dialog,
// opened on the user's request or when the server reports at login that
// the password has expired. The window fills it over its content and asks
// it for `changePassword` and `startWaitCurrentServerChanged`; it closes
// the detached remote panel windows when asked through
// `closeRemotePanelWindowsRequested()`.
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // How long after the user has set a server's redundancy state a change
    // of the current server counts as planned, in milliseconds.
    property int plannedServerChangeWait: 10000
    // A change of the current server is expected now.
    readonly property alias waitingForServerChange: wait_current_server_changed_timer.running

    // The detached remote panel windows are to be closed: a server has
    // become unavailable.
    signal closeRemotePanelWindowsRequested()

    // The user has asked for a server's redundancy state: the next change of
    // the current server within the wait is expected and warns nobody.
    function startWaitCurrentServerChanged() {
        wait_current_server_changed_timer.restart()
    }

    // Opens `dialog`, or, while its counterpart is open, once that one has
    // closed.
    function openServerWarningDialog(dialog: ServerWarningDialog) {
        if (dialog.anotherDialog.isOpened)
            dialog.anotherDialog.openAnotherDialogLater = true
        else
            dialog.open()
    }

    // Opens the password dialog for `usr_login` under the server's password
    // policy as the bridge last received it.
    function changePassword(usr_login: string, title: string) {
        // qmllint disable unqualified
        const policy = _qml_bridge.passwordPolicyConfig
        // qmllint enable unqualified
        pasword_change_dialog.passwordPolicyShowLastLiteral = policy["ShowLastLiteral"] === true
        pasword_change_dialog.passwordPolicyHideLiterals = policy["HideLiterals"] === true
        pasword_change_dialog.changePassword(usr_login, title)
    }

    // A warning with Ok that, once closed, opens its counterpart when that
    // one has waited for it.
    component ServerWarningDialog: CommonWarningDialog {
        id: warning

        property int serverRole: 0
        readonly property bool isOpened: warning.visible
        property bool openAnotherDialogLater: false
        required property ServerWarningDialog anotherDialog

        standardButtons: Dialog.Ok

        Connections {
            target: warning
            function onClosed() {
                const later = warning.openAnotherDialogLater
                warning.openAnotherDialogLater = false
                if (later)
                    warning.anotherDialog.open()
            }
        }
    }

    Timer {
        id: wait_current_server_changed_timer

        interval: root.plannedServerChangeWait
        repeat: false
    }

    ServerWarningDialog {
        id: server_unavailable_dialog

        objectName: "serverUnavailableDialog"
        anotherDialog: current_server_changed_dialog
        message: qsTranslate("Main", "Server %1 is unavailable!")
                 .arg(OrvCommonUi.EnumConvert.serverRoleToStr(server_unavailable_dialog.serverRole, Qt.uiLanguage))
    }

    ServerWarningDialog {
        id: current_server_changed_dialog

        objectName: "currentServerChangedDialog"
        anotherDialog: server_unavailable_dialog
        message: qsTranslate("Main", "Unplanned transition %1-%2!")
                 .arg(OrvCommonUi.EnumConvert.serverRoleToStr(
                          current_server_changed_dialog.serverRole === OrvCommonUi.Enums.ServerRedundancyRole.A
                          ? OrvCommonUi.Enums.ServerRedundancyRole.B : OrvCommonUi.Enums.ServerRedundancyRole.A, Qt.uiLanguage))
                 .arg(OrvCommonUi.EnumConvert.serverRoleToStr(current_server_changed_dialog.serverRole, Qt.uiLanguage))
    }

    OrvCommonUi.LoginPasswordDialogWindow {
        id: pasword_change_dialog

        objectName: "passwordChangeDialog"
        popupBackgroundColor: Style.pageBackgroundColor
        popupBorderColor: Style.pageBorderColor
        textColor: Style.palette.text
        commonButtonColor: Style.palette.button

        onSendNewPasswordToServer: (login, new_pass, old_pass) => {
            // qmllint disable unqualified
            _qml_bridge.sendPasswordToServer(login, new_pass, old_pass)
            // qmllint enable unqualified
        }
    }

    Connections {
        // qmllint disable unqualified
        target: _qml_bridge
        // qmllint enable unqualified

        function onServerWentIntoInactiveState(role: int) {
            server_unavailable_dialog.serverRole = role
            root.closeRemotePanelWindowsRequested()
            root.openServerWarningDialog(server_unavailable_dialog)
        }
        // Unasked and with a configuration loaded it warns; a change while
        // the wait runs was asked for and ends the wait.
        function onCurrentServerChanged(role: int) {
            // qmllint disable unqualified
            const loaded = _qml_bridge.dataLoaded
            // qmllint enable unqualified
            if (!wait_current_server_changed_timer.running && loaded) {
                current_server_changed_dialog.serverRole = role
                root.openServerWarningDialog(current_server_changed_dialog)
            } else {
                wait_current_server_changed_timer.stop()
            }
        }
        function onPasswordExpired(usr_login: string) {
            root.changePassword(usr_login, qsTranslate("Main", "Your password is expired! Please enter a new password!"))
        }
        function onChangePassRequestCompleted() {
            pasword_change_dialog.closeDialog()
        }
        // The dialog stays open on a failure and always shows a line: the
        // server's detail, else the failure's title, else a text of its own.
        function onChangePassExceptReturned(detail: string, title: string) {
            pasword_change_dialog.showError(detail !== "" ? detail
                                                          : title !== "" ? title
                                                                         : qsTranslate("Main", "The password was not changed"))
        }
    }
}
