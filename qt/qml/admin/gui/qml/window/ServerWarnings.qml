// The main window's server warnings and password change.
import QtQuick

Item {
    signal closeRemotePanelWindowsRequested()

    function changePassword(usr_login: string, title: string) {}
    function startWaitCurrentServerChanged() {}
}
