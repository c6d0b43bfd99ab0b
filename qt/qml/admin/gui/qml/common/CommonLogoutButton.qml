// The logout button of the main window's tab row.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonIconButton {
    icon.source: Icons.logoutIcon
    icon.width: 24
    icon.height: 24
    ToolTip.text: qsTranslate("Common", "Logout")

    onClicked: appWindow.logOut()
}
