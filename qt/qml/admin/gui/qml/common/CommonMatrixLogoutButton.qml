// The square logout button of the operator matrix.
import QtQuick
import admin.gui

ManagerMatrixButton {
    implicitWidth: Style.managerMatrixButtonsHeight
    implicitHeight: Style.managerMatrixButtonsHeight
    icon.source: Icons.matrixLogoutIcon
    icon.width: 36
    icon.height: 36
    icon.color: Style.managerMatrixButtonsIconColor

    onClicked: appWindow.logOut()
}
