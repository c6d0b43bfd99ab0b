// The general properties of one abonent: its identity, title (not for a
// linked trunk abonent nor one of a partner trunk), activation (not for a
// virtual abonent), audio channel (not for a VX-6xx panel), comment, matrix
// group with its "Clear group", mutes, alias, logging, muting on the device
// (not for the VX-612-like panels) and database logging; below, its custom
// attributes and its matrix (IFB) flags (not for a VX-632). Its texts belong
// to the abonent properties components.
//
// Reads the root-context names `_icom_data_manager` (the abonents' custom
// attribute titles) and `_matrix_group_sort_model` (the groups offered).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: common

    required property var abonent
    // Shows the "Device type" row, for a host that shows no device beside.
    property bool showDeviceType: false
    readonly property bool abonentUsable: !!common.abonent && common.abonent.valid === true

    // The trunk role of a trunk abonent; Unknown for any other or none.
    function getTrunkRole(): int {
        if (!!common.abonent && common.abonent.deviceType === OrvCommonUi.Enums.DeviceType.Trunk)
            return common.abonent.trunkRole
        return OrvCommonUi.Enums.TrunkRole.Unknown
    }

    spacing: Style.defaultMargin

    GridLayout {
        columns: 2
        columnSpacing: Style.defaultMargin
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel {
            text: qsTranslate("AbonentPropertiesComponents", "Device type")
            visible: common.showDeviceType
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Label {
            objectName: "abonentDeviceType"
            visible: common.showDeviceType
            // qmllint disable type
            text: !!common.abonent ? OrvCommonUi.EnumConvert.deviceTypeToStr(common.abonent.deviceType, Qt.uiLanguage) : ""
            // qmllint enable type
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Abonent ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "abonentId"
            text: !!common.abonent ? common.abonent.id : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Title"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTextField {
            objectName: "abonentTitle"
            object: common.abonent
            propertyName: "title"
            validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            // An empty title is the abonent's ID wherever the abonent is
            // named: the empty field shows it.
            placeholderText: !!common.abonent ? common.abonent.id : ""
            inputRule: qsTranslate("AbonentPropertiesComponents", "Any text without \";\"; left empty, the abonent is shown by its ID")
            enabled: common.abonentUsable && (common.abonent.linkedAbonentId ?? "") === ""
                     && common.getTrunkRole() !== OrvCommonUi.Enums.TrunkRole.Partner
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Enabled"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "abonentEnabled"
            object: common.abonent
            propertyName: "enabled"
            externalEnabled: !!common.abonent && common.abonent.deviceType !== OrvCommonUi.Enums.DeviceType.Virtual
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTranslate("AbonentPropertiesComponents", "Audio IO Num")
            visible: io_num.visible
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonReadOnlyTextField {
            id: io_num
            objectName: "audioIoNum"
            visible: !common.abonent || common.abonent.isVx6xx !== true
            text: common.abonentUsable ? String(common.abonent.audioIoNum) : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTranslate("AbonentPropertiesComponents", "Audio IO Mode")
            visible: io_num.visible
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonReadOnlyTextField {
            objectName: "audioIoMode"
            visible: io_num.visible
            // qmllint disable type
            text: common.abonentUsable ? OrvCommonUi.EnumConvert.audioIoModeToStr(common.abonent.audioIoMode, Qt.uiLanguage) : ""
            // qmllint enable type
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Comment"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTextField {
            objectName: "abonentComment"
            object: common.abonent
            propertyName: "comment"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Group"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        RowLayout {
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            MatrixGroupComboBox {
                id: group_box
                objectName: "matrixGroup"
                // qmllint disable unqualified
                model: _matrix_group_sort_model
                // qmllint enable unqualified
                object: common.abonent
                propertyName: "matrixGroupId"
                textRole: "name"
                valueRole: "id"
                Layout.fillWidth: true
            }
            Button {
                objectName: "clearGroupButton"
                text: qsTranslate("AbonentPropertiesComponents", "Clear group")
                visible: group_box.currentIndex >= 0
                onClicked: {
                    if (common.abonent)
                        common.abonent.matrixGroupId = ""
                }
            }
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Show group"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "showGroup"
            object: common.abonent
            propertyName: "showGroup"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Mute In"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "muteIn"
            object: common.abonent
            propertyName: "muteIn"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Mute Out"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "muteOut"
            object: common.abonent
            propertyName: "muteOut"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Alias"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectTextField {
            objectName: "abonentAlias"
            object: common.abonent
            propertyName: "alias"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Show alias"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "showAlias"
            object: common.abonent
            propertyName: "showAlias"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Enable logging"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableLogging"
            object: common.abonent
            propertyName: "enableLogging"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Do not create directories"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "writeAudioLogsToRootFolder"
            object: common.abonent
            propertyName: "writeAudioLogsToRootFolder"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Service tap logging mode"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectComboBox {
            objectName: "logServiceTapMode"
            object: common.abonent
            propertyName: "logServiceTapMode"
            model: !!common.abonent ? common.abonent.availableLogServiceTapModes : null
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTranslate("AbonentPropertiesComponents", "Muting on the device")
            visible: mute_row.visible
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        RowLayout {
            id: mute_row
            visible: !common.abonent || common.abonent.isVx612Like !== true
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            CommonObjectCheckBox {
                id: mute_box
                objectName: "globalAutoMuteEnabled"
                object: common.abonent
                propertyName: "globalAutoMuteEnabled"
            }
            Label { text: qsTranslate("AbonentPropertiesComponents", "dB") }
            CommonObjectIntTextField {
                objectName: "globalAutoMuteLevelDb"
                object: common.abonent
                propertyName: "globalAutoMuteLevelDb"
                from: -100
                to: 0
                enabled: common.abonentUsable && mute_box.checked
                Layout.fillWidth: true
            }
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Enable logging of events in the database"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableDBLogging"
            object: common.abonent
            propertyName: "enableDBLogging"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }

    CommonAdminGroupBox {
        id: attributes_group
        objectName: "abonentCustomAttributesGroup"
        title: qsTranslate("AbonentPropertiesComponents", "Custom attributes")
        borderType: 2
        // qmllint disable unqualified
        visible: _icom_data_manager.abonentCustomAttributesTitles.length > 0
        // qmllint enable unqualified
        Layout.fillWidth: true
        Layout.bottomMargin: matrices_group.visible ? -common.spacing : 0

        CustomAttributesProperties {
            x: Style.defaultMargin
            width: attributes_group.availableWidth - 2 * Style.defaultMargin
            // qmllint disable unqualified
            attributesTitles: _icom_data_manager.abonentCustomAttributesTitles
            // qmllint enable unqualified
            attributesModel: common.abonentUsable ? common.abonent.customAttributesModel : null
        }
    }
    CommonAdminGroupBox {
        id: matrices_group
        objectName: "abonentMatricesGroup"
        title: qsTranslate("AbonentPropertiesComponents", "Matrices")
        borderType: 2
        expanded: true
        visible: !common.abonent || common.abonent.deviceType !== OrvCommonUi.Enums.DeviceType.VX632
        Layout.fillWidth: true

        GridLayout {
            x: Style.defaultMargin
            width: matrices_group.availableWidth - 2 * Style.defaultMargin
            columns: 2

            RowLayout {
                spacing: 10
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

                Label { text: qsTranslate("AbonentPropertiesComponents", "IFB source"); elide: Text.ElideRight }
                CommonObjectCheckBox { objectName: "isIfbSource"; object: common.abonent; propertyName: "isIfbSource" }
            }
            RowLayout {
                spacing: 10
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

                Label { text: qsTranslate("AbonentPropertiesComponents", "IFB destination"); elide: Text.ElideRight }
                CommonObjectCheckBox { objectName: "isIfbDestination"; object: common.abonent; propertyName: "isIfbDestination" }
            }
        }
    }
}
