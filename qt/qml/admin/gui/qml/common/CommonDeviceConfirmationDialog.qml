// Body of Common.DeviceConfirmationDialog (being built).
import QtQuick
import admin.gui

CommonConfirmDialog {
}
