// What every device has, for `DevicePropertiesComponents.CommonProperties`:
// identity, title, comment, enabled state, connection state, the server's
// error message and GPIO logging, then the device's custom attributes and
// its read-only "Additional info".
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles of devices).
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: common

    // The DeviceObject shown, or null.
    required property var device
    property alias additionalExpanded: additional_group.expanded
    property alias customExpanded: attributes_group.expanded
    readonly property bool validDevice: !!device && device.valid === true
    readonly property string errorText: device && device.errorMsg ? device.errorMsg.trim() : ""

    // The partner side of a trunk takes its title from the master side.
    function getTrunkRole(): int {
        if (device && device.deviceType === OrvCommonUi.Enums.DeviceType.Trunk)
            return device.trunkRole
        return OrvCommonUi.Enums.TrunkRole.Unknown
    }

    spacing: Style.defaultMargin

    GridLayout {
        columns: 2
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Device ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "deviceId"
            text: common.validDevice ? common.device.id : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Device type"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonGridLabel {
            objectName: "deviceType"
            text: common.validDevice ? OrvCommonUi.EnumConvert.deviceTypeToStr(common.device.deviceType, Qt.uiLanguage) : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Title"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTextField {
            objectName: "title"
            object: common.device
            propertyName: "title"
            enabled: hasObject() && common.getTrunkRole() !== OrvCommonUi.Enums.TrunkRole.Partner
            validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Comment"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTextField {
            objectName: "comment"
            object: common.device
            propertyName: "comment"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Enabled"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        // Service and virtual devices are always on.
        CommonObjectCheckBox {
            objectName: "enabled"
            object: common.device
            propertyName: "enabled"
            externalEnabled: common.validDevice && !common.device.isServiceDevice
                             && common.device.deviceType !== OrvCommonUi.Enums.DeviceType.Virtual
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Connection state"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonGridLabel {
            objectName: "connectionState"
            text: common.validDevice ? OrvCommonUi.EnumConvert.deviceConnectionStateToStr(common.device.connectionState, Qt.uiLanguage) : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            visible: error_label.visible
            text: qsTranslate("DevicePropertiesComponents", "Error message")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        // The server that reports the error is the last character of the
        // device's id.
        CommonGridLabel {
            id: error_label
            objectName: "errorMsg"
            visible: common.validDevice && common.errorText !== ""
            text: visible ? common.device.errorMsg + qsTranslate("DevicePropertiesComponents", " on Server ")
                            + common.device.id.slice(-1) : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Log GPIO changes"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableDBLoggingGpio"
            object: common.device
            propertyName: "enableDBLoggingGpio"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }
    CommonAdminGroupBox {
        id: attributes_group
        objectName: "customAttributesGroup"
        title: qsTranslate("DevicePropertiesComponents", "Custom attributes")
        borderType: 2
        visible: _icom_data_manager.deviceCustomAttributesTitles.length > 0
        Layout.fillWidth: true
        Layout.bottomMargin: -common.spacing

        CustomAttributesProperties {
            x: Style.defaultMargin
            width: attributes_group.availableWidth - 2 * Style.defaultMargin
            attributesTitles: _icom_data_manager.deviceCustomAttributesTitles
            attributesModel: common.validDevice ? common.device.customAttributesModel : null
        }
    }
    CommonAdminGroupBox {
        id: additional_group
        objectName: "additionalInfoGroup"
        title: qsTranslate("DevicePropertiesComponents", "Additional info")
        borderType: 2
        Layout.fillWidth: true

        DevicePropertiesAdditional {
            x: Style.defaultMargin
            width: additional_group.availableWidth - 2 * Style.defaultMargin
            device: common.device
        }
    }
}
