// The common properties of several devices with their custom attributes,
// over the device aggregate.
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles of devices).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: common

    required property var aggrObject
    readonly property bool hasBottomFramePadding: attributes_group.visible

    spacing: Style.defaultMargin

    GridLayout {
        columns: 2
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel { text: qsTr("Enabled:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Item {
            implicitHeight: enabled_box.implicitHeight
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            CommonObjectTristateCheckBox {
                id: enabled_box
                objectName: "enabledState"
                anchors.verticalCenter: parent.verticalCenter
                object: common.aggrObject
                propertyName: "enabledState"
            }
        }
        CommonGridLabel { text: qsTr("Log GPIO changes"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Item {
            implicitHeight: gpio_box.implicitHeight
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            CommonObjectTristateCheckBox {
                id: gpio_box
                objectName: "enableDBLoggingGpio"
                anchors.verticalCenter: parent.verticalCenter
                object: common.aggrObject
                propertyName: "enableDBLoggingGpio"
            }
        }
    }
    CommonAdminGroupBox {
        id: attributes_group
        objectName: "customAttributesGroup"
        title: qsTr("Custom attributes")
        borderType: 2
        visible: _icom_data_manager.deviceCustomAttributesTitles.length > 0
        Layout.fillWidth: true

        MultiCustomAttributesProperties {
            x: Style.defaultMargin
            width: attributes_group.availableWidth - 2 * Style.defaultMargin
            attributesTitles: _icom_data_manager.deviceCustomAttributesTitles
            aggregateRepeater: common.aggrObject ? common.aggrObject.customAttributesRepeater : null
        }
    }
}
