// The dialog of the device-with-abonents page that creates an abonent of its
// device: the abonent creation form under the heading "Create abonent".
// While the form holds an ID or a title it closes only by its own buttons,
// so that a stray press outside or Escape does not lose what was typed.
// Apply first tells the page the full id the new abonent will have (the
// device's id, a point and the entered ID), so that the page can select its
// row once the server's notification adds it, then asks the data manager to
// create it; Apply and Cancel both clear the form and close.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

CommonIconlessDialog {
    id: dialog

    // The DeviceObject the abonent is created for.
    required property var device
    required property var dataManager

    // The full id of the abonent about to be created.
    signal creationRequested(string abonentFullId)

    width: 250
    height: 150
    closePolicy: form.modified ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function create() {
        const device = dialog.device
        if (device && device.valid) {
            const entered = form.abonentId
            dialog.creationRequested(entered !== "" ? device.id + "." + entered : device.id)
            dialog.dataManager.createAbonent(device.id, entered, form.title, form.dect_ctrl_type)
        }
        dialog.finish()
    }
    function finish() {
        form.clear()
        dialog.close()
    }

    ColumnLayout {
        anchors.fill: parent

        Label {
            objectName: "createAbonentLabel"
            text: qsTranslate("DeviceAndMultipleAbonentsArea", "Create abonent")
            Layout.alignment: Qt.AlignHCenter
        }
        AbonentCreateArea {
            id: form
            objectName: "abonentCreateArea"
            device: dialog.device
            Layout.fillWidth: true
            Layout.fillHeight: true

            onApplyPressed: dialog.create()
            onCancelPressed: dialog.finish()
        }
    }
}
