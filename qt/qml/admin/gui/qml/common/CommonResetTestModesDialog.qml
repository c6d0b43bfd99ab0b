// Body of Common.ResetTestModesDialog (being built).
import QtQuick
import admin.gui

CommonConfirmDialog {
}
