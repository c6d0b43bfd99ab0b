// A field for a TCP or UDP port, 0 to 65535: only digits, at most five, and
// `integer` is the number the text begins with (0 for none).
import QtQuick
import QtQuick.Controls

TextField {
    id: field

    // The number of the leading digits; 0 when the text begins with none.
    property int integer: {
        const digits = /^[0-9]+/.exec(text)
        return digits ? parseInt(digits[0], 10) : 0
    }

    validator: IntValidator {
        bottom: 0
        top: 65535
    }
    inputMethodHints: Qt.ImhDigitsOnly

    background: Rectangle {
        radius: 2
        color: field.palette.base
        border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
    }
}
