// Body of Common.ToolBarButton (being built).
import QtQuick
import admin.gui

CommonIconButton {
}
