// Shows the integer property `propertyName` of `object` and writes the
// user's number into it when editing finishes, corrected into the range
// (the object's property converts the text to its type). A read-only
// field writes nothing. A field with `writesAsTyped` also writes each
// number in range as it is typed while the general setting "Auto apply
// changes" is off, so that the page's Apply follows the text at once.
import QtQuick
import admin.gui

CommonIntTextField {
    id: field

    required property string propertyName
    required property var object
    // False for objects without a `valid` property (rows of a model).
    property bool validCheck: true
    property string textInObject: usable() && object[propertyName] != null ? String(object[propertyName]) : ""
    property bool writesAsTyped: false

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

    // Only a number in its plain form ("12", not "012" or "+12"): the
    // object shows it back as it holds it, which must not rewrite the text
    // while it is typed. With the setting on, every change goes to the
    // server: then only when editing finishes.
    function writeTyped() {
        if (!writesAsTyped || appWindow.generalSettings.autoApplyChanges || !usable() || readOnly)
            return
        const value = Number(text)
        if (text === "" || String(value) !== text || value < Math.min(from, to) || value > Math.max(from, to))
            return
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
        function onTextChanged() { field.writeTyped() }
    }
}
