// A value field of a custom-attribute grid, filling its cell: equal
// preferred widths and no minimum keep the grid's two columns equal
// whatever the texts.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonObjectTextField {
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: 0
}
