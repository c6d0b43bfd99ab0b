// A text field over a property of a SIP proxy abonent with the object's
// answer to the typed text under it: a wrong value shows the answer in red
// and gives the field its error border; an empty answer shows nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: checked_field

    required property var object
    required property string propertyName
    // The field's objectName; its answer is "<fieldName>Error".
    required property string fieldName
    property string placeholder: ""
    // The object's check of a text: empty for a valid or empty value.
    required property var validate
    // qmllint disable
    readonly property string error: checked_field.object ? checked_field.validate(field.text) : ""
    // qmllint enable

    spacing: 0
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: 0

    CommonObjectTextField {
        id: field
        objectName: checked_field.fieldName
        object: checked_field.object
        propertyName: checked_field.propertyName
        placeholderText: checked_field.placeholder
        errorState: checked_field.error !== ""
        Layout.fillWidth: true
    }
    Label {
        objectName: checked_field.fieldName + "Error"
        text: checked_field.error
        color: Style.redText
        wrapMode: Text.Wrap
        visible: text !== ""
        Layout.fillWidth: true
    }
}
