// The object text field for a TCP or UDP port, 0 to 65535: it writes a
// whole port into the object as the object text field does, never an empty
// or too large one, and shows the object's port again when the focus leaves
// such a text, so that the field never shows a port the object does not
// hold. What is typed is never refused or changed while the field has the
// focus (a key left out would leave another port in it): a text that is no
// port shows the error colour and the tool tip says what a port is.
import QtQuick
import admin.gui

CommonObjectTextField {
    id: field

    // The number of the leading digits; 0 when the text begins with none.
    property int integer: {
        const digits = /^[0-9]+/.exec(text)
        return digits ? parseInt(digits[0], 10) : 0
    }
    // Empty (on its way to a port, never written) or a port.
    readonly property bool validPort: text === "" || isPort(text)

    function isPort(value: string): bool {
        return /^[0-9]{1,5}$/.test(value) && Number(value) <= 65535
    }

    acceptsText: function(value) { return field.isPort(value) }
    inputRule: qsTranslate("Common", "A port: a whole number from 0 to 65535")
    bgColor: validPort ? palette.base : Style.errorTextBkgColor

    Connections {
        target: field
        function onActiveFocusChanged() {
            if (!field.activeFocus && !field.isPort(field.text))
                field.updateText()
        }
    }
}
