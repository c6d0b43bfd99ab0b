// Shows the address property `propertyName` of `object` and writes the text
// back into it at once whenever the text is a whole address (the empty text
// included); what is typed on the way to one ("10.0.0.") is never written.
// A value of the object that is no address is shown as it is, not written
// back, and coloured as an error once the field has no focus.
import QtQuick
import admin.gui

CommonIpTextField {
    id: field

    required property string propertyName
    required property var object
    property string textInObject: objectText()

    function hasObject(): bool {
        return !!object && object.valid === true
    }
    function objectText(): string {
        if (!hasObject())
            return ""
        const value = object[propertyName]
        return value == null ? "" : String(value)
    }
    function updateText() {
        showText(textInObject)
    }
    function writeText() {
        if (!hasObject())
            return
        const value = object[propertyName]
        if ((value == null ? "" : String(value)) !== text && isValid())
            object[propertyName] = text
    }

    enabled: hasObject()
    selectByMouse: true

    Component.onCompleted: updateText()

    Connections {
        target: field
        function onObjectChanged() { field.updateText() }
        function onPropertyNameChanged() { field.updateText() }
        function onTextInObjectChanged() { field.updateText() }
        function onTextChanged() { field.writeText() }
    }
}
