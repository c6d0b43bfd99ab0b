// Body of Common.InfoDialog (being built).
import QtQuick
import admin.gui

CommonIconDialog {
}
