// Body of Common.ConfirmDeviceDisableDialog (being built).
import QtQuick
import admin.gui

CommonDeviceConfirmationDialog {
}
