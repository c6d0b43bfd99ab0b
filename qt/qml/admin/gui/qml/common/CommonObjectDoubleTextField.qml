// Shows the decimal property `propertyName` of `object` with `decimals`
// decimals in the current locale's form (12,50 in Russian) and writes the
// user's number into it when editing finishes: corrected into the range,
// as a text with a point, and only when it differs from the object's value
// by more than the shown decimals can tell. A field the user has not
// changed writes nothing: a value shown rounded or lying outside the range
// stays as it is when the focus only passes through.
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    required property string propertyName
    required property var object
    // False for objects without a `valid` property (rows of a model).
    property bool validCheck: true
    property real from: 0
    property real to: 999999
    property int decimals: 2
    property bool valueEnabled: !!object && (!validCheck || object.valid === true)
    // The empty string also stands for an aggregate of objects that hold
    // different values.
    property var valueInObject: valueEnabled && object[propertyName] != null ? object[propertyName] : ""
    // True from the user's change of the text until the field shows the
    // object's value again.
    property bool userEdited: false

    function updateText() {
        userEdited = false
        showText(valueInObject === "" ? ""
                                      : parseFloat(valueInObject).toLocaleString(Qt.locale(), "f", decimals))
    }
    function recalculateText() {
        if (!valueEnabled)
            return
        // Shown again whole: the validator's own correction may have
        // reformatted the text.
        if (!userEdited) {
            updateText()
            return
        }
        const stored = object[propertyName]
        // Nothing entered over different values: leaving the field must not
        // give all of them 0.
        if (text === "" && stored === "")
            return
        let number = 0.0
        if (text !== "") {
            try {
                number = Number.fromLocaleString(Qt.locale(), text)
            } catch (error) {
                // A text on its way to a number (a lone minus): the object
                // keeps its value.
                return
            }
        }
        if (number > to)
            number = to
        else if (number < from)
            number = from
        if (stored === "" || !(Math.abs(parseFloat(stored) - number) <= 1 / Math.pow(10, decimals + 1)))
            object[propertyName] = number.toFixed(decimals)
        updateText()
    }

    enabled: valueEnabled
    wrapMode: TextInput.WordWrap
    selectByMouse: true
    validator: DoubleValidator {
        bottom: Math.min(field.from, field.to)
        top: Math.max(field.from, field.to)
        decimals: field.decimals
        notation: DoubleValidator.StandardNotation
    }

    Keys.onReturnPressed: (event) => {
        field.editingFinished()
        event.accepted = false
    }
    Keys.onEnterPressed: (event) => {
        field.editingFinished()
        event.accepted = false
    }
    onFocusChanged: {
        if (!focus)
            editingFinished()
    }
    onTextEdited: userEdited = true
    onEditingFinished: recalculateText()
    Component.onCompleted: updateText()

    Connections {
        target: field
        function onObjectChanged() { field.updateText() }
        function onPropertyNameChanged() { field.updateText() }
        function onValueInObjectChanged() { field.updateText() }
    }

    CommonContextMenuMouseArea {}
}
