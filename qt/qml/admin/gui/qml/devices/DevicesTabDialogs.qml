// The dialogs the Devices tab keeps at its root: the confirmations of
// deleting, disabling and flashing devices and of resetting a device's
// abonent titles, and the creation and replacement dialogs around their
// forms. The tab's panes and action row open them through the functions
// here; what a confirmed dialog sends goes through the tab's actions.
//
// The forms come as components (`createForm`: a DeviceCreateArea,
// `replaceForm`: a DeviceReplaceArea), made inside their dialogs; without
// one a dialog stays empty.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    required property DeviceActions actions
    property Component createForm: null
    property Component replaceForm: null

    // The dialogs, read by the tab and its tests.
    readonly property alias deletionDialog: confirm_deletion_dialog
    readonly property alias multipleDeletionDialog: confirm_multiple_deletion_dialog
    readonly property alias massRenameDialog: confirm_mass_rename_abonents_dialog
    readonly property alias flashDialog: confirm_flash_dialog
    readonly property alias disableDialog: confirm_disable_dialog
    readonly property alias multipleDisableDialog: confirm_multiple_disable_dialog
    readonly property alias createDialog: device_create_dialog
    readonly property alias replaceDialog: device_replace_dialog

    function confirmDeletion(device: var) { root.openFor(confirm_deletion_dialog, device) }
    // `aggregate`: the selection's multi-device object (`objects`).
    function confirmMultipleDeletion(aggregate: var) { root.openFor(confirm_multiple_deletion_dialog, aggregate) }
    function confirmMassRename(device: var) { root.openFor(confirm_mass_rename_abonents_dialog, device) }
    function confirmFlash(device: var) { root.openFor(confirm_flash_dialog, device) }
    function confirmDisable(device: var) { root.openFor(confirm_disable_dialog, device) }
    function confirmMultipleDisable(devices: var) {
        confirm_multiple_disable_dialog.selectedDevices = Array.from(devices ?? [])
        confirm_multiple_disable_dialog.open()
    }
    function openCreation() { device_create_dialog.open() }
    // `device`: the one device the table has selected.
    function openReplacement(device: var) {
        device_replace_dialog.device = device
        device_replace_dialog.open()
    }

    function openFor(dialog: var, device: var) {
        dialog.device = device
        dialog.open()
    }
    function idOf(device: var): string {
        return device ? String(device.id ?? "") : ""
    }

    CommonDeviceConfirmationDialog {
        id: confirm_deletion_dialog
        objectName: "confirmDeletionDialog"

        title: qsTranslate("DevicesTabArea", "Delete device")
        message: qsTranslate("DevicesTabArea", "Please confirm deleting device ID: %1").arg(root.idOf(confirm_deletion_dialog.device))
        action: function () {
            root.actions.removeDevices([root.idOf(confirm_deletion_dialog.device)])
            confirm_deletion_dialog.device = null
        }
    }
    CommonDeviceConfirmationDialog {
        id: confirm_multiple_deletion_dialog
        objectName: "confirmMultipleDeletionDialog"

        readonly property var ids: confirm_multiple_deletion_dialog.device
                                   ? Array.from(confirm_multiple_deletion_dialog.device.objects ?? []).map(device => root.idOf(device))
                                   : []

        title: qsTranslate("DevicesTabArea", "Delete devices")
        message: qsTranslate("DevicesTabArea", "Please confirm deleting device IDs: %1")
                 .arg(confirm_multiple_deletion_dialog.ids.join(", "))
        action: function () {
            root.actions.removeDevices(confirm_multiple_deletion_dialog.ids)
            confirm_multiple_deletion_dialog.device = null
        }
    }
    CommonDeviceConfirmationDialog {
        id: confirm_mass_rename_abonents_dialog
        objectName: "confirmMassRenameDialog"

        title: qsTranslate("DevicesTabArea", "Mass rename abonents' titles")
        message: qsTranslate("DevicesTabArea", "Please confirm resetting all device ID %1 abonents' titles to default")
                 .arg(root.idOf(confirm_mass_rename_abonents_dialog.device))
        action: function () {
            confirm_mass_rename_abonents_dialog.device.resetAllAbonentsTitles()
        }
    }
    CommonDeviceConfirmationDialog {
        id: confirm_flash_dialog
        objectName: "confirmFlashDialog"

        title: qsTranslate("DevicesTabArea", "Flash device")
        message: qsTranslate("DevicesTabArea", "Please confirm flashing device ID: %1").arg(root.idOf(confirm_flash_dialog.device))
        action: function () {
            root.actions.flash(confirm_flash_dialog.device)
            confirm_flash_dialog.device = null
        }
    }
    CommonConfirmDeviceDisableDialog {
        id: confirm_disable_dialog
        objectName: "confirmDisableDialog"
    }
    CommonConfirmMultipleDeviceDisableDialog {
        id: confirm_multiple_disable_dialog
        objectName: "confirmMultipleDisableDialog"
    }

    // While its form holds input, only the form's own buttons close it.
    CommonIconlessDialog {
        id: device_create_dialog
        objectName: "deviceCreateDialog"

        readonly property var form: create_loader.item

        width: 300
        height: 185
        closePolicy: device_create_dialog.form && device_create_dialog.form.modified
                     ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

        onOpened: {
            if (device_create_dialog.form)
                device_create_dialog.form.forceIdTextField()
        }

        ColumnLayout {
            anchors.fill: parent

            Label {
                text: qsTranslate("DevicesTabArea", "Create device")
                Layout.alignment: Qt.AlignHCenter
            }
            Loader {
                id: create_loader
                sourceComponent: root.createForm
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        Connections {
            target: device_create_dialog.form
            ignoreUnknownSignals: true
            function onApplyPressed() {
                const form = device_create_dialog.form
                root.actions.create(String(form.deviceId), form.type, String(form.title), String(form.abonentsCount ?? ""))
                form.clear()
                device_create_dialog.close()
            }
            function onCancelPressed() {
                device_create_dialog.form.clear()
                device_create_dialog.close()
            }
        }
    }

    CommonIconlessDialog {
        id: device_replace_dialog
        objectName: "deviceReplaceDialog"

        // The device to be replaced, handed to the form as it opens.
        property var device: null
        readonly property var form: replace_loader.item

        width: 300
        height: 165
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        onAboutToShow: {
            if (device_replace_dialog.form)
                device_replace_dialog.form.deviceObj = device_replace_dialog.device
        }

        ColumnLayout {
            anchors.fill: parent

            Label {
                text: qsTranslate("DevicesTabArea", "Replace device")
                Layout.alignment: Qt.AlignHCenter
            }
            Loader {
                id: replace_loader
                sourceComponent: root.replaceForm
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
        Connections {
            target: device_replace_dialog.form
            ignoreUnknownSignals: true
            // Without a substitute nothing is asked of the server: the
            // dialog stays open for a choice.
            function onReplacePressed() {
                const form = device_replace_dialog.form
                const substitute = String(form.substituteDeviceId ?? "")
                if (substitute === "")
                    return
                root.actions.replace(String(form.replaceeDeviceId ?? ""), substitute)
                device_replace_dialog.close()
            }
            function onCancelPressed() { device_replace_dialog.close() }
        }
    }
}
