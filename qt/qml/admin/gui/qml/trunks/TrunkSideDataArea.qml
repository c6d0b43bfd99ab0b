// One end of a trunk in the trunk properties panel: the side's overall link
// state, whether its servers are reached over secure TCP (only the partner's
// can be changed), and the addresses and TCP ports of its servers A and B on
// both networks, each address with the lamp of its link. The panel makes it
// twice, for this system's end ("Self") and the partner's.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

CommonAdminGroupBox {
    id: side

    enum AreaType {
        Self = 0,
        Partner = 1
    }

    required property int type
    // The side object (its server addresses and ports) and the side's link
    // states; either may be null.
    property var trunkData: null
    property var trunkSideStatus: null
    property string displayTitle: ""
    // Each address field is empty or a whole address.
    readonly property bool validCtrl: a_ip1.validIp && a_ip2.validIp && b_ip1.validIp && b_ip2.validIp

    // The first malformed address, in the order A 1, A 2, B 1, B 2, is
    // marked; false when there is one.
    function validate(): bool {
        if (side.validCtrl)
            return true
        for (const field of [a_ip1, a_ip2, b_ip1, b_ip2]) {
            if (!field.validIp) {
                field.validate()
                break
            }
        }
        return false
    }
    // A link state the status object does not hold reads as not configured.
    function stateOf(name: string): int {
        const status = side.trunkSideStatus
        if (!status || status[name] === undefined || status[name] === null)
            return OrvCommonUi.Enums.DeviceConnectionState.NotConfigured
        return status[name]
    }

    alwaysExpanded: true
    Layout.fillWidth: true

    GridLayout {
        width: side.availableWidth
        columns: 3
        columnSpacing: Style.defaultMargin
        rowSpacing: 4

        // The spacers fix the columns' proportions 1 : 2 : 2.
        Item { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0; implicitHeight: 0 }
        Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0; implicitHeight: 0 }
        Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0; implicitHeight: 0 }

        CommonGridLabel {
            objectName: "sideTitle"
            text: side.displayTitle
            font.bold: true
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectConnectionIndicatorWithLabel {
            objectName: "overallLinkState"
            object: side.trunkSideStatus
            propertyName: "overallLinkState"
            Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
        Item { Layout.preferredWidth: 2; Layout.minimumWidth: 0; implicitHeight: 0 }

        CommonObjectCheckBox {
            objectName: "serverSecureTCP"
            object: side.trunkData
            propertyName: "serverSecureTCP"
            text: qsTranslate("TrunksTabArea", "Secure TCP")
            // This system's own end only shows how it is reached.
            enabled: side.type === TrunkSideDataArea.AreaType.Partner
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("TrunksTabArea", "Server A"); Layout.preferredWidth: 2; Layout.minimumWidth: 0 }
        CommonGridLabel { text: qsTranslate("TrunksTabArea", "Server B"); Layout.preferredWidth: 2; Layout.minimumWidth: 0 }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "IP 1"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectIpTextFieldWithConnectionIndicator {
            id: a_ip1
            objectName: "aServerIpAddr0"
            object: side.trunkData
            propertyName: "aServerIpAddr0"
            objConnectionState: side.stateOf("linkStateA1")
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
        CommonObjectIpTextFieldWithConnectionIndicator {
            id: b_ip1
            objectName: "bServerIpAddr0"
            object: side.trunkData
            propertyName: "bServerIpAddr0"
            objConnectionState: side.stateOf("linkStateB1")
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "IP 2"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectIpTextFieldWithConnectionIndicator {
            id: a_ip2
            objectName: "aServerIpAddr1"
            object: side.trunkData
            propertyName: "aServerIpAddr1"
            objConnectionState: side.stateOf("linkStateA2")
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
        CommonObjectIpTextFieldWithConnectionIndicator {
            id: b_ip2
            objectName: "bServerIpAddr1"
            object: side.trunkData
            propertyName: "bServerIpAddr1"
            objConnectionState: side.stateOf("linkStateB2")
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "TCP port"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectPortField {
            objectName: "aServerTcpPort"
            object: side.trunkData
            propertyName: "aServerTcpPort"
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
        CommonObjectPortField {
            objectName: "bServerTcpPort"
            object: side.trunkData
            propertyName: "bServerTcpPort"
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
    }
}
