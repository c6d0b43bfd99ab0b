// Several connection members (the channels of abonents) edited as one. It
// also stands in for a single member in the member's context menu: its
// set-and-apply functions send the value to every valid member at once and
// leave the user values to follow the members' notifications.
import QtQuick
import admin.gui

AggregateObjectBase {
    id: aggr

    property alias connectionState: p_connectionState.userValue
    readonly property alias allowedConnectionStates: p_allowedConnectionStates.intersection
    property alias inGain: p_inGain.userValue
    readonly property alias inGainDifferent: p_inGain.differentValues
    property alias outGain: p_outGain.userValue
    readonly property alias outGainDifferent: p_outGain.differentValues
    property alias operationMode: p_operationMode.userValue
    readonly property alias allowedOperationModes: p_allowedOperationModes.intersection
    property alias role: p_role.userValue
    property alias tapMode: p_tapMode.userValue
    property alias voxMode: p_voxMode.userValue
    property alias speakControlMode: p_speakControlMode.userValue
    property alias stateControlMode: p_stateControlMode.userValue
    property alias freeChannelSlotType: p_freeChannelSlotType.userValue
    readonly property alias connectionType: p_connectionType.userValue
    readonly property alias deviceType: p_deviceType.userValue
    readonly property alias canChangeSpeakControlMode: p_canChangeSpeakControlMode.userValue
    readonly property alias canChangeStateControlMode: p_canChangeStateControlMode.userValue
    readonly property bool modified: p_connectionState.modified
                                     || p_inGain.modified
                                     || p_outGain.modified
                                     || p_operationMode.modified
                                     || p_role.modified
                                     || p_tapMode.modified
                                     || p_voxMode.modified
                                     || p_speakControlMode.modified
                                     || p_stateControlMode.modified
                                     || p_freeChannelSlotType.modified

    // Calls `name(value)` on every valid member.
    function setApplyOnMembers(name: string, value: var) {
        if (!objects)
            return
        for (let i = 0; i < objects.length; ++i) {
            const member = objects[i]
            if (member && member.valid && offers(member, name))
                member[name](value)
        }
    }
    function setApplyOperationMode(value: var) { setApplyOnMembers("setApplyOperationMode", value) }
    function setApplyConnectionState(value: var) { setApplyOnMembers("setApplyConnectionState", value) }
    function setApplyTapMode(value: var) { setApplyOnMembers("setApplyTapMode", value) }
    function setApplyRole(value: var) { setApplyOnMembers("setApplyRole", value) }
    function setApplyVoxMode(value: var) { setApplyOnMembers("setApplyVoxMode", value) }
    function setApplySpeakControlMode(value: var) { setApplyOnMembers("setApplySpeakControlMode", value) }
    function setApplyFreeChannelSlotType(value: var) { setApplyOnMembers("setApplyFreeChannelSlotType", value) }

    AggregateVarProperty {
        id: p_connectionState
        propertyName: "connectionState"
    }
    AggregateListPropertyIntersection {
        id: p_allowedConnectionStates
        propertyName: "allowedConnectionStates"
    }
    AggregateDoubleProperty {
        id: p_inGain
        propertyName: "inGain"
    }
    AggregateDoubleProperty {
        id: p_outGain
        propertyName: "outGain"
    }
    AggregateVarProperty {
        id: p_operationMode
        propertyName: "operationMode"
    }
    AggregateListPropertyIntersection {
        id: p_allowedOperationModes
        propertyName: "allowedOperationModes"
    }
    AggregateVarProperty {
        id: p_role
        propertyName: "role"
    }
    AggregateVarProperty {
        id: p_tapMode
        propertyName: "tapMode"
    }
    AggregateVarProperty {
        id: p_voxMode
        propertyName: "voxMode"
    }
    AggregateVarProperty {
        id: p_speakControlMode
        propertyName: "speakControlMode"
    }
    AggregateVarProperty {
        id: p_stateControlMode
        propertyName: "stateControlMode"
    }
    AggregateVarProperty {
        id: p_freeChannelSlotType
        propertyName: "freeChannelSlotType"
    }
    AggregateVarProperty {
        id: p_connectionType
        propertyName: "connectionType"
    }
    AggregateVarProperty {
        id: p_deviceType
        propertyName: "deviceType"
    }
    AggregateVarProperty {
        id: p_canChangeSpeakControlMode
        propertyName: "canChangeSpeakControlMode"
    }
    AggregateVarProperty {
        id: p_canChangeStateControlMode
        propertyName: "canChangeStateControlMode"
    }
}
