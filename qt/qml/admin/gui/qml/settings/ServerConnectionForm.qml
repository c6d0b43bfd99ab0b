// The fields of one connection profile: title, the addresses and REST ports
// of servers A and B, the RTP buffer override and, while the client is
// logged in, controller mode with its controlled device. The form edits a
// copy: nothing reaches the profile list until the page applies the
// record `connectionEdit()` builds.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import orvanel_common.gui as OrvCommonUi
import admin.gui

GridLayout {
    id: form

    // The row map of the profile being edited; null while a new profile is
    // created.
    property var storedConnection: null
    // The device tree the controlled device is chosen from; null hides the
    // controller-mode row (before login nothing reads the tree).
    property var deviceTree: null
    property bool editable: true
    // Whether the main window's title names the connection and the user.
    property bool showInTitle: false
    // The id of the chosen controlled device; empty when none is chosen.
    property string deviceId: ""

    readonly property int defRestPort: 9999
    readonly property int defOverriddenRecvDelay: 30
    readonly property int defOverriddenRecvDelayMax: 60

    readonly property bool isEmpty: title_field.text === ""
                                    && ip_a1.text === "" && ip_a2.text === ""
                                    && ip_b1.text === "" && ip_b2.text === ""
                                    && port_a.integer === form.defRestPort && port_b.integer === form.defRestPort
                                    && !override_box.checked
                                    && delay_field.integer === form.defOverriddenRecvDelay
                                    && delay_max_field.integer === form.defOverriddenRecvDelayMax
                                    && !controller_box.checked && form.deviceId === ""
    readonly property bool hasUnsavedChanges: {
        const stored = form.storedConnection
        if (!stored)
            return !form.isEmpty
        return title_field.text !== stored.serverTitle
                || ip_a1.text !== stored.serverIpAddrA1 || ip_a2.text !== stored.serverIpAddrA2
                || port_a.integer !== Number(stored.serverRestPortA)
                || ip_b1.text !== stored.serverIpAddrB1 || ip_b2.text !== stored.serverIpAddrB2
                || port_b.integer !== Number(stored.serverRestPortB)
                || override_box.checked !== stored.overrideServerRecvDelay
                || delay_field.integer !== Number(stored.overriddenRecvDelay)
                || delay_max_field.integer !== Number(stored.overriddenRecvDelayMax)
                || controller_box.checked !== stored.controllerModeEnabled
                // No device chosen is never a change: before login, or for a
                // device the tree does not hold, the form cannot show one.
                || (form.deviceId !== "" && form.deviceId !== stored.controllerModeDeviceId)
    }
    readonly property bool validIp: ip_a1.validIp && ip_a2.validIp && ip_b1.validIp && ip_b2.validIp
    // A port field that shows an error blocks Apply: its number would be
    // what the text begins with, not what was typed.
    readonly property bool validPorts: port_a.validPort && port_b.validPort
    readonly property bool canApplyChanges: title_field.text !== "" && form.validIp && form.validPorts

    // "Show in Application title" was toggled by the user.
    signal showInTitleToggled()

    function clear() {
        form.storedConnection = null
        title_field.text = ""
        ip_a1.text = ""
        ip_a2.text = ""
        port_a.text = String(form.defRestPort)
        ip_b1.text = ""
        ip_b2.text = ""
        port_b.text = String(form.defRestPort)
        override_box.checked = false
        delay_field.text = String(form.defOverriddenRecvDelay)
        delay_max_field.text = String(form.defOverriddenRecvDelayMax)
        controller_box.checked = false
        form.deviceId = ""
    }

    // Every field from a row map of the profile list (the title from
    // `serverTitle`); the device only when the tree offers it.
    function copyFromConnection(connection: var) {
        title_field.showText(connection.serverTitle)
        ip_a1.text = connection.serverIpAddrA1
        ip_a2.text = connection.serverIpAddrA2
        port_a.text = String(connection.serverRestPortA)
        ip_b1.text = connection.serverIpAddrB1
        ip_b2.text = connection.serverIpAddrB2
        port_b.text = String(connection.serverRestPortB)
        override_box.checked = connection.overrideServerRecvDelay
        delay_field.text = String(connection.overriddenRecvDelay)
        delay_max_field.text = String(connection.overriddenRecvDelayMax)
        controller_box.checked = connection.controllerModeEnabled
        form.deviceId = form.offeredDevice(connection.controllerModeDeviceId)
    }

    function reset() {
        if (form.storedConnection)
            form.copyFromConnection(form.storedConnection)
        else
            form.clear()
    }

    function setConnection(connection: var) {
        form.storedConnection = connection
        form.reset()
    }

    // False, with the first invalid address field (A1, A2, B1, B2) marked,
    // when any holds no address.
    function ipAddressesValidate(): bool {
        for (const field of [ip_a1, ip_a2, ip_b1, ip_b2]) {
            if (!field.validIp) {
                field.bgColor = Qt.binding(() => Style.errorTextBkgColor)
                return false
            }
        }
        return true
    }

    // The record the profile list takes from the form: the title as
    // "title", an empty port as 0, an empty device id when none is chosen.
    function connectionEdit(): var {
        return {
            "title": title_field.text,
            "serverIpAddrA1": ip_a1.text,
            "serverIpAddrA2": ip_a2.text,
            "serverRestPortA": port_a.integer,
            "serverIpAddrB1": ip_b1.text,
            "serverIpAddrB2": ip_b2.text,
            "serverRestPortB": port_b.integer,
            "overrideServerRecvDelay": override_box.checked,
            "overriddenRecvDelay": delay_field.integer,
            "overriddenRecvDelayMax": delay_max_field.integer,
            "controllerModeEnabled": controller_box.checked,
            "controllerModeDeviceId": form.deviceId
        }
    }

    // `id` when the device list holds it, else none.
    function offeredDevice(id: string): string {
        const box = device_loader.item as ComboBox
        return box && id !== "" && box.indexOfValue(id) >= 0 ? id : ""
    }

    columns: 2
    rowSpacing: 10
    columnSpacing: 5

    Settings {
        category: "Settings_Servers_Connection"
        property alias showInTitle: form.showInTitle
    }

    // Row 1: the title and the window-title choice.
    FieldColumn {
        SettingsLabel {
            text: qsTr("Title")
        }
        CommonOrvTextFieldExt {
            id: title_field
            objectName: "titleField"
            implicitWidth: 199
            enabled: form.editable
        }
    }
    FieldColumn {
        SettingsLabel {
            text: ""
        }
        CheckBox {
            objectName: "showInTitleBox"
            text: qsTr("Show in Application title")
            checked: form.showInTitle
            onToggled: {
                form.showInTitle = checked
                form.showInTitleToggled()
            }
        }
    }

    // Rows 2 to 5: the servers.
    FieldColumn {
        SettingsLabel {
            text: qsTr("Server A IP 1")
        }
        CommonIpTextFieldExt {
            id: ip_a1
            objectName: "ipA1Field"
            enabled: form.editable
        }
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Server A IP 2")
        }
        CommonIpTextFieldExt {
            id: ip_a2
            objectName: "ipA2Field"
            enabled: form.editable
        }
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Server A port")
        }
        CommonPortTextFieldExt {
            id: port_a
            objectName: "portAField"
            enabled: form.editable
        }
    }
    Item {
        Layout.fillWidth: true
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Server B IP 1")
        }
        CommonIpTextFieldExt {
            id: ip_b1
            objectName: "ipB1Field"
            enabled: form.editable
        }
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Server B IP 2")
        }
        CommonIpTextFieldExt {
            id: ip_b2
            objectName: "ipB2Field"
            enabled: form.editable
        }
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Server B port")
        }
        CommonPortTextFieldExt {
            id: port_b
            objectName: "portBField"
            enabled: form.editable
        }
    }
    Item {
        Layout.fillWidth: true
    }

    // Rows 6 and 7: the RTP buffers of the profile.
    CheckBox {
        id: override_box
        objectName: "overrideBox"
        text: qsTr("Override RTP buffers")
    }
    Item {
        Layout.fillWidth: true
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Average buffer, ms")
        }
        CommonIntTextField {
            id: delay_field
            objectName: "delayField"
            implicitWidth: 75
            from: 1
            to: 999999
            enabled: form.editable && override_box.checked
        }
    }
    FieldColumn {
        SettingsLabel {
            text: qsTr("Maximum buffer, ms")
        }
        CommonIntTextField {
            id: delay_max_field
            objectName: "delayMaxField"
            implicitWidth: 75
            from: 1
            to: 999999
            enabled: form.editable && override_box.checked
        }
    }

    // Row 8: controller mode, only while logged in.
    FieldColumn {
        visible: form.deviceTree !== null
        CheckBox {
            id: controller_box
            objectName: "controllerModeBox"
            text: qsTr("Controller mode")
        }
        SettingsLabel {
            objectName: "controllerModeWarning"
            visible: controller_box.checked
            text: qsTr("Warning: connection with controller mode enabled can only be changed by an authorized administrator")
            wrapMode: Text.WordWrap
            Layout.maximumWidth: 199
        }
    }
    ColumnLayout {
        visible: form.deviceTree !== null && controller_box.checked
        spacing: 2
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft

        SettingsLabel {
            text: qsTr("Controlled device")
        }
        Loader {
            id: device_loader
            active: form.deviceTree !== null
            // The tree is only read while it is there (it is null before
            // login). A list that comes after the profile was shown offers
            // its device.
            onLoaded: {
                // The lint sees the loaded item as a plain item.
                // qmllint disable
                device_loader.item.tree = form.deviceTree
                // qmllint enable
                if (form.storedConnection && !form.hasUnsavedChanges)
                    form.reset()
            }

            sourceComponent: Component {
                DeviceBox {}
            }
        }
        Binding {
            target: device_loader.item
            when: device_loader.item !== null
            property: "chosenId"
            value: form.deviceId
        }
        Connections {
            target: device_loader.item
            function onChosen(id: string) {
                form.deviceId = id
            }
        }
    }

    // The list of the controlled devices: the VX604 devices of `tree`.
    component DeviceBox: ComboBox {
        id: box

        property var tree: null
        // The id shown; empty shows none.
        property string chosenId: ""

        // The user chose the device `id`.
        signal chosen(id: string)

        objectName: "deviceBox"
        implicitWidth: 199
        textRole: "treeTitleOrId"
        valueRole: "id"
        currentIndex: box.chosenId === "" ? -1 : box.indexOfValue(box.chosenId)
        // The proxy's C++ types are outside the lint's view.
        // qmllint disable
        model: DevAboSlotSortFilterModel {
            sourceDevAboSlotTreeModel: box.tree
            includedDeviceTypes: [OrvCommonUi.Enums.DeviceType.VX604]
        }
        // qmllint enable
        onActivated: index => box.chosen(box.valueAt(index))
    }

    // A label above its control.
    component FieldColumn: ColumnLayout {
        spacing: 2
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
    }
}
