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
    // One row per fact: its label, the field's object name and its text.
    readonly property var facts: {
        const d = validDevice ? device : null
        const text = (value) => d ? String(value) : ""
        let list = [
            [qsTranslate("DevicePropertiesComponents", "IP-address (Net 1)"), "ipAddr", text(d && d.ipAddr)],
            [qsTranslate("DevicePropertiesComponents", "IP-address (Net 2)"), "ipAddr2", text(d && d.ipAddr2)],
            [qsTranslate("DevicePropertiesComponents", "Server RTP port"), "serverRtpPort", text(d && d.serverRtpPort)],
            [qsTranslate("DevicePropertiesComponents", "MAC-address (Net 1)"), "macAddr", text(d && d.macAddr)],
            [qsTranslate("DevicePropertiesComponents", "MAC-address (Net 2)"), "macAddr2", text(d && d.macAddr2)],
            [qsTranslate("DevicePropertiesComponents", "Build version"), "buildVersion", text(d && d.buildVersion)],
            [qsTranslate("DevicePropertiesComponents", "Build date"), "buildDate", text(d && d.buildDate)],
            [qsTranslate("DevicePropertiesComponents", "Hardware firmware"), "hardwareFirmware",
             text(d && d.hardwareFirmware)],
            [qsTranslate("DevicePropertiesComponents", "Front panel firmware"), "frontPanelFirmware",
             text(d && d.frontPanelFirmware)]
        ]
        if (d && d.isVx6xx)
            list.push([qsTranslate("DevicePropertiesComponents", "Base board revision"), "vx6xxBoardRevision",
                       text(d.vx6xxBoardRevision)])
        list.push([qsTranslate("DevicePropertiesComponents", "Connected at"), "deviceConnectionTime",
                   text(d && d.deviceConnectionTime)],
                  [qsTranslate("DevicePropertiesComponents", "Disconnected at"), "deviceDisconnectTime",
                   text(d && d.deviceDisconnectTime)],
                  [qsTranslate("DevicePropertiesComponents", "Uptime"), "deviceUptime", text(d && d.deviceUptime)])
        return list
    }

    columns: 2
    rows: facts.length
    flow: GridLayout.TopToBottom

    Repeater {
        model: additional.facts
        delegate: CommonGridLabel {
            required property var modelData
            text: modelData[0]
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }
    Repeater {
        model: additional.facts
        delegate: CommonReadOnlyTextField {
            required property var modelData
            objectName: modelData[1]
            text: modelData[2]
            // One-line facts: a wrapping field's width and implicit width
            // would chase each other through the grid and its host.
            wrapMode: TextInput.NoWrap
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }
}
