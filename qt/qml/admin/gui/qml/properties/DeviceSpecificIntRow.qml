// A row of a device page's grid: the label on the left half and, filling
// the right half, an integer field over `propertyName` of `object` that
// corrects the number into `from` to `to` when editing finishes; a "Reset"
// button follows when the row names a reset operation of the object.
import QtQuick
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: row

    required property string text
    required property var object
    required property string propertyName
    property int from: 0
    property int to: 999999
    property bool editorEnabled: true
    property bool validCheck: true
    property string resetOperation: ""

    Layout.fillWidth: true

    CommonGridLabel {
        text: row.text
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0

        CommonObjectIntTextField {
            objectName: row.propertyName
            object: row.object
            propertyName: row.propertyName
            from: row.from
            to: row.to
            validCheck: row.validCheck
            enabled: usable() && row.editorEnabled
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }
        DeviceSpecificResetButton {
            visible: row.resetOperation !== ""
            object: row.object
            operation: row.resetOperation
        }
    }
}
