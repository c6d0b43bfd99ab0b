// Shows the text property `propertyName` of `object` and writes the user's
// text back into it: at every keystroke while the general setting "Auto
// apply changes" is off (the hosting page shows the object as modified at
// once), only when editing finishes while it is on (the page then sends
// every change to the server, so not one request per keystroke).
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    required property string propertyName
    required property var object
    // False for objects without a `valid` property (rows of a model).
    property bool validCheck: true
    // Whether each keystroke is written (automatic application off); else
    // the text is written once editing finishes.
    readonly property bool writesEachKeystroke: !appWindow.generalSettings.autoApplyChanges
    property string textInObject: hasObject() && object[propertyName] != null ? String(object[propertyName]) : ""
    // Whether a text may be written: a field over a number refuses a text
    // that its property's type cannot hold.
    property var acceptsText: function(value) { return true }
    // The property may be empty although the validator wants at least one
    // character: clearing the field writes the empty text.
    property bool emptyAllowed: false

    function hasObject(): bool {
        return !!object && (!validCheck || object.valid === true)
    }
    function updateText() {
        showText(textInObject)
    }
    // A text that a derived field's validator does not accept (an empty or
    // too large port) is never written: the object's property would refuse
    // it, or keep a value the field does not show.
    function applyChanges() {
        // qmllint disable
        if (hasObject() && (acceptableInput || (emptyAllowed && text === "")) && acceptsText(text) && text !== textInObject)
        // qmllint enable
            object[propertyName] = text
    }
    // A value of the object that the field cannot show whole is not written
    // back as the part it shows, unless the user has changed that part.
    function applyEdit() {
        if (text !== acceptedText(textInObject))
            applyChanges()
    }

    enabled: hasObject()
    wrapMode: TextInput.WordWrap
    selectByMouse: true

    // `oldText` follows the text only when the byte limit lets it: a refused
    // keystroke is never written.
    onOldTextChanged: {
        if (writesEachKeystroke)
            applyEdit()
    }
    onEditingFinished: {
        if (!writesEachKeystroke)
            applyEdit()
    }
    Component.onCompleted: updateText()

    Connections {
        target: field
        function onObjectChanged() { field.updateText() }
        function onPropertyNameChanged() { field.updateText() }
        function onTextInObjectChanged() { field.updateText() }
    }

    CommonContextMenuMouseArea {}
}
