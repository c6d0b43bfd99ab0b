// Body of Common.IconDialog (being built).
import QtQuick
import admin.gui

CommonDimDialog {
}
