// Body of Common.IconlessDialog (being built).
import QtQuick
import admin.gui

CommonDimDialog {
}
