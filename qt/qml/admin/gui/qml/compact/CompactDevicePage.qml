// The compact area's device page: a device box with Apply and Reset, and the
// properties of the chosen device (with its single abonent for a device
// that always has exactly one). Apply sends the device together with its
// modified abonents; Reset drops the edits of the device and of that
// abonent. The page starts on the remembered device and remembers the
// device shown when it goes.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: page

    required property var tree
    required property var dataManager
    required property CompactMainAreaSettings settings

    // The chosen DeviceObject, or null.
    readonly property var device: device_box.entryPtr ? page.dataManager.getObject(device_box.entryPtr) : null
    // The device's one abonent where it always has exactly one, else null.
    readonly property var abonent: page.device && page.device.alwaysOneAbonent === true
                                   ? page.device.getAbonentObject() : null
    readonly property bool modified: page.isModified(page.device) || page.isModified(page.abonent)

    function isModified(object: var): bool {
        return !!object && object.modified === true
    }
    function apply() {
        if (page.device)
            page.device.applyDeviceAndAbonentsChanges()
    }
    function reset() {
        if (page.isModified(page.device))
            page.device.resetChanges()
        if (page.isModified(page.abonent))
            page.abonent.resetChanges()
    }

    Component.onCompleted: {
        device_box.restore(page.settings.currentDeviceId)
    }
    Component.onDestruction: {
        if (device_box.chosenId !== "")
            page.settings.currentDeviceId = device_box.chosenId
    }

    RowLayout {
        CompactDeviceBox {
            id: device_box
            objectName: "compactDeviceBox"
            tree: page.tree
        }
        Button {
            objectName: "compactDeviceApplyButton"
            text: qsTranslate("CompactMainArea", "Apply")
            enabled: page.modified
            Layout.preferredWidth: 50
            onClicked: page.apply()
        }
        Button {
            objectName: "compactDeviceResetButton"
            text: qsTranslate("CompactMainArea", "Reset")
            enabled: page.modified
            Layout.preferredWidth: 50
            onClicked: page.reset()
        }
        Item {
            Layout.fillWidth: true
        }
    }

    CommonScrollFlickable {
        objectName: "compactDeviceScroll"
        // As wide as the page lets it, up to 500: not from the panel's
        // implicit width, which itself follows the width it is given.
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 500
        Layout.maximumWidth: 500

        DevicePropertiesArea {
            objectName: "compactDeviceProperties"
            device: page.device
            abonent: page.abonent
        }
    }
}
