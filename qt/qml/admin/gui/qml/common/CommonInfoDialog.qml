// An icon dialog that informs: the information picture and an Ok button.
import QtQuick.Controls
import admin.gui

CommonIconDialog {
    title: qsTranslate("Common", "Information")
    iconSource: "qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/Info.svg"
    standardButtons: Dialog.Ok
}
