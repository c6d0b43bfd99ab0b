// The label of a row of a property grid (in a GridLayout).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Label {
    Layout.fillWidth: true
    Layout.minimumHeight: Style.defaultControlHeight
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
}
