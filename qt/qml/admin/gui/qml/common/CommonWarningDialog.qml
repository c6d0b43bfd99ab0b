// An icon dialog with the warning picture.
import admin.gui

CommonIconDialog {
    iconSource: "qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/Warning.svg"
}
