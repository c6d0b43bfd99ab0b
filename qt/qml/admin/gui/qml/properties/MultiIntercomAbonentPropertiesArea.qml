// Several connection members edited at once through the members' aggregate:
// channel state, levels, operation mode, role, tap source, VOX, speak and
// switch modes and the free-channel slot type. Rows whose meaning depends on
// a value the members share are hidden while they disagree.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    required property var aggrObject
    property int layoutSpacing: 6
    readonly property bool aggrValid: !!aggrObject && aggrObject.valid
    readonly property bool voxMode: aggrValid && aggrObject.operationMode === OrvCommonUi.Enums.IntercomOperationMode.Vox
    // Every member with a valid slot of its own sits on a free slot of a
    // VX-612-like panel.
    readonly property bool freeSlotsOnly: {
        if (!aggrObject || !aggrObject.objects)
            return true
        const list = aggrObject.objects
        for (let i = 0; i < list.length; ++i) {
            const member = list[i]
            if (!member || !member.valid || typeof member.getSelfSlotObject !== "function")
                continue
            const slotObject = member.getSelfSlotObject()
            if (!slotObject || !slotObject.valid)
                continue
            if (slotObject.slotType !== Enums.SlotType.Free || !slotObject.isVx612Like)
                return false
        }
        return true
    }

    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // A list of values as plain numbers (none while the aggregate has not
    // intersected its objects' lists yet).
    function numbers(list: var): var {
        const values = []
        for (let i = 0; list && i < list.length; ++i)
            values.push(Number(list[i]))
        return values
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        GridLayout {
            columns: 2
            Layout.fillWidth: true

            CommonGridLabel { text: qsTr("Channel state"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            Item {
                implicitHeight: Math.max(state_box.implicitHeight, state_text.implicitHeight)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                CommonObjectComboBox {
                    id: state_box
                    objectName: "connectionState"
                    width: parent.width
                    visible: !state_text.visible
                    object: area.aggrObject
                    propertyName: "connectionState"
                    model: OrvCommonUi.EnumConvert.getIntercomConnectionStatesOfNumbers(
                               area.numbers(area.aggrObject ? area.aggrObject.allowedConnectionStates : null), Qt.uiLanguage)
                    enabled: area.aggrValid
                             && area.aggrObject.deviceType !== OrvCommonUi.Enums.DeviceType.SipProxy
                             && operation_box.currentIndex >= 0
                }
                CommonReadOnlyTextField {
                    id: state_text
                    objectName: "connectionStateText"
                    width: parent.width
                    visible: !area.aggrValid || area.voxMode
                    text: area.aggrValid && area.aggrObject.connectionState !== null
                          ? OrvCommonUi.EnumConvert.intercomConnectionStateToStr(area.aggrObject.connectionState, Qt.uiLanguage) : ""
                }
            }
            CommonGridLabel { text: qsTr("In level in connection"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectDoubleTextField {
                objectName: "inGain"
                object: area.aggrObject
                propertyName: "inGain"
                from: -100
                to: 12
                decimals: 1
                placeholderText: area.aggrValid && area.aggrObject.inGainDifferent
                                 ? area.aggrObject.differentPlaceholderText : ""
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Out level in connection"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectDoubleTextField {
                objectName: "outGain"
                object: area.aggrObject
                propertyName: "outGain"
                from: -100
                to: 12
                decimals: 1
                placeholderText: area.aggrValid && area.aggrObject.outGainDifferent
                                 ? area.aggrObject.differentPlaceholderText : ""
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Operation mode"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectComboBox {
                id: operation_box
                objectName: "operationMode"
                object: area.aggrObject
                propertyName: "operationMode"
                model: OrvCommonUi.EnumConvert.getIntercomOperationModesWithCommentsOfNumbers(
                           area.numbers(area.aggrObject ? area.aggrObject.allowedOperationModes : null), Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: role_box.visible
                text: qsTr("Role")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                id: role_box
                objectName: "role"
                visible: area.aggrValid
                         && area.aggrObject.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
                object: area.aggrObject
                propertyName: "role"
                model: OrvCommonUi.EnumConvert.getAllIntercomRoles(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Tap source"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectComboBox {
                objectName: "tapMode"
                object: area.aggrObject
                propertyName: "tapMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomTapModes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: vox_box.visible
                text: qsTr("Vox mode")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                id: vox_box
                objectName: "voxMode"
                visible: area.voxMode
                object: area.aggrObject
                propertyName: "voxMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomVoxModes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: speak_box.visible
                text: qsTr("Speak mode")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                id: speak_box
                objectName: "speakControlMode"
                visible: area.aggrValid && area.aggrObject.canChangeSpeakControlMode === true
                object: area.aggrObject
                propertyName: "speakControlMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomSpeakControlModes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: switch_box.visible
                text: qsTr("Switch state")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                id: switch_box
                objectName: "stateControlMode"
                visible: area.aggrValid && area.aggrObject.canChangeStateControlMode === true
                object: area.aggrObject
                propertyName: "stateControlMode"
                model: OrvCommonUi.EnumConvert.getAllIntercomStateControlModes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: free_box.visible
                text: qsTr("Free channel slot type")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                id: free_box
                objectName: "freeChannelSlotType"
                visible: area.freeSlotsOnly
                object: area.aggrObject
                propertyName: "freeChannelSlotType"
                model: OrvCommonUi.EnumConvert.getAllFreeChannelSlotTypes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
    }
}
