// A row of a device page's grid: the label on the left half and, filling
// the right half, a combo box of {"number", "string"} entries over
// `propertyName` of `object`.
import QtQuick
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: row

    required property string text
    required property var object
    required property string propertyName
    required property var entries
    property bool editorEnabled: true

    Layout.fillWidth: true

    CommonGridLabel {
        text: row.text
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }
    CommonObjectComboBox {
        objectName: row.propertyName
        object: row.object
        propertyName: row.propertyName
        model: row.entries
        enabled: usable() && row.editorEnabled
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }
}
