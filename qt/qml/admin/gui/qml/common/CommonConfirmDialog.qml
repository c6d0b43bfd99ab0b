// An icon dialog with the question picture, for what the user confirms or
// declines.
import admin.gui

CommonIconDialog {
    iconSource: "qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/Question.svg"
}
