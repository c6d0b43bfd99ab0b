// Body of Common.ConfirmDialog (being built).
import QtQuick
import admin.gui

CommonIconDialog {
}
