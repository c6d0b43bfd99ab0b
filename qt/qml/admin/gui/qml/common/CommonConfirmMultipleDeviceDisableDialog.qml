// Asks before several devices are disabled: the user sets `selectedDevices`
// (device objects) and calls `open()`. Acceptance disables them in list
// order; every close empties the list.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonConfirmDialog {
    id: root

    property var selectedDevices: []

    title: qsTranslate("Common", "Disable devices")
    message: root.selectedDevices.length > 0
             ? qsTranslate("Common", "Please confirm disabling device IDs: %1")
               .arg(root.selectedDevices.map(device => device.id).join(", "))
             : ""
    standardButtons: Dialog.Ok | Dialog.Cancel

    Connections {
        target: root
        function onAccepted() {
            for (const device of root.selectedDevices)
                device.disableDevice()
        }
        function onClosed() {
            root.selectedDevices = []
        }
    }
}
