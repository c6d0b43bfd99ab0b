// A calendar in a popup for the date filters: each time it opens the picker
// starts from the present moment, "Apply" hands the picked day at midnight
// ("yyyy-MM-dd 00:00:00") to the owner and closes, "Cancel", Escape or a
// click outside close it without a word.
//
// The owner offers its own date in `useUserDate` and `userDate`; the popup
// keeps them for it but starts from now all the same, as the filters of the
// logging views expect.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Popup {
    id: popup

    property bool useUserDate: false
    property date userDate: new Date()

    signal applied(date: string)

    focus: true
    onAboutToShow: picker.pickedDate = new Date()

    ColumnLayout {
        spacing: Style.defaultMargin

        DateTimePicker {
            id: picker
            objectName: "datePickerPopupPicker"
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            CommonOrvButton {
                objectName: "datePickerPopupApply"
                text: qsTranslate("Common", "Apply")
                onClicked: {
                    popup.applied(picker.pickedDateStr)
                    popup.close()
                }
            }
            CommonOrvButton {
                objectName: "datePickerPopupCancel"
                text: qsTranslate("Common", "Cancel")
                onClicked: popup.close()
            }
        }
    }
}
