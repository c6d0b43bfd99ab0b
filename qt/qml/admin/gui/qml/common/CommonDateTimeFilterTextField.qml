// The date-time field of an interval filter: a left double click opens the
// calendar under it; a day applied there replaces the text, at midnight, and
// `dateApplied()` follows. Closing the calendar otherwise keeps the text.
import QtQuick
import admin.gui

CommonDateTimePickerField {
    id: field

    signal dateApplied()

    onLeftMouseClicked: pickerPopup.open()

    CommonDateTimePickerPopup {
        id: pickerPopup
        y: field.height
        useUserDate: field.text !== "" && field.isValid()
        userDate: Date.fromLocaleString(Qt.locale("en_US"), field.text, "yyyy-MM-dd hh:mm:ss")
        onApplied: date => {
            field.text = date
            field.dateApplied()
        }
    }
}
