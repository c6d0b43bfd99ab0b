// The read-only facts of a device, for
// `DevicePropertiesComponents.AdditionalProperties`: its network addresses,
// the server's RTP port, firmware versions and connection times. The
// base board revision is shown for VX-6xx panels only.
import QtQuick
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: additional

    // The DeviceObject shown, or null.
    required property var device
    readonly property bool validDevice: !!device && device.valid === true
    readonly property bool boardRevisionShown: validDevice && device.isVx6xx === true
    // One row per fact: its label and the device's property, which names
    // the field. The list is constant and the texts are bound in the rows:
    // a new model would make the Repeaters drop their rows, which stay
    // children of the grid until they are deleted later, and a rearrangement
    // of the grid before its next polish (from its host's layout pass) would
    // read the freed rows.
    readonly property var facts: [
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "IP-address (Net 1)"), "ipAddr"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "IP-address (Net 2)"), "ipAddr2"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Server RTP port"), "serverRtpPort"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "MAC-address (Net 1)"), "macAddr"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "MAC-address (Net 2)"), "macAddr2"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Build version"), "buildVersion"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Build date"), "buildDate"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Hardware firmware"), "hardwareFirmware"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Front panel firmware"), "frontPanelFirmware"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Base board revision"), "vx6xxBoardRevision"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Connected at"), "deviceConnectionTime"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Disconnected at"), "deviceDisconnectTime"],
        [QT_TRANSLATE_NOOP("DevicePropertiesComponents", "Uptime"), "deviceUptime"]
    ]

    // Whether the fact of that property has a row (the base board revision
    // is a VX-6xx panel's alone).
    function shows(name: string): bool {
        return name !== "vx6xxBoardRevision" || additional.boardRevisionShown
    }

    columns: 2
    // The shown rows: a hidden row takes no cell.
    rows: facts.length - (boardRevisionShown ? 0 : 1)
    flow: GridLayout.TopToBottom

    Repeater {
        model: additional.facts
        delegate: CommonGridLabel {
            required property var modelData
            visible: additional.shows(modelData[1])
            text: qsTranslate("DevicePropertiesComponents", modelData[0])
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }
    Repeater {
        model: additional.facts
        delegate: CommonReadOnlyTextField {
            required property var modelData
            visible: additional.shows(modelData[1])
            // Named after its property only where the row is shown.
            objectName: additional.shows(modelData[1]) ? modelData[1] : ""
            text: additional.validDevice ? String(additional.device[modelData[1]]) : ""
            // One-line facts: a wrapping field's width and implicit width
            // would chase each other through the grid and its host.
            wrapMode: TextInput.NoWrap
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }
}
