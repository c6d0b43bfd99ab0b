// The date-time field that a picker opens from: a left double click emits
// `leftMouseClicked()` (single clicks keep their editing meaning), a right
// click opens the text menu, and the window's reset of the selection (Esc)
// takes the focus away from it.
import QtQuick
import admin.gui

CommonDateTimeValidateField {
    id: field

    signal leftMouseClicked()

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: field.leftMouseClicked()
    }

    Connections {
        target: appWindow
        function onResetSelection() {
            if (field.activeFocus)
                field.focus = false
        }
    }

    CommonContextMenuMouseArea {}
}
