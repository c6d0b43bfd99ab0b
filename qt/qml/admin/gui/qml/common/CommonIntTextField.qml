// A text field for an integer from `from` to `to`: while typing, the
// validator refuses what can never come into range; when editing finishes
// (Return, Enter, or the field losing active focus) an empty text becomes
// `from` and a number out of range its nearest bound.
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    property int from: 1
    property int to: 999999
    // The number the text begins with (an optional sign and digits), 0 when
    // it begins with none.
    property int integer: {
        const value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }

    // The text corrected into the range: `from` for a text without digits.
    function clampedText(): string {
        const value = parseInt(text, 10)
        if (isNaN(value))
            return String(from)
        if (value > to)
            return String(to)
        if (value < from)
            return String(from)
        return text
    }

    function recalculateText() {
        const clamped = clampedText()
        if (text !== clamped)
            text = clamped
    }

    validator: IntValidator {
        bottom: Math.min(field.from, field.to)
        top: Math.max(field.from, field.to)
    }

    // The text field itself finishes editing only on a text its validator
    // accepts; the correction must also run for an empty or out-of-range
    // text. The key goes on to the field.
    Keys.onReturnPressed: (event) => {
        field.editingFinished()
        event.accepted = false
    }
    Keys.onEnterPressed: (event) => {
        field.editingFinished()
        event.accepted = false
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            editingFinished()
    }
    onEditingFinished: recalculateText()

    CommonContextMenuMouseArea {}
}
