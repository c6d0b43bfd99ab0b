// Body of Common.ApplyUnsavedDialog (being built).
import QtQuick
import admin.gui

CommonWarningDialog {
}
