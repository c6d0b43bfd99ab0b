// A vertical spin box over a decimal number with a fixed count of decimals:
// the spin box's integer `value` counts steps of 10^-decimals, so one step of
// the buttons is one whole unit and the number reads -80.0 to 12.0.
import QtQuick
import admin.gui

CommonVerticalSpinBox {
    id: box

    property int decimals: 1
    readonly property int decimalFactor: Math.pow(10, decimals)
    property real realValue: value / decimalFactor
    // The text in the box as typed so far: `displayText` follows only
    // `value`, and changes with the text only when the text is taken over.
    readonly property string typedText: {
        const input = contentItem as TextInput
        return input ? input.text : displayText
    }

    // Both ways between a decimal and the integer steps go to the nearest
    // step: 2.3 * 10 is 22.999..., which must be step 23, not 22.
    function decimalToInt(decimal: real): int {
        return Math.round(decimal * decimalFactor)
    }
    // The value of the text as typed so far, in the current locale; throws
    // for a text that is no number in it.
    function realValueFromText(): real {
        return valueFromText(typedText, Qt.locale()) / decimalFactor
    }

    from: decimalToInt(-80)
    to: decimalToInt(12)
    stepSize: decimalFactor
    editable: true

    validator: DoubleValidator {
        bottom: Math.min(box.from, box.to)
        top: Math.max(box.from, box.to)
        decimals: box.decimals
        notation: DoubleValidator.StandardNotation
    }
    textFromValue: (value, locale) => Number(value / box.decimalFactor).toLocaleString(locale, "f", box.decimals)
    valueFromText: (text, locale) => Math.round(Number.fromLocaleString(locale, text) * box.decimalFactor)
}
