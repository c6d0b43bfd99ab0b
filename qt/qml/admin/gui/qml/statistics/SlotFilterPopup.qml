// Collects the slots (device type, page, button) an actions page filters
// on: Add puts the slot of the inputs into the list (once per name), Apply
// hands over the ticked ones in list order with their names joined by ","
// and closes. Cancel, Escape or a press outside close without a change; on
// opening the list's ticks are the slots last applied again.
//
// A slot's name is the device type's text, the page counted from 1 and the
// button counted from 1 ("VX-608 2:5"): a page typed as "" or "01" names the
// same page as "1", so it is the same slot and collapses with it.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Popup {
    id: root

    // {type: a device type's display text, number: its buttons per page}.
    property var slotsPerPage: []
    // The slot entries last applied, and their names as the field shows them.
    property var selectedSlotsFilter: []
    property string selectedSlotsView: ""
    property var alwaysSelectedValues: []
    // The collected slot entries {name, role, device, page, button}, in the
    // order they were added; they stay while the popup exists.
    property var collectedSlots: []

    signal applied(var filter, string view)

    // The inputs and the ticks back to their start, nothing applied; the
    // collected slots stay.
    function clear() {
        device_box.currentIndex = 0
        page_field.text = "1"
        button_box.currentIndex = button_box.count > 0 ? 0 : -1
        root.selectedSlotsFilter = []
        root.selectedSlotsView = ""
        slot_list.selectedValues = []
    }

    // The page counted from 0; 0 when the text is no positive number.
    function pageIndex(): int {
        const page = /^[0-9]+$/.test(page_field.text) ? parseInt(page_field.text, 10) : 0
        return page > 0 ? page - 1 : 0
    }

    // The slot of the inputs into the list, unless its name is there.
    function addSlot() {
        if (device_box.currentIndex < 0 || button_box.currentIndex < 0)
            return
        const device = ctx.deviceTypes[device_box.currentIndex]
        const page = root.pageIndex()
        const button = button_box.currentIndex
        const entry = {
            "name": device.string + " " + (page + 1) + ":" + (button + 1),
            "role": device_box.currentIndex + ":" + page + ":" + button,
            "device": device.role,
            "page": page,
            "button": button
        }
        if (root.collectedSlots.some(collected => collected.name === entry.name))
            return
        root.collectedSlots = root.collectedSlots.concat([entry])
    }

    function apply() {
        const ticked = Array.from(slot_list.selectedValues ?? [])
        const chosen = root.collectedSlots.filter(entry => ticked.includes(entry.role))
        root.selectedSlotsFilter = chosen
        root.selectedSlotsView = chosen.map(entry => entry.name).join(",")
        root.applied(root.selectedSlotsFilter, root.selectedSlotsView)
        root.close()
    }

    focus: true
    padding: 8
    // Kept inside the window, over its field when there is no room below.
    margins: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: slot_list.selectedValues = root.selectedSlotsFilter.map(entry => entry.role)

    QtObject {
        id: ctx

        // Panels with pages of buttons only.
        // (The lint of Qt 6.4 takes the enumerator None for a keyword.)
        // qmllint disable
        readonly property var deviceTypes: OrvCommonUi.EnumTranslator.getDeviceTypesSortedExcept([
            OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.VX632,
            OrvCommonUi.Enums.DeviceType.VX604, OrvCommonUi.Enums.DeviceType.Desktop,
            OrvCommonUi.Enums.DeviceType.SipProxy, OrvCommonUi.Enums.DeviceType.Trunk,
            OrvCommonUi.Enums.DeviceType.Ingest, OrvCommonUi.Enums.DeviceType.Virtual,
            OrvCommonUi.Enums.DeviceType.DECT], Qt.uiLanguage)
        // qmllint enable

        // The buttons of a page of the chosen device type, none for a type
        // the list does not name.
        readonly property int buttonsPerPage: {
            const device = ctx.deviceTypes[device_box.currentIndex]
            if (!device)
                return 0
            const entry = Array.from(root.slotsPerPage ?? []).find(item => item.type === device.string)
            return entry ? Number(entry.number) : 0
        }
        readonly property var buttonTexts: Array.from({ length: ctx.buttonsPerPage }, (_, i) => String(i + 1))
    }

    ColumnLayout {
        spacing: 0

        RowLayout {
            spacing: 8

            GridLayout {
                columns: 2
                Layout.alignment: Qt.AlignTop

                Label { text: qsTr("Device Type") }
                CommonOrvAdminComboBox {
                    id: device_box
                    objectName: "slotDeviceTypeBox"
                    model: ctx.deviceTypes
                    Layout.fillWidth: true
                }
                Label { text: qsTr("Page") }
                CommonOrvTextField {
                    id: page_field
                    objectName: "slotPageField"
                    text: "1"
                    placeholderText: qsTr("Page number")
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: IntValidator { bottom: 1; top: 10000 }
                    Layout.fillWidth: true
                }
                Label { text: qsTr("Button") }
                ComboBox {
                    id: button_box
                    objectName: "slotButtonBox"
                    model: ctx.buttonTexts
                    Layout.fillWidth: true
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "slotAddButton"
                    text: qsTr("Add")
                    // Without a button chooser entry there is no slot to add.
                    enabled: button_box.count > 0 && button_box.currentIndex >= 0
                    Layout.alignment: Qt.AlignRight
                    onClicked: root.addSlot()
                }
            }

            ItemSelectListView {
                id: slot_list
                objectName: "slotList"
                allItems: root.collectedSlots
                alwaysSelectedValues: root.alwaysSelectedValues
                implicitWidth: 130
                implicitHeight: 120
                Layout.fillHeight: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            }
        }

        Item { implicitHeight: 10 }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            Button {
                objectName: "slotApplyButton"
                text: qsTr("Apply")
                enabled: root.collectedSlots.length > 0
                onClicked: root.apply()
            }
            Button {
                objectName: "slotCancelButton"
                text: qsTr("Cancel")
                onClicked: root.close()
            }
        }
    }
}
