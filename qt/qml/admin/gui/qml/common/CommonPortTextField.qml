// A field for a TCP or UDP port, 0 to 65535, and `integer` the number the
// text begins with (0 for none). Nothing typed is refused or changed (a key
// left out would leave another port in the field: "ab12" read as 12): a
// text that is no port and cannot become one by typing on (a letter, a
// sixth digit, 65536) shows the error colour, `validPort` is false, and the
// tool tip says what a port is.
import QtQuick
import QtQuick.Controls
import admin.gui

TextField {
    id: field

    // The number of the leading digits; 0 when the text begins with none.
    property int integer: {
        const digits = /^[0-9]+/.exec(text)
        return digits ? parseInt(digits[0], 10) : 0
    }
    // Empty (no port: `integer` 0) or a port.
    readonly property bool validPort: text === "" || (/^[0-9]{1,5}$/.test(text) && Number(text) <= 65535)
    readonly property string inputRule: qsTranslate("Common", "A port: a whole number from 0 to 65535")

    inputMethodHints: Qt.ImhDigitsOnly

    ToolTip.text: inputRule
    ToolTip.visible: hovered || (activeFocus && !validPort)
    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval

    background: Rectangle {
        radius: 2
        color: field.validPort ? field.palette.base : Style.errorTextBkgColor
        border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
    }
}
