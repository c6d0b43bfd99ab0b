// The dialog of the remote panels view that renames a key's channel slot:
// it shows the slot's name as the device tree holds it and sends a changed
// name through the tree. A name holds no semicolon. Its texts belong to the
// remote panels view.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

CommonIconlessDialog {
    id: root

    // The data manager and the device tree of the view.
    required property var dataManager
    required property var deviceTree

    // The slot the dialog was last opened for, and its tree row.
    property var slotObject: null
    property var slotIndex: null
    readonly property alias nameField: name_field

    function openFor(slot: var) {
        root.slotObject = slot
        root.open()
    }

    // The entry kinds whose name is the slot's.
    function isSlotKind(type: int): bool {
        return type === Enums.EntryType.Slot || type === Enums.EntryType.SlotIoNode
                || type === Enums.EntryType.SlotInConnection
    }

    width: 300
    height: 100
    implicitWidth: 300
    implicitHeight: 100
    standardButtons: Dialog.Ok | Dialog.Cancel

    Connections {
        target: root

        function onOpened() {
            // The object again, in case the slot was made anew meanwhile.
            if (root.slotObject)
                root.slotObject = root.dataManager.getObject(root.slotObject.entryPtr)
            root.slotIndex = root.slotObject ? root.deviceTree.getPersistentModelIndex(root.slotObject.entryPtr) : null
            name_field.showText(root.slotIndex ? String(root.deviceTree.data(root.slotIndex, Enums.Role.SlotName) ?? "")
                                               : "")
            name_field.forceActiveFocus()
        }
        function onAccepted() {
            const slot = root.slotObject
            if (!slot || !slot.valid || !root.isSlotKind(slot.type) || !root.slotIndex)
                return
            const old = String(root.deviceTree.data(root.slotIndex, Enums.Role.SlotName) ?? "")
            if (name_field.text !== old)
                root.deviceTree.setData(root.slotIndex, name_field.text, Enums.Role.SlotName)
        }
    }

    GridLayout {
        anchors.fill: parent
        columns: 2

        Label {
            text: qsTranslate("RemoteVx6xxPanelsView", "Channel name")
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonOrvTextField {
            id: name_field
            objectName: "channelNameField"
            validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            Keys.onReturnPressed: root.accept()
            Keys.onEnterPressed: root.accept()
        }
    }
}
