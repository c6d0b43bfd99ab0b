// The voice-activation thresholds of a device, or of one abonent that may
// keep thresholds of its own, for `DevicePropertiesComponents.Vox`. A
// device, and the single abonent of a device that keeps exactly one, edit
// the device's thresholds; an abonent of another device shows its device's
// thresholds until "Use channel-wise settings" is on, and its own after.
import QtQuick
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: vox

    // A DeviceObject, or null.
    required property var device
    // An AbonentObject, or null.
    required property var abonent
    readonly property bool canUseAbonentOwnVoxThresholds: !!abonent && (!device || !device.alwaysOneAbonent)
    readonly property bool editEnabled: !(canUseAbonentOwnVoxThresholds && !abonent.useOwnVoxThresholds)
    // The object whose thresholds the fields show and edit.
    readonly property var object: {
        if (canUseAbonentOwnVoxThresholds && abonent.useOwnVoxThresholds)
            return abonent
        if (device)
            return device
        return abonent ? abonent.getParentDeviceObject() : null
    }

    columns: 2

    CommonGridLabel {
        visible: vox.canUseAbonentOwnVoxThresholds
        text: qsTranslate("DevicePropertiesComponents", "Use channel-wise settings")
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonObjectCheckBox {
        objectName: "useOwnVoxThresholds"
        visible: vox.canUseAbonentOwnVoxThresholds
        object: vox.abonent
        propertyName: "useOwnVoxThresholds"
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Activation threshold, dB"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectIntTextField {
        objectName: "signalActivationLevel"
        object: vox.object
        propertyName: "signalActivationLevel"
        from: -100
        to: 12
        enabled: vox.editEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Silence threshold, dB"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectIntTextField {
        objectName: "signalDeactivationLevel"
        object: vox.object
        propertyName: "signalDeactivationLevel"
        from: -100
        to: 12
        enabled: vox.editEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Silence detection timer, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectIntTextField {
        objectName: "signalDeactivationCount"
        object: vox.object
        propertyName: "signalDeactivationCount"
        from: 0
        to: 99999
        enabled: vox.editEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
}
