// A field for a date and time, "YYYY-MM-DD HH:MM:SS": anything can be typed
// and edited freely, and the field shows the error colour as soon as its
// text is neither empty nor a date-time, whether or not it has the focus;
// its tool tip says what it takes.
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    // A date from 1900-01-01 to 2099-12-31 ("-" or "/" between its parts;
    // 29 February only in the years divisible by 4 but 1900; the 31st in
    // every month but February), a blank or "/", and a time whose hour may
    // have one digit.
    readonly property var dtRegExp: /^(?:(?:19|20)\d\d[-\/](?:(?:0[13-9]|1[0-2])[-\/](?:0[1-9]|[12]\d|3[01])|02[-\/](?:0[1-9]|1\d|2[0-8]))|(?:19(?:0[48]|[2468][048]|[13579][26])|20(?:[02468][048]|[13579][26]))[-\/]02[-\/]29)[ \/](?:[01]?\d|2[0-3]):[0-5]\d:[0-5]\d$/
    readonly property bool validDateTime: isValid()

    function isValid(): bool {
        return text === "" || dtRegExp.test(text)
    }
    // Shows the error colour for a text that is not valid; the colours stay
    // bound, so a change of the colour scheme repaints the field.
    function validate(): bool {
        const valid = isValid()
        if (valid)
            bgColor = Qt.binding(() => field.palette.base)
        else
            bgColor = Qt.binding(() => Style.errorTextBkgColor)
        return valid
    }

    placeholderText: qsTranslate("Common", "YYYY-MM-DD HH:MM:SS")
    inputRule: qsTranslate("Common", "A date and time from 1900 to 2099 as YYYY-MM-DD HH:MM:SS, or nothing")

    Component.onCompleted: validate()

    Connections {
        target: field
        function onTextChanged() { field.validate() }
        function onActiveFocusChanged() {
            if (!field.activeFocus)
                field.validate()
        }
    }
}
