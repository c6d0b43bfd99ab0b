// The common properties of several abonents, for
// `MultiAbonentPropertiesComponents.MultiCommonProperties`: gains,
// activation, mutes, logging, auto mute, database logging and, below, their
// custom attributes, all over the abonents' aggregate. A value the abonents
// do not share shows as a partly checked box or an empty field with the
// aggregate's placeholder. The auto mute switch and its level each have two
// rows over one member of the aggregate, so an edit in one shows in the
// other at once. Its texts belong to the multi-abonent properties
// components.
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles of abonents).
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: common

    required property MultiAbonentAggregateObject aggrObject
    readonly property bool aggrValid: !!common.aggrObject && common.aggrObject.valid
    readonly property bool hasBottomFramePadding: attributes_group.visible

    // The placeholder of a field whose abonents hold different values.
    function differentText(different: bool): string {
        return common.aggrValid && different ? common.aggrObject.differentPlaceholderText : ""
    }

    spacing: Style.defaultMargin

    GridLayout {
        columns: 2
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "In Gain:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectDoubleTextField {
            objectName: "inGain"
            object: common.aggrObject
            propertyName: "inGain"
            from: -100
            to: 12
            decimals: 1
            placeholderText: common.differentText(common.aggrValid && common.aggrObject.inGainDifferent)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Out Gain:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectDoubleTextField {
            objectName: "outGain"
            object: common.aggrObject
            propertyName: "outGain"
            from: -100
            to: 12
            decimals: 1
            placeholderText: common.differentText(common.aggrValid && common.aggrObject.outGainDifferent)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Enabled:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTristateCheckBox {
            objectName: "enabledState"
            object: common.aggrObject
            propertyName: "enabledState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Mute In:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTristateCheckBox {
            objectName: "muteInState"
            object: common.aggrObject
            propertyName: "muteInState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Mute Out:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTristateCheckBox {
            objectName: "muteOutState"
            object: common.aggrObject
            propertyName: "muteOutState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Enable logging:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTristateCheckBox {
            objectName: "enableLoggingState"
            object: common.aggrObject
            propertyName: "enableLoggingState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Auto mute"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTristateCheckBox {
            objectName: "autoMuteEnabled"
            object: common.aggrObject
            propertyName: "globalAutoMuteEnabledState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Auto mute level, dB"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectIntTextField {
            objectName: "autoMuteLevel"
            object: common.aggrObject
            propertyName: "globalAutoMuteLevelDb"
            from: -100
            to: 0
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Auto mute:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTristateCheckBox {
            objectName: "autoMuteEnabledTwin"
            object: common.aggrObject
            propertyName: "globalAutoMuteEnabledState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Auto Mute Value:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        // The same level as the row above, so it keeps to the same range: a
        // text outside it is never written.
        MultiNumberTextField {
            objectName: "autoMuteValue"
            object: common.aggrObject
            propertyName: "globalAutoMuteLevelDb"
            numberType: "int32"
            validator: IntValidator { bottom: -100; top: 0 }
            placeholderText: common.differentText(common.aggrValid && common.aggrObject.globalAutoMuteLevelDbDifferent)
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTranslate("MultiAbonentPropertiesComponents", "Enable logging of events in the database:")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectTristateCheckBox {
            objectName: "enableDBLogging"
            object: common.aggrObject
            propertyName: "enableDBLogging"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }
    CommonAdminGroupBox {
        id: attributes_group
        objectName: "abonentsCustomAttributesGroup"
        title: qsTranslate("MultiAbonentPropertiesComponents", "Custom attributes")
        borderType: 2
        visible: _icom_data_manager.abonentCustomAttributesTitles.length > 0
        Layout.fillWidth: true

        MultiCustomAttributesProperties {
            x: Style.defaultMargin
            width: attributes_group.availableWidth - 2 * Style.defaultMargin
            attributesTitles: _icom_data_manager.abonentCustomAttributesTitles
            aggregateRepeater: common.aggrObject ? common.aggrObject.customAttributesRepeater : null
        }
    }
}
