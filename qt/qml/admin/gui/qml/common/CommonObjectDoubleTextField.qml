// Shows the decimal property `propertyName` of `object` with `decimals`
// decimals in the current locale's form (12,50 in Russian) and writes the
// user's number into it when editing finishes: corrected into the range,
// as a text with a point, and only when it differs from the object's value
// by more than the shown decimals can tell. A field the user has not
// changed writes nothing: a value shown rounded or lying outside the range
// stays as it is when the focus only passes through. With
// `refuseOutOfRange` the field corrects nothing: every key typed stays, and
// a text that is no number of the range (with at most `decimals` decimals)
// is refused: red, the range in the tool tip, nothing written.
import QtQuick
import QtQuick.Controls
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
    property bool refuseOutOfRange: false
    property bool valueEnabled: !!object && (!validCheck || object.valid === true)
    // The empty string also stands for an aggregate of objects that hold
    // different values.
    property var valueInObject: valueEnabled && object[propertyName] != null ? object[propertyName] : ""
    // True from the user's change of the text until the field shows the
    // object's value again.
    property bool userEdited: false
    // The typed text is refused (only with `refuseOutOfRange`).
    readonly property bool refused: refuseOutOfRange && userEdited && !inRange(text)

    // Whether `value` is a number of the range with at most `decimals`
    // decimals in the current locale's form.
    function inRange(value: string): bool {
        const point = value.indexOf(Qt.locale().decimalPoint)
        if (value === "" || (point >= 0 && value.length - point - 1 > decimals))
            return false
        let number = NaN
        try {
            number = Number.fromLocaleString(Qt.locale(), value)
        } catch (error) {
            return false
        }
        return number >= Math.min(from, to) && number <= Math.max(from, to)
    }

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
        if (refused)
            return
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
    // A validator refuses keys, which changes what was typed.
    validator: refuseOutOfRange ? null : range_validator
    errorState: refused
    ToolTip.text: qsTranslate("Common", "A number from %1 to %2")
        .arg(Math.min(from, to).toLocaleString(Qt.locale(), "f", decimals))
        .arg(Math.max(from, to).toLocaleString(Qt.locale(), "f", decimals))
    ToolTip.visible: refused && (hovered || activeFocus)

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

    DoubleValidator {
        id: range_validator
        bottom: Math.min(field.from, field.to)
        top: Math.max(field.from, field.to)
        decimals: field.decimals
        notation: DoubleValidator.StandardNotation
    }

    CommonContextMenuMouseArea {}
}
