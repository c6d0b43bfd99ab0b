// The compact area's audio I/O layout page: a box of the VX-604 devices
// (with or without abonents) over the layout editor of the chosen one. The
// editor reloads the device's layout whenever the device's connections
// change, unless it holds edits not yet applied. The page starts on the
// remembered device and remembers the device shown when it goes.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: page

    required property var tree
    required property var dataManager
    required property CompactMainAreaSettings settings

    // The chosen DeviceObject, or null.
    readonly property var device: device_box.entryPtr ? page.dataManager.getObject(device_box.entryPtr) : null

    // Reloads the layout from the device, keeping edits not yet applied.
    function checkUpdate() {
        if (!layout_area.modified)
            layout_area.resetModel()
    }

    Component.onCompleted: device_box.restore(page.settings.currentDeviceId)
    Component.onDestruction: {
        if (device_box.chosenId !== "")
            page.settings.currentDeviceId = device_box.chosenId
    }

    CompactDeviceBox {
        id: device_box
        objectName: "compactIoLayoutDeviceBox"
        tree: page.tree
        // The lint of Qt 6.4 refuses this enumeration key here (as in the
        // connection form's device box), though the program reads it.
        // qmllint disable
        deviceTypes: [OrvCommonUi.Enums.DeviceType.VX604]
        // qmllint enable
    }

    DeviceAudioLayoutArea {
        id: layout_area
        objectName: "compactIoLayoutArea"
        device: page.device
        Layout.fillWidth: true
        Layout.fillHeight: true
        onApplyPressed: layout_area.applyAudioIoLayout()
    }

    Connections {
        target: page.device
        function onConnectionsChanged() { page.checkUpdate() }
    }
}
