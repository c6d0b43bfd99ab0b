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

    AggregateObjectBase.VarProperty {
        id: p_connectionState
        propertyName: "connectionState"
    }
    AggregateObjectBase.ListPropertyIntersection {
        id: p_allowedConnectionStates
        propertyName: "allowedConnectionStates"
    }
    AggregateObjectBase.DoubleProperty {
        id: p_inGain
        propertyName: "inGain"
    }
    AggregateObjectBase.DoubleProperty {
        id: p_outGain
        propertyName: "outGain"
    }
    AggregateObjectBase.VarProperty {
        id: p_operationMode
        propertyName: "operationMode"
    }
    AggregateObjectBase.ListPropertyIntersection {
        id: p_allowedOperationModes
        propertyName: "allowedOperationModes"
    }
    AggregateObjectBase.VarProperty {
        id: p_role
        propertyName: "role"
    }
    AggregateObjectBase.VarProperty {
        id: p_tapMode
        propertyName: "tapMode"
    }
    AggregateObjectBase.VarProperty {
        id: p_voxMode
        propertyName: "voxMode"
    }
    AggregateObjectBase.VarProperty {
        id: p_speakControlMode
        propertyName: "speakControlMode"
    }
    AggregateObjectBase.VarProperty {
        id: p_stateControlMode
        propertyName: "stateControlMode"
    }
    AggregateObjectBase.VarProperty {
        id: p_freeChannelSlotType
        propertyName: "freeChannelSlotType"
    }
    AggregateObjectBase.VarProperty {
        id: p_connectionType
        propertyName: "connectionType"
    }
    AggregateObjectBase.VarProperty {
        id: p_deviceType
        propertyName: "deviceType"
    }
    AggregateObjectBase.VarProperty {
        id: p_canChangeSpeakControlMode
        propertyName: "canChangeSpeakControlMode"
    }
    AggregateObjectBase.VarProperty {
        id: p_canChangeStateControlMode
        propertyName: "canChangeStateControlMode"
    }
}
