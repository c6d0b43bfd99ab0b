// Asks before `action` is done to `device`. The user sets `device` and calls
// `open()`; acceptance runs `action()` only while the device is still set and
// valid. The dialog closes by itself once the device is gone (set to null or
// no longer valid), and every close clears `device`.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonConfirmDialog {
    id: root

    property var device: null
    // A function without arguments.
    required property var action

    standardButtons: Dialog.Ok | Dialog.Cancel

    Connections {
        target: root
        function onDeviceChanged() {
            if (!root.device && root.visible)
                root.close()
        }
        function onAccepted() {
            if (root.device && root.device.valid)
                root.action()
        }
        function onClosed() {
            root.device = null
        }
    }

    Connections {
        target: root.visible ? root.device : null
        ignoreUnknownSignals: true
        // The device may be gone already: a handler that closed the dialog
        // stays connected until the event loop runs again.
        function onValidChanged() {
            if (root.visible && root.device && !root.device.valid)
                root.close()
        }
    }
}
