// Body of Common.WarningDialog (being built).
import QtQuick
import admin.gui

CommonIconDialog {
}
