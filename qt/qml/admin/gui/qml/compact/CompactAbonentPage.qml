// The compact area's abonent page: a device box, an abonent box listing the
// chosen device's abonents, Apply and Reset, and the properties of the
// chosen abonent. Apply and Reset act on that abonent alone. The page starts
// on the remembered device and abonent and remembers both when it goes.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: page

    required property var tree
    required property var dataManager
    required property CompactMainAreaSettings settings

    // The chosen DeviceObject and AbonentObject, or null.
    readonly property var device: device_box.entryPtr ? page.dataManager.getObject(device_box.entryPtr) : null
    readonly property var abonent: abonent_box.entryPtr ? page.dataManager.getObject(abonent_box.entryPtr) : null
    readonly property bool modified: !!page.abonent && page.abonent.modified === true
    // The device's row in the tree; invalid without a device at work.
    readonly property var deviceIndex: !page.device || page.device.valid !== true
                                       ? page.tree.index(-1, -1)
                                       : page.tree.getPersistentModelIndex(page.device.entryPtr)

    function apply() {
        if (page.abonent)
            page.abonent.applyChanges(false)
    }
    function reset() {
        if (page.abonent)
            page.abonent.resetChanges()
    }

    Component.onCompleted: {
        device_box.restore(page.settings.currentDeviceId)
        abonent_box.restore(page.settings.currentAbonentId)
    }
    Component.onDestruction: {
        if (device_box.chosenId !== "")
            page.settings.currentDeviceId = device_box.chosenId
        if (abonent_box.chosenId !== "")
            page.settings.currentAbonentId = abonent_box.chosenId
    }

    // The lint of Qt 6.4 knows nothing of the proxies' base class.
    // qmllint disable
    DeviceAbonentsTableModel {
        id: device_abonents

        sourceDevAboSlotTreeModel: page.deviceIndex.valid ? page.tree : null
        rootIndex: page.deviceIndex
    }
    AbonentsSortFilterModel {
        id: abonents_model

        sourceBaseItemModel: device_abonents
    }
    // qmllint enable

    RowLayout {
        CompactDeviceBox {
            id: device_box
            objectName: "compactAbonentDeviceBox"
            tree: page.tree
        }
        CompactIdBox {
            id: abonent_box
            objectName: "compactAbonentBox"
            textRole: "id"
            model: abonents_model
            Layout.preferredWidth: 110
        }
        Button {
            objectName: "compactAbonentApplyButton"
            text: qsTranslate("CompactMainArea", "Apply")
            enabled: page.modified
            Layout.preferredWidth: 50
            onClicked: page.apply()
        }
        Button {
            objectName: "compactAbonentResetButton"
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
        objectName: "compactAbonentScroll"
        // As wide as the page lets it, up to 500: not from the panel's
        // implicit width, which itself follows the width it is given.
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 500
        Layout.maximumWidth: 500

        AbonentPropertiesArea {
            objectName: "compactAbonentProperties"
            abonent: page.abonent
        }
    }
}
