// Body of Common.ConfirmMultipleDeviceDisableDialog (being built).
import QtQuick
import admin.gui

CommonConfirmDialog {
}
