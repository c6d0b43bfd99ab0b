// Body of Common.LoadingDialog (being built).
import QtQuick
import admin.gui

CommonIconlessDialog {
}
