// Enables or disables `device`: "Disable" while the server has it enabled,
// else "Enable". Enabling is sent at once; disabling is asked first.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: root

    // A device object (`valid`, `enabledOnServer`, `enableDevice()`,
    // `disableDevice()`).
    required property var device

    // `valid` too: a removed device says nothing of its server state.
    text: root.device && root.device.valid && root.device.enabledOnServer ? qsTranslate("Common", "Disable")
                                                                           : qsTranslate("Common", "Enable")

    CommonConfirmDeviceDisableDialog {
        id: disableDialog
    }

    Connections {
        target: root
        function onPressed() {
            if (!root.device || !root.device.valid)
                return
            if (root.device.enabledOnServer) {
                disableDialog.device = root.device
                disableDialog.open()
            } else {
                root.device.enableDevice()
            }
        }
    }
}
