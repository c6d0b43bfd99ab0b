// A field for an IPv4 address. Nothing typed is refused or changed (a key
// left out would leave another, valid address in the field: 999.1.1.1 read
// as 99.1.1.1): a text that no typing at its end can make an address (256,
// a letter, a fifth group) shows the error colour at once, a text that
// still can (such as "192.168.") once the focus has left it, and the tool
// tip says what an address is.
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    // Four groups of one to three characters from 0 to 255, a blank
    // standing for a missing digit in any place.
    readonly property var ipRegExp: /^(([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))\.){3}([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))$/
    // The beginnings of an address: up to three whole groups with their
    // dots, then the beginning of a group (one or two characters are the
    // beginning of some group; three must be a whole one).
    readonly property var ipBeginningRegExp: /^(([01 ]?[ 0-9]?[0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))\.){0,3}([ 0-9]{0,2}|[01 ][ 0-9][0-9 ]|2([ 0-4][0-9 ]|5[ 0-5]))$/
    readonly property bool validIp: isValid()

    function isValid(): bool {
        return text === "" || ipRegExp.test(text)
    }
    // Whether typing at the end of the text can still make an address.
    function canBecomeAddress(): bool {
        return ipBeginningRegExp.test(text)
    }
    // Gaining the focus changes nothing: the error colour stays until the
    // text changes.
    function validate(): bool {
        const valid = isValid()
        if (valid || (field.activeFocus && canBecomeAddress()))
            bgColor = Qt.binding(() => field.palette.base)
        else
            bgColor = Qt.binding(() => Style.errorTextBkgColor)
        return valid
    }

    inputRule: qsTranslate("Common", "An IPv4 address: four numbers from 0 to 255 separated by dots (192.168.0.1), or nothing")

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
