// An icon dialog with the question picture.
import admin.gui

CommonIconDialog {
    iconSource: "qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/Question.svg"
}
