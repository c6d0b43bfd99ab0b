// The properties of one member of an intercom connection (an abonent's
// channel in a partner connection or a group) as rows without a frame of
// their own: the channel's name, state, levels and modes, its role in a
// group, the call indications of the VX-612 family, the free-channel slot
// type and the abilities of the channel menu. The member answers which
// states, modes and VOX modes it may take; the rows offer only those.
//
// Reads the root-context name `_icom_data_manager` (which device types have
// a channel menu) and `appWindow` (the default gain ranges).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    property IcomAbonentObject icomAbonent: null

    readonly property SlotObject slotObj: priv.usable ? priv.member.getSelfSlotObject() : null
    readonly property DeviceObject device: priv.usable ? priv.member.getSelfDeviceObject() : null
    readonly property bool isGroupConnection: !!priv.member
        && priv.member.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
    readonly property bool hasSpecialAbilitiesMenu: !!priv.member
        && _icom_data_manager.hasDeviceSpecialAbilitiesMenu(priv.member.deviceType)
    readonly property bool isSipProxy: !!priv.member
        && priv.member.deviceType === OrvCommonUi.Enums.DeviceType.SipProxy

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    QtObject {
        id: priv

        // The member read as a plain value: the linter of Qt 6.4 does not
        // resolve the other module's enumeration types of its properties.
        readonly property var member: area.icomAbonent
        readonly property bool usable: !!priv.member && priv.member.valid
        readonly property bool voxMode: priv.usable
            && priv.member.operationMode === OrvCommonUi.Enums.IntercomOperationMode.Vox
        readonly property bool vx612Slot: !!area.slotObj && area.slotObj.valid && area.slotObj.isVx612Like
        // Only the panels of the VX-612 family bound their channels' gains.
        readonly property DeviceVx612Object vx612Device: area.device as DeviceVx612Object

        // A list of enumeration values as plain numbers.
        function numbers(list: var): var {
            const values = []
            for (let i = 0; list && i < list.length; ++i)
                values.push(Number(list[i]))
            return values
        }
    }

    // A label of the grid; the cells of both columns share the width.
    component RowLabel: CommonGridLabel {
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }
    component ReadOnlyCell: CommonReadOnlyTextField {
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    component CheckCell: CommonObjectCheckBox {
        object: area.icomAbonent
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    component ComboCell: CommonObjectComboBox {
        object: area.icomAbonent
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    component GainCell: CommonObjectDoubleTextField {
        object: area.icomAbonent
        decimals: 1
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }

    // The abilities of one of the member's menus, a check box each. A box
    // shows the member's value and, toggled by the user, writes the whole
    // list with that one ability changed back into the member.
    component SpecialAbilitiesArea: ColumnLayout {
        id: abilities

        required property string propertyName
        readonly property var valuesInObject: priv.usable && area.icomAbonent[abilities.propertyName]
                                              ? area.icomAbonent[abilities.propertyName] : []

        Repeater {
            model: abilities.valuesInObject
            delegate: RowLayout {
                id: ability_row

                required property int index
                required property var modelData
                readonly property bool checkedInObject: priv.usable && ability_row.modelData.checkedAbility === true

                // Only a state that differs is assigned, so that an update
                // writes nothing back.
                function update() {
                    if (ability_box.checked !== ability_row.checkedInObject)
                        ability_box.checked = ability_row.checkedInObject
                }

                Layout.fillWidth: true
                Component.onCompleted: ability_row.update()

                Connections {
                    target: area
                    function onIcomAbonentChanged() { ability_row.update() }
                }
                Connections {
                    target: abilities
                    function onValuesInObjectChanged() { ability_row.update() }
                }

                Label {
                    text: ability_row.modelData.displayText
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                CommonOrvAdminCheckBox {
                    id: ability_box
                    objectName: "ability" + ability_row.index
                    enabled: priv.usable
                    onCheckedChanged: {
                        if (!priv.usable || ability_box.checked === ability_row.checkedInObject)
                            return
                        const values = abilities.valuesInObject.map(entry => Object.assign({}, entry))
                        values[ability_row.index].checkedAbility = ability_box.checked
                        area.icomAbonent[abilities.propertyName] = values
                    }
                }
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

            RowLabel { text: qsTr("Abonent ID") }
            ReadOnlyCell {
                objectName: "abonentId"
                text: priv.member ? priv.member.abonentId : ""
            }
            RowLabel { text: qsTr("Device type") }
            ReadOnlyCell {
                objectName: "deviceType"
                text: priv.member ? OrvCommonUi.EnumConvert.deviceTypeToStr(priv.member.deviceType, Qt.uiLanguage) : ""
            }
            RowLabel { text: qsTr("Abonent type") }
            ReadOnlyCell {
                objectName: "abonentType"
                text: priv.member ? OrvCommonUi.EnumConvert.abonentTypeToStr(priv.member.abonentType, Qt.uiLanguage) : ""
            }
            RowLabel { text: qsTr("Channel name") }
            CommonObjectTextField {
                objectName: "slotName"
                object: area.icomAbonent
                propertyName: "slotName"
                // ";" separates names in the server's lists.
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RowLabel { text: qsTr("Channel state") }
            // In VOX mode the signal decides the state: it is shown, not
            // chosen.
            Item {
                implicitHeight: Math.max(state_box.implicitHeight, state_text.implicitHeight)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

                CommonObjectComboBox {
                    id: state_box
                    objectName: "connectionState"
                    width: parent.width
                    visible: !state_text.visible
                    enabled: usable() && !area.isSipProxy
                    object: area.icomAbonent
                    propertyName: "connectionState"
                    model: OrvCommonUi.EnumConvert.getIntercomConnectionStatesOfNumbers(
                               priv.numbers(priv.usable ? priv.member.allowedConnectionStates : null), Qt.uiLanguage)
                }
                CommonReadOnlyTextField {
                    id: state_text
                    objectName: "connectionStateText"
                    width: parent.width
                    visible: !priv.usable || priv.voxMode
                    text: priv.usable ? OrvCommonUi.EnumConvert.intercomConnectionStateToStr(priv.member.connectionState, Qt.uiLanguage)
                                      : ""
                }
            }
            RowLabel { text: qsTr("In level in connection") }
            GainCell {
                objectName: "inGain"
                propertyName: "inGain"
                from: priv.vx612Device ? priv.vx612Device.lowerBoundChannelMicrophoneGainDb : appWindow.inGainDbMinDef
                to: priv.vx612Device ? priv.vx612Device.upperBoundChannelMicrophoneGainDb : appWindow.inGainDbMaxDef
            }
            RowLabel { text: qsTr("Out level in connection") }
            GainCell {
                objectName: "outGain"
                propertyName: "outGain"
                from: priv.vx612Device ? priv.vx612Device.lowerBoundChannelSpeakerGainDb : appWindow.outGainDbMinDef
                to: priv.vx612Device ? priv.vx612Device.upperBoundChannelSpeakerGainDb : appWindow.outGainDbMaxDef
            }
            RowLabel { text: qsTr("Operation mode") }
            ComboCell {
                objectName: "operationMode"
                propertyName: "operationMode"
                model: OrvCommonUi.EnumConvert.getIntercomOperationModesWithCommentsOfNumbers(
                           priv.numbers(priv.usable ? priv.member.allowedOperationModes : null), Qt.uiLanguage)
            }
            RowLabel { text: qsTr("VOX indication in Dialog"); visible: priv.vx612Slot }
            CheckCell {
                objectName: "partnerSignalDependentStateIndication"
                visible: priv.vx612Slot
                propertyName: "partnerSignalDependentStateIndication"
            }
            RowLabel { text: qsTr("Role"); visible: area.isGroupConnection }
            ComboCell {
                objectName: "role"
                visible: area.isGroupConnection
                // A multiabonent's or an autogroup's roles are the server's.
                enabled: priv.usable && !appWindow.isMultiAboOrRefSubtype(priv.member.connectionSubtype)
                propertyName: "role"
                model: OrvCommonUi.EnumConvert.getAllIntercomRoles(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Tap source") }
            ComboCell {
                objectName: "tapMode"
                propertyName: "tapMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomTapModes(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Vox mode"); visible: priv.voxMode }
            ComboCell {
                objectName: "voxMode"
                visible: priv.voxMode
                propertyName: "voxMode"
                model: OrvCommonUi.EnumConvert.getIntercomVoxModes(
                           priv.numbers(priv.usable ? priv.member.allowedVoxModes : null), Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Speak mode"); visible: speak_box.visible }
            ComboCell {
                id: speak_box
                objectName: "speakControlMode"
                visible: priv.usable && priv.member.canChangeSpeakControlMode
                propertyName: "speakControlMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomSpeakControlModes(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Switch state"); visible: switch_box.visible }
            ComboCell {
                id: switch_box
                objectName: "stateControlMode"
                visible: priv.usable && priv.member.canChangeStateControlMode
                propertyName: "stateControlMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomStateControlModes(Qt.uiLanguage)
            }
            RowLabel { text: qsTr("Missed call indication"); visible: priv.vx612Slot }
            CheckCell {
                objectName: "missedCallIndicationEnabled"
                visible: priv.vx612Slot
                propertyName: "missedCallIndicationEnabled"
            }
            RowLabel { text: qsTr("Incoming call indication"); visible: priv.vx612Slot }
            CheckCell {
                objectName: "incomingCallIndicationEnabled"
                visible: priv.vx612Slot
                propertyName: "incomingCallIndicationEnabled"
            }
            RowLabel { text: qsTr("Active connection indication"); visible: priv.vx612Slot }
            CheckCell {
                objectName: "activeConnectionIndicationEnabled"
                visible: priv.vx612Slot
                propertyName: "activeConnectionIndicationEnabled"
            }
            RowLabel { text: qsTr("Free channel slot type"); visible: free_box.visible }
            ComboCell {
                id: free_box
                objectName: "freeChannelSlotType"
                visible: priv.vx612Slot && area.slotObj.slotType === Enums.SlotType.Free
                propertyName: "freeChannelSlotType"
                model: OrvCommonUi.EnumConvert.getAllFreeChannelSlotTypes(Qt.uiLanguage)
            }
        }
        GroupBox {
            id: menu_group
            objectName: "channelMenuGroup"
            title: qsTr("Channel menu")
            visible: area.hasSpecialAbilitiesMenu
            Layout.fillWidth: true

            SpecialAbilitiesArea {
                width: menu_group.availableWidth
                propertyName: "rightMenuValues"
            }
        }
    }
}
