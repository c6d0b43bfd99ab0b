// The row of device action buttons above the Devices table: Add, Remove,
// Enable or Disable, Restart, Replace and Flash. Remove, Restart, Replace
// and Flash follow the table's own selection, Enable or Disable the tab's
// (the same whenever the row can be used: it shows only with its table).
// A pane narrower than the buttons wraps them onto further lines, so that
// each stays within reach.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Flow {
    id: row

    required property DeviceActions actions
    required property DevicesTabDialogs dialogs
    // The table's ObjectSelection.
    required property var selection

    spacing: 5
    Layout.fillWidth: true
    Layout.minimumWidth: 0
    Layout.preferredHeight: row.implicitHeight

    Button {
        objectName: "addDeviceButton"
        text: qsTranslate("DevicesTabArea", "Add")
        onPressed: row.dialogs.openCreation()
    }
    Button {
        objectName: "removeDeviceButton"
        text: qsTranslate("DevicesTabArea", "Remove")
        enabled: row.actions.canRemove(row.selection)
        onPressed: {
            const single = row.actions.singleOf(row.selection)
            if (single)
                row.dialogs.confirmDeletion(single)
            else
                row.dialogs.confirmMultipleDeletion(row.selection.multiDeviceObject)
        }
    }
    // "Disable" while every selected device is enabled on the server,
    // else "Enable"; disabling is asked first, enabling is sent at once.
    Button {
        id: enable_disable_button
        objectName: "enableDisableDevicesButton"

        readonly property bool allEnabled: row.actions.devicesEnabled()

        text: enable_disable_button.allEnabled ? qsTranslate("DevicesTabArea", "Disable")
                                               : qsTranslate("DevicesTabArea", "Enable")
        enabled: row.actions.devicesEnabledButton()
        onPressed: {
            if (row.actions.devicesEnabledOnServer()) {
                confirm_dev_disable_dialog.ids = row.actions.enabledDevicesIDs()
                confirm_dev_disable_dialog.open()
            } else {
                row.actions.enableDevices()
            }
        }

        CommonConfirmDialog {
            id: confirm_dev_disable_dialog
            objectName: "confirmDevicesDisableDialog"

            // Taken as it opens: the selection may change under it.
            property string ids: ""

            title: qsTranslate("DevicesTabArea", "Disable devices")
            message: qsTranslate("DevicesTabArea", "Please confirm disabling device(s) ID: ") + confirm_dev_disable_dialog.ids
            standardButtons: Dialog.Ok | Dialog.Cancel
            onAccepted: row.actions.disableDevices()
        }
    }
    Button {
        objectName: "restartDevicesButton"
        text: qsTranslate("DevicesTabArea", "Restart")
        enabled: row.actions.canRestart(row.selection)
        onClicked: row.actions.restart(row.selection)
    }
    Button {
        objectName: "replaceDeviceButton"
        text: qsTranslate("DevicesTabArea", "Replace")
        enabled: row.actions.canReplace(row.selection)
        onPressed: row.dialogs.openReplacement(row.actions.singleOf(row.selection))
    }
    // Flash shows only for one connected panel, and keeps its place while it
    // does not: where the buttons wrap, a selection that brought it would
    // move the filter field and the table down under the pointer, and a
    // click meant for the field would land on Flash.
    Item {
        implicitWidth: flash_button.implicitWidth
        implicitHeight: flash_button.implicitHeight

        Button {
            id: flash_button

            objectName: "flashDeviceButton"
            anchors.fill: parent
            text: qsTranslate("DevicesTabArea", "Flash")
            visible: row.actions.canFlash(row.selection)
            onClicked: row.dialogs.confirmFlash(row.actions.singleOf(row.selection))
        }
    }
}
