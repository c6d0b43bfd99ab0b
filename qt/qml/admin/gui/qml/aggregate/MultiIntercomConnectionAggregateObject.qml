// Several selected connections (groups and others) edited as one.
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles of groups).
import QtQuick
import admin.gui

AggregateObjectBase {
    id: aggr

    property alias name: p_name.userValue
    property alias description: p_description.userValue
    property alias blocked: p_blocked.userValue
    property alias autoMuteEnabled: p_autoMuteEnabled.userValue
    property alias sourceTransmissionMode: p_sourceTransmissionMode.userValue
    property alias telHybridConferenceMode: p_telHybridConferenceMode.userValue
    property alias telHybridCallAutoHangup: p_telHybridCallAutoHangup.userValue
    property alias telHybridAirSwitchMode: p_telHybridAirSwitchMode.userValue
    property alias isIfbDestination: p_isIfbDestination.userValue
    property alias enableMasterRoleMute: p_enableMasterRoleMute.userValue
    property alias masterRoleMuteValueDb: p_masterRoleMuteValueDb.userValue
    readonly property alias masterRoleMuteValueDbDifferent: p_masterRoleMuteValueDb.differentValues
    property alias enableReplicationMasterRoleMute: p_enableReplicationMasterRoleMute.userValue
    property alias replicationMasterRoleMuteValueDb: p_replicationMasterRoleMuteValueDb.userValue
    readonly property alias replicationMasterRoleMuteValueDbDifferent: p_replicationMasterRoleMuteValueDb.differentValues
    property alias enableProgramRoleMute: p_enableProgramRoleMute.userValue
    property alias programRoleMuteValueDb: p_programRoleMuteValueDb.userValue
    readonly property alias programRoleMuteValueDbDifferent: p_programRoleMuteValueDb.differentValues
    readonly property alias customAttributesRepeater: attributes
    readonly property bool modified: p_name.modified
                                     || p_description.modified
                                     || p_blocked.modified
                                     || p_autoMuteEnabled.modified
                                     || p_sourceTransmissionMode.modified
                                     || p_telHybridConferenceMode.modified
                                     || p_telHybridCallAutoHangup.modified
                                     || p_telHybridAirSwitchMode.modified
                                     || p_isIfbDestination.modified
                                     || p_enableMasterRoleMute.modified
                                     || p_masterRoleMuteValueDb.modified
                                     || p_enableReplicationMasterRoleMute.modified
                                     || p_replicationMasterRoleMuteValueDb.modified
                                     || p_enableProgramRoleMute.modified
                                     || p_programRoleMuteValueDb.modified
                                     || attributes.modified

    AggregateStringProperty {
        id: p_name
        propertyName: "name"
    }
    AggregateStringProperty {
        id: p_description
        propertyName: "description"
    }
    AggregateCheckStateProperty {
        id: p_blocked
        propertyName: "blocked"
    }
    AggregateCheckStateProperty {
        id: p_autoMuteEnabled
        propertyName: "autoMuteEnabled"
    }
    AggregateVarProperty {
        id: p_sourceTransmissionMode
        propertyName: "sourceTransmissionMode"
    }
    AggregateVarProperty {
        id: p_telHybridConferenceMode
        propertyName: "telHybridConferenceMode"
    }
    AggregateVarProperty {
        id: p_telHybridCallAutoHangup
        propertyName: "telHybridCallAutoHangup"
    }
    AggregateVarProperty {
        id: p_telHybridAirSwitchMode
        propertyName: "telHybridAirSwitchMode"
    }
    AggregateCheckStateProperty {
        id: p_isIfbDestination
        propertyName: "isIfbDestination"
    }
    AggregateCheckStateProperty {
        id: p_enableMasterRoleMute
        propertyName: "enableMasterRoleMute"
    }
    AggregateVarProperty {
        id: p_masterRoleMuteValueDb
        propertyName: "masterRoleMuteValueDb"
    }
    AggregateCheckStateProperty {
        id: p_enableReplicationMasterRoleMute
        propertyName: "enableReplicationMasterRoleMute"
    }
    AggregateVarProperty {
        id: p_replicationMasterRoleMuteValueDb
        propertyName: "replicationMasterRoleMuteValueDb"
    }
    AggregateCheckStateProperty {
        id: p_enableProgramRoleMute
        propertyName: "enableProgramRoleMute"
    }
    AggregateVarProperty {
        id: p_programRoleMuteValueDb
        propertyName: "programRoleMuteValueDb"
    }

    // One component per custom attribute of the kind; `modified` tells
    // whether any of them holds an edit.
    Repeater {
        id: attributes

        property bool modified: false

        function updateModified() {
            let any = false
            for (let i = 0; i < count; ++i) {
                const row = itemAt(i)
                if (row && row.modified)
                    any = true
            }
            if (modified !== any)
                modified = any
        }

        // One per title, by number: the titles of another language keep the
        // components and the edits they hold.
        model: _icom_data_manager.groupCustomAttributesTitles.length
        delegate: AggregateCustomAttributeProperty {
            onModifiedChanged: attributes.updateModified()
        }
        onItemRemoved: attributes.updateModified()
    }
}
