// Shows the integer property `propertyName` of `object` and writes the
// user's number into it when editing finishes, corrected into the range
// (the object's property converts the text to its type). A read-only
// field writes nothing.
import QtQuick
import admin.gui

CommonIntTextField {
    id: field

    required property string propertyName
    required property var object
    // False for objects without a `valid` property (rows of a model).
    property bool validCheck: true
    property string textInObject: usable() && object[propertyName] != null ? String(object[propertyName]) : ""

    function usable(): bool {
        return !!object && (!validCheck || object.valid === true)
    }
    function updateText() {
        showText(textInObject)
    }
    function recalculateText() {
        // A read-only field shows the object's number as it is: the focus
        // passing through must not correct it into the range.
        if (!usable() || readOnly)
            return
        // An aggregate of objects that hold different numbers holds the
        // empty string: an empty field then means the user entered nothing,
        // and leaving it must not give all of them `from`.
        if (text === "" && object[propertyName] === "")
            return
        const clamped = clampedText()
        if (text !== clamped)
            text = clamped
        if (text !== textInObject)
            object[propertyName] = text
    }

    enabled: usable()
    wrapMode: TextInput.WordWrap
    selectByMouse: true

    Component.onCompleted: updateText()

    Connections {
        target: field
        function onTextInObjectChanged() { field.updateText() }
        function onObjectChanged() { field.updateText() }
        function onPropertyNameChanged() { field.updateText() }
    }
}
