// Asks before a device is disabled. It also closes by itself when someone
// else disables the device meanwhile.
import QtQuick
import admin.gui

CommonDeviceConfirmationDialog {
    id: root

    title: qsTranslate("Common", "Disable device")
    message: qsTranslate("Common", "Please confirm disabling device ID: ") + (root.device ? root.device.id : "")
    action: function () {
        root.device.disableDevice()
    }

    Connections {
        target: root.visible ? root.device : null
        ignoreUnknownSignals: true
        // The device may be gone already: a handler that closed the dialog
        // stays connected until the event loop runs again.
        function onEnabledOnServerChanged() {
            if (root.visible && root.device && !root.device.enabledOnServer)
                root.close()
        }
    }
}
