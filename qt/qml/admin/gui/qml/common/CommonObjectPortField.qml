// The object text field for a TCP or UDP port, 0 to 65535: it writes a
// whole port into the object as the object text field does, never an empty
// or too large one, and shows the object's port again when the focus leaves
// such a text, so that the field never shows a port the object does not
// hold.
import QtQuick
import admin.gui

CommonObjectTextField {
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

    Connections {
        target: field
        function onActiveFocusChanged() {
            if (!field.activeFocus && !field.acceptableInput)
                field.updateText()
        }
    }
}
