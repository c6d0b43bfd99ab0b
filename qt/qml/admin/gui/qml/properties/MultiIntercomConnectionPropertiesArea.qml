// Several connections edited at once through the connections' aggregate:
// name, description, blocked and auto mute; for groups the audio
// transmission, telephone-hybrid settings and the three role mutes; IFB
// destination and the groups' custom attributes.
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles of groups).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    required property var aggrObject
    property bool onlyGroups: false
    readonly property bool aggrValid: !!aggrObject && aggrObject.valid
    readonly property bool isGroupConnection: {
        const list = aggrObject && aggrObject.objects ? aggrObject.objects : []
        for (let i = 0; i < list.length; ++i) {
            const connection = list[i]
            if (connection && connection.valid
                    && connection.connectionType !== OrvCommonUi.Enums.IntercomConnectionType.GroupConnection)
                return false
        }
        return true
    }

    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // One role mute row: the tri-state box, "dB" and the level, which is
    // enabled while the box is checked or mixed.
    component RoleMuteRow: RowLayout {
        id: row
        required property string enableName
        required property string levelName
        required property bool different

        CommonObjectTristateCheckBox {
            id: mute_box
            objectName: row.enableName
            object: area.aggrObject
            propertyName: row.enableName
        }
        Label {
            text: qsTr("dB")
        }
        CommonObjectIntTextField {
            objectName: row.levelName
            object: area.aggrObject
            propertyName: row.levelName
            from: -100
            to: 12
            enabled: usable() && mute_box.checkState !== Qt.Unchecked
            placeholderText: row.different ? area.aggrObject.differentPlaceholderText : ""
            Layout.fillWidth: true
        }
    }

    ColumnLayout {
        id: column
        width: area.width

        GridLayout {
            columns: 2
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            CommonGridLabel { text: qsTr("Name"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTextField {
                objectName: "name"
                object: area.aggrObject
                propertyName: "name"
                // As in the panel of one connection: ";" separates names in
                // the server's lists.
                validator: RegularExpressionValidator { regularExpression: /[^;]*/ }
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Description"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTextField {
                objectName: "description"
                object: area.aggrObject
                propertyName: "description"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Blocked"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTristateCheckBox {
                objectName: "blocked"
                object: area.aggrObject
                propertyName: "blocked"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Auto mute"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTristateCheckBox {
                objectName: "autoMuteEnabled"
                object: area.aggrObject
                propertyName: "autoMuteEnabled"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: area.onlyGroups
                text: qsTr("Audio transmission mode")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                objectName: "sourceTransmissionMode"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "sourceTransmissionMode"
                model: OrvCommonUi.EnumConvert.getAllSourceTransmissionModes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: area.onlyGroups
                text: qsTr("Tel hybrid conference mode")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                objectName: "telHybridConferenceMode"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "telHybridConferenceMode"
                model: OrvCommonUi.EnumConvert.getAllTelHybridConferenceModes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: area.onlyGroups
                text: qsTr("Tel hybrid call auto hangup")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                objectName: "telHybridCallAutoHangup"
                visible: area.onlyGroups
                object: area.aggrObject
                propertyName: "telHybridCallAutoHangup"
                model: OrvCommonUi.EnumConvert.getAllTelHybridCallAutoHangups(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: area.isGroupConnection
                text: qsTr("Mute in CONF group")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RoleMuteRow {
                visible: area.isGroupConnection
                enableName: "enableMasterRoleMute"
                levelName: "masterRoleMuteValueDb"
                different: area.aggrValid && area.aggrObject.masterRoleMuteValueDbDifferent
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: area.isGroupConnection
                text: qsTr("Mute in RM group")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RoleMuteRow {
                visible: area.isGroupConnection
                enableName: "enableReplicationMasterRoleMute"
                levelName: "replicationMasterRoleMuteValueDb"
                different: area.aggrValid && area.aggrObject.replicationMasterRoleMuteValueDbDifferent
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: area.isGroupConnection
                text: qsTr("Mute PGM")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RoleMuteRow {
                visible: area.isGroupConnection
                enableName: "enableProgramRoleMute"
                levelName: "programRoleMuteValueDb"
                different: area.aggrValid && area.aggrObject.programRoleMuteValueDbDifferent
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
        CommonAdminGroupBox {
            id: matrices_group
            objectName: "matricesGroup"
            title: qsTr("Matrices")
            borderType: 2
            expanded: true
            Layout.fillWidth: true

            GridLayout {
                x: Style.defaultMargin
                width: matrices_group.availableWidth - 2 * Style.defaultMargin
                columns: 2
                columnSpacing: 10

                CommonGridLabel { text: qsTr("IFB source"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
                NotSupportedCheckBox {
                    boxName: "ifbSource"
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                }
                CommonGridLabel { text: qsTr("IFB destination"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
                CommonObjectTristateCheckBox {
                    objectName: "isIfbDestination"
                    object: area.aggrObject
                    propertyName: "isIfbDestination"
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                }
            }
        }
        CommonAdminGroupBox {
            id: attributes_group
            objectName: "customAttributesGroup"
            title: qsTr("Custom attributes")
            borderType: 2
            visible: _icom_data_manager.groupCustomAttributesTitles.length > 0
            Layout.topMargin: -column.spacing
            Layout.fillWidth: true

            MultiCustomAttributesProperties {
                x: Style.defaultMargin
                width: attributes_group.availableWidth - 2 * Style.defaultMargin
                attributesTitles: _icom_data_manager.groupCustomAttributesTitles
                aggregateRepeater: area.aggrObject ? area.aggrObject.customAttributesRepeater : null
            }
        }
    }
}
