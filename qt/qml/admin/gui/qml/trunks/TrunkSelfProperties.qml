// The trunk's own addresses on this system's servers A and B, on the first
// and the second network, in the trunk properties panel: address fields
// without lamps over the trunk's "Self" side object.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonAdminGroupBox {
    id: self_props

    // The Self side object, or null.
    property var trunkData: null
    // Each address field is empty or a whole address.
    readonly property bool validCtrl: a_ip1.validIp && a_ip2.validIp && b_ip1.validIp && b_ip2.validIp

    // The first malformed address, in the order A 1, A 2, B 1, B 2, is
    // marked; false when there is one.
    function validate(): bool {
        if (self_props.validCtrl)
            return true
        for (const field of [a_ip1, a_ip2, b_ip1, b_ip2]) {
            if (!field.validIp) {
                field.validate()
                break
            }
        }
        return false
    }

    alwaysExpanded: true
    Layout.fillWidth: true

    GridLayout {
        width: self_props.availableWidth
        columns: 3
        columnSpacing: Style.defaultMargin
        rowSpacing: 4

        // The spacers fix the columns' proportions 1 : 2 : 2.
        Item { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0; implicitHeight: 0 }
        Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0; implicitHeight: 0 }
        Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0; implicitHeight: 0 }

        CommonGridLabel {
            text: qsTranslate("TrunksTabArea", "Trunk")
            font.bold: true
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("TrunksTabArea", "Server A"); Layout.preferredWidth: 2; Layout.minimumWidth: 0 }
        CommonGridLabel { text: qsTranslate("TrunksTabArea", "Server B"); Layout.preferredWidth: 2; Layout.minimumWidth: 0 }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "IP 1"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectIpTextField {
            id: a_ip1
            objectName: "trunkIpAddrA0"
            object: self_props.trunkData
            propertyName: "trunkIpAddrA0"
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
        CommonObjectIpTextField {
            id: b_ip1
            objectName: "trunkIpAddrB0"
            object: self_props.trunkData
            propertyName: "trunkIpAddrB0"
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "IP 2"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectIpTextField {
            id: a_ip2
            objectName: "trunkIpAddrA1"
            object: self_props.trunkData
            propertyName: "trunkIpAddrA1"
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
        CommonObjectIpTextField {
            id: b_ip2
            objectName: "trunkIpAddrB1"
            object: self_props.trunkData
            propertyName: "trunkIpAddrB1"
            Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.minimumWidth: 0
        }
    }
}
