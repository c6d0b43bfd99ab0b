// A combo box of the device forms. With its list closed, Return or Enter
// goes to the form as from the form's text fields (`submitted`), instead of
// opening the list; with the list open it picks the entry as ever.
import QtQuick
import QtQuick.Controls

ComboBox {
    id: box

    signal submitted()

    function answerKey(event: KeyEvent) {
        if (box.popup.visible) {
            event.accepted = false
            return
        }
        box.submitted()
    }

    Keys.onReturnPressed: event => box.answerKey(event)
    Keys.onEnterPressed: event => box.answerKey(event)
}
