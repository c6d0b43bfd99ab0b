// A field for an IPv4 address: keystrokes after which the text could no
// longer become an address are refused, a text that still could (such as
// "192.168.") stays, and the field shows the error colour for a text that
// is not an address once the focus has left it.
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    // Four groups of one to three characters from 0 to 255, a blank
    // standing for a missing digit in any place.
    readonly property var ipRegExp: /^(([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))\.){3}([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))$/
    readonly property bool validIp: isValid()

    function isValid(): bool {
        return text === "" || ipRegExp.test(text)
    }
    // Gaining the focus changes nothing: the error colour stays until the
    // text changes.
    function validate(): bool {
        const valid = isValid()
        if (valid || field.activeFocus)
            bgColor = Qt.binding(() => field.palette.base)
        else
            bgColor = Qt.binding(() => Style.errorTextBkgColor)
        return valid
    }

    validator: RegularExpressionValidator {
        regularExpression: field.ipRegExp
    }

    Component.onCompleted: validate()

    Connections {
        target: field
        function onTextChanged() { field.validate() }
        function onActiveFocusChanged() {
            if (!field.activeFocus)
                field.validate()
        }
    }

    CommonContextMenuMouseArea {}
}
