// A multi-line text property `propertyName` of `object` in a scrolling text
// area: every change the user makes goes into the object at once, whatever
// the general setting "Auto apply changes" says (what the object does with
// it is its own business). Without an object the area keeps the text it
// shows and is disabled; with `validCheck`, an object that is no longer
// valid counts as none and takes nothing.
import QtQuick
import QtQuick.Controls
import admin.gui

Rectangle {
    id: area

    required property string propertyName
    required property var object
    // A non-empty text is shown on the error background (an error message).
    property bool checkError: false
    // False for objects without a `valid` property (rows of a model).
    property bool validCheck: true
    property bool readOnly: false
    property string textInObject: hasObject() && object[propertyName] != null ? String(object[propertyName]) : ""

    // Each change of the text shown, once the object has it: a host over a
    // plain script object, whose members notify nothing, follows the text
    // through it.
    signal shownTextChanged()

    function hasObject(): bool {
        return !!object && (!validCheck || object.valid === true)
    }
    // The text comes straight from the object, also from one that counts as
    // none; the write that the change of the text sets off then finds the
    // two equal.
    function updateText() {
        if (!object || input.text === textInObject)
            return
        const value = object[propertyName]
        input.text = value != null ? String(value) : ""
    }
    function applyText() {
        if (hasObject() && object[propertyName] !== input.text)
            object[propertyName] = input.text
    }

    ScrollView {
        id: scroll

        objectName: "objectTextAreaScroll"
        anchors.fill: parent
        clip: true
        ScrollBar.vertical.policy: input.contentHeight > area.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

        TextArea {
            id: input

            objectName: "objectTextAreaInput"
            font.pixelSize: Style.tableTextPixelSize
            selectByMouse: true
            readOnly: area.readOnly
            enabled: area.hasObject()
            background: Rectangle {
                color: area.checkError && input.text !== "" ? Style.errorTextBkgColor : input.palette.light
            }

            onTextChanged: {
                area.applyText()
                area.shownTextChanged()
            }
            Component.onCompleted: area.updateText()
        }
    }

    Connections {
        target: area
        function onObjectChanged() { area.updateText() }
        function onPropertyNameChanged() { area.updateText() }
        function onTextInObjectChanged() { area.updateText() }
    }
}
