// The properties of one intercom connection, a partner connection or a
// group, as rows without a frame of their own (the hosts put them into
// their "Connection properties" box): what the server decides shown as
// text, the connection's own settings edited in its edit buffer. Which rows
// show depends on the connection's type, on its subtype (a multiabonent or
// an autogroup has no transmission and telephone-hybrid settings) and on
// whether the group holds a telephone hybrid on air and a reporter. A group
// ends with its custom attributes and the "Matrices" box.
//
// Reads the root-context name `_icom_data_manager` (the id rule, the
// creator abonent of a dynamic connection, the groups' attribute titles).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    property IcomConnectionObject icomConnection: null

    readonly property bool isGroupConnection: !!priv.connection
        && priv.connection.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
    // A group ends with the "Matrices" box: its host drops its own bottom
    // padding meanwhile.
    readonly property bool hasBottomFramePadding: area.isGroupConnection
    readonly property bool isMultiAboOrRef: priv.usable && appWindow.isMultiAboOrRefSubtype(priv.connection.subtype)
    readonly property bool isTelHybridGroup: priv.usable && priv.membersRevision >= 0
                                             && priv.connection.isTelHybridGroup()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    QtObject {
        id: priv

        // The connection read as a plain value: the linter of Qt 6.4 does
        // not resolve the other module's enumeration types of its
        // properties.
        readonly property var connection: area.icomConnection
        readonly property bool usable: !!priv.connection && priv.connection.valid
        // Counts the server's changes of the members, after which the
        // members' roles are asked again.
        property int membersRevision: 0
        // Every operation mode but the undefined and the common one, in
        // their order, with the comments of their kinds.
        readonly property var igsModes: {
            const modes = []
            for (const entry of OrvCommonUi.EnumConvert.getAllIntercomOperationModes(Qt.uiLanguage))
                modes.push(entry.number)
            return OrvCommonUi.EnumConvert.getIntercomOperationModesWithCommentsOfNumbers(modes, Qt.uiLanguage)
        }
        // The title of the abonent that made a dynamic connection; empty
        // once no abonent has that id.
        readonly property string creatorTitle: {
            if (!priv.usable || !priv.connection.isDynamic)
                return ""
            const creator = _icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById(
                                                              priv.connection.dynamicConnectionCreatorAbonentId)) as AbonentObject
            return creator ? creator.title : ""
        }
    }

    Connections {
        target: area.icomConnection
        function onConnectionsChanged() { ++priv.membersRevision }
    }

    // A label of the grid; the cells of both columns share the width.
    component RowLabel: CommonGridLabel {
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }
    component ReadOnlyCell: CommonReadOnlyTextField {
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    component TextCell: CommonObjectTextField {
        object: area.icomConnection
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    component CheckCell: CommonObjectCheckBox {
        object: area.icomConnection
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    component ComboCell: CommonObjectComboBox {
        object: area.icomConnection
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    // One role mute of a group, both cells: its label, then the enable
    // flag, "dB" and the level, which can be edited only while the flag is
    // on and keeps its value while it is off.
    component RoleMuteRow: RowLayout {
        id: mute_row

        required property var modelData

        visible: area.isGroupConnection
        spacing: Style.defaultMargin
        Layout.columnSpan: 2
        Layout.fillWidth: true

        RowLabel { text: qsTr(mute_row.modelData.label); Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            CommonObjectCheckBox {
                id: mute_flag
                objectName: mute_row.modelData.flag
                object: area.icomConnection
                propertyName: mute_row.modelData.flag
            }
            Label {
                text: qsTr("dB")
            }
            UserEditedIntTextField {
                objectName: mute_row.modelData.level
                object: area.icomConnection
                propertyName: mute_row.modelData.level
                rangeFrom: -100
                rangeTo: 12
                enabled: mute_flag.checked
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        id: column
        width: area.width

        GridLayout {
            columns: 2
            columnSpacing: Style.defaultMargin
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            RowLabel { text: qsTr("Connection ID") }
            ReadOnlyCell {
                objectName: "connectionId"
                text: priv.connection ? priv.connection.id : ""
            }
            RowLabel { text: qsTr("Created by") }
            ReadOnlyCell {
                objectName: "userCreated"
                text: priv.connection ? priv.connection.userCreated : ""
            }
            RowLabel { text: qsTr("Date created") }
            ReadOnlyCell {
                objectName: "dateCreated"
                text: priv.connection ? priv.connection.dateCreated : ""
            }
            RowLabel { text: qsTr("Connection type") }
            ReadOnlyCell {
                objectName: "connectionType"
                text: priv.connection
                      ? OrvCommonUi.EnumConvert.intercomConnectionTypeToStr(priv.connection.connectionType, Qt.uiLanguage) : ""
            }
            RowLabel { text: qsTr("Connection subtype") }
            ReadOnlyCell {
                objectName: "subtype"
                text: priv.connection
                      ? OrvCommonUi.EnumConvert.intercomConnectionSubtypeToStr(priv.connection.subtype, Qt.uiLanguage) : ""
            }
            RowLabel { text: qsTr("Commutation type") }
            ReadOnlyCell {
                objectName: "commutationType"
                text: priv.connection
                      ? OrvCommonUi.EnumConvert.intercomCommutationTypeToStr(priv.connection.commutationType, Qt.uiLanguage) : ""
            }
            RowLabel { text: qsTr("Name"); visible: area.isGroupConnection }
            TextCell {
                objectName: "name"
                visible: area.isGroupConnection
                propertyName: "name"
                // ";" separates names in the server's lists.
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            }
            RowLabel { text: qsTr("Description"); visible: area.isGroupConnection }
            TextCell {
                objectName: "description"
                visible: area.isGroupConnection
                propertyName: "description"
            }
            RowLabel { text: qsTr("Blocked") }
            CheckCell {
                objectName: "blocked"
                propertyName: "blocked"
            }
            RowLabel { text: qsTr("Mute on hold") }
            CheckCell {
                objectName: "autoMuteEnabled"
                propertyName: "autoMuteEnabled"
            }
            RowLabel { text: qsTr("Automation ID") }
            TextCell {
                objectName: "automationId"
                propertyName: "automationId"
                validator: RegularExpressionValidator { regularExpression: _icom_data_manager.regexIdPattern() }
                emptyAllowed: true
                inputRule: qsTr("Latin letters, Cyrillic letters А to Я, digits and _ - # . ; empty for none")
            }
            RowLabel { text: qsTr("Audio transmission mode"); visible: !area.isMultiAboOrRef }
            ComboCell {
                objectName: "sourceTransmissionMode"
                visible: !area.isMultiAboOrRef
                propertyName: "sourceTransmissionMode"
                model: OrvCommonUi.EnumConvert.getAllSourceTransmissionModes(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("IGS default mode"); visible: !area.isMultiAboOrRef }
            ComboCell {
                objectName: "igsDefaultMode"
                visible: !area.isMultiAboOrRef
                propertyName: "igsDefaultMode"
                model: priv.igsModes
            }
            RowLabel { text: qsTr("Tel hybrid conference mode"); visible: tel_conference.visible }
            ComboCell {
                id: tel_conference
                objectName: "telHybridConferenceMode"
                visible: !area.isMultiAboOrRef && area.isTelHybridGroup
                propertyName: "telHybridConferenceMode"
                model: OrvCommonUi.EnumConvert.getAllTelHybridConferenceModes(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Tel hybrid call auto hangup"); visible: tel_conference.visible }
            ComboCell {
                objectName: "telHybridCallAutoHangup"
                visible: tel_conference.visible
                propertyName: "telHybridCallAutoHangup"
                model: OrvCommonUi.EnumConvert.getAllTelHybridCallAutoHangups(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Tel hybrid air switch mode"); visible: tel_conference.visible }
            ComboCell {
                objectName: "telHybridAirSwitchMode"
                visible: tel_conference.visible
                propertyName: "telHybridAirSwitchMode"
                model: OrvCommonUi.EnumConvert.getAllTelHybridAirSwitchModes(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Show last active abonent in group"); visible: area.isGroupConnection }
            CheckCell {
                objectName: "showLastActiveAbonentInGroup"
                visible: area.isGroupConnection
                propertyName: "showLastActiveAbonentInGroup"
            }
            RowLabel { text: qsTr("Ignore IGS as last active"); visible: area.isGroupConnection }
            CheckCell {
                objectName: "ignoreIgsAsLastActiveEnabled"
                visible: area.isGroupConnection
                propertyName: "ignoreIgsAsLastActiveEnabled"
            }
            // The labels are translated in the rows: a list that changes with
            // the language would have the Repeater drop its rows on a switch,
            // and the grid lays out a dropped row until its next polish.
            Repeater {
                model: [
                    { label: QT_TR_NOOP("Mute in CONF group"), flag: "enableMasterRoleMute", level: "masterRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute in RM group"), flag: "enableReplicationMasterRoleMute",
                      level: "replicationMasterRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute PGM"), flag: "enableProgramRoleMute", level: "programRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute IGS"), flag: "enableIgsRoleMute", level: "igsRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute IGO"), flag: "enableIgoRoleMute", level: "igoRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute IGE"), flag: "enableIgeRoleMute", level: "igeRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute IGD"), flag: "enableIgdRoleMute", level: "igdRoleMuteValueDb" },
                    { label: QT_TR_NOOP("Mute TH"), flag: "enableThRoleMute", level: "thRoleMuteValueDb" }
                ]
                delegate: RoleMuteRow {}
            }
            RowLabel { text: qsTr("Created by abonent"); visible: creator.visible }
            ReadOnlyCell {
                id: creator
                objectName: "creatorAbonent"
                visible: priv.usable && priv.connection.isDynamic
                text: priv.creatorTitle
            }
        }
        CommonAdminGroupBox {
            id: attributes_group
            objectName: "customAttributesGroup"
            title: qsTr("Custom attributes")
            borderType: 2
            visible: area.isGroupConnection && _icom_data_manager.groupCustomAttributesTitles.length > 0
            // Touches the "Matrices" box below.
            Layout.bottomMargin: matrices_group.visible ? -column.spacing : 0
            Layout.fillWidth: true

            CustomAttributesProperties {
                x: Style.defaultMargin
                width: attributes_group.availableWidth - 2 * Style.defaultMargin
                attributesTitles: _icom_data_manager.groupCustomAttributesTitles
                attributesModel: priv.usable && area.isGroupConnection ? priv.connection.customAttributesModel : null
            }
        }
        CommonAdminGroupBox {
            id: matrices_group
            objectName: "matricesGroup"
            title: qsTr("Matrices")
            borderType: 2
            expanded: true
            visible: area.isGroupConnection
            Layout.fillWidth: true

            GridLayout {
                x: Style.defaultMargin
                width: matrices_group.availableWidth - 2 * Style.defaultMargin
                columns: 2
                columnSpacing: Style.defaultMargin

                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

                    Label { text: qsTr("IFB source") }
                    NotSupportedCheckBox {
                        boxName: "ifbSource"
                    }
                }
                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

                    Label { text: qsTr("IFB destination") }
                    CommonObjectCheckBox {
                        objectName: "isIfbDestination"
                        object: area.icomConnection
                        propertyName: "isIfbDestination"
                    }
                }
            }
        }
    }
}
