// An icon button of a tool bar: the picture in its own colours while
// enabled, tinted in the dark palette colour while disabled.
import QtQuick
import admin.gui

CommonIconButton {
    implicitWidth: 40
    implicitHeight: 40
    icon.width: 42
    icon.height: 42
    icon.color: enabled ? "transparent" : palette.dark
}
