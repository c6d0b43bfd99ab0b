// A row of a device page's grid: the label on the left half and, on the
// right, a check box over `propertyName` of `object`, followed by a "Reset"
// button when the row names a reset operation of the object.
import QtQuick
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: row

    required property string text
    required property var object
    required property string propertyName
    // A condition of the page on top of the object being there (and valid).
    property bool editorEnabled: true
    // False for objects without a `valid` property: the box then follows
    // `editorEnabled` alone.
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

        CommonObjectCheckBox {
            objectName: row.propertyName
            object: row.object
            propertyName: row.propertyName
            enabled: row.editorEnabled && (!row.validCheck || (!!row.object && row.object.valid === true))
        }
        DeviceSpecificResetButton {
            visible: row.resetOperation !== ""
            object: row.object
            operation: row.resetOperation
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
