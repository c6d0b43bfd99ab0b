// Several selected abonents edited as one.
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles).
import QtQuick
import admin.gui

AggregateObjectBase {
    id: aggr

    property alias inGain: p_inGain.userValue
    readonly property alias inGainDifferent: p_inGain.differentValues
    property alias outGain: p_outGain.userValue
    readonly property alias outGainDifferent: p_outGain.differentValues
    property alias enabledState: p_enabledState.userValue
    property alias muteInState: p_muteInState.userValue
    property alias muteOutState: p_muteOutState.userValue
    property alias globalAutoMuteEnabledState: p_globalAutoMuteEnabledState.userValue
    property alias globalAutoMuteLevelDb: p_globalAutoMuteLevelDb.userValue
    readonly property alias globalAutoMuteLevelDbDifferent: p_globalAutoMuteLevelDb.differentValues
    property alias enableLoggingState: p_enableLoggingState.userValue
    property alias enableEchoCancellerState: p_enableEchoCancellerState.userValue
    property alias enableNoiseSuppressionState: p_enableNoiseSuppressionState.userValue
    property alias nsLevel: p_nsLevel.userValue
    property alias enableGainControllerState: p_enableGainControllerState.userValue
    property alias enableTransientSuppressionState: p_enableTransientSuppressionState.userValue
    property alias audioProcessorResetIntervalSeconds: p_audioProcessorResetIntervalSeconds.userValue
    readonly property alias audioProcessorResetIntervalSecondsDifferent: p_audioProcessorResetIntervalSeconds.differentValues
    property alias noiseGateEnabled: p_noiseGateEnabled.userValue
    property alias noiseGateThresholdDb: p_noiseGateThresholdDb.userValue
    readonly property alias noiseGateThresholdDbDifferent: p_noiseGateThresholdDb.differentValues
    property alias noiseGateDelayMs: p_noiseGateDelayMs.userValue
    readonly property alias noiseGateDelayMsDifferent: p_noiseGateDelayMs.differentValues
    property alias enableDBLogging: p_enableDBLogging.userValue
    readonly property alias customAttributesRepeater: attributes
    readonly property bool modified: p_inGain.modified
                                     || p_outGain.modified
                                     || p_enabledState.modified
                                     || p_muteInState.modified
                                     || p_muteOutState.modified
                                     || p_globalAutoMuteEnabledState.modified
                                     || p_globalAutoMuteLevelDb.modified
                                     || p_enableLoggingState.modified
                                     || p_enableEchoCancellerState.modified
                                     || p_enableNoiseSuppressionState.modified
                                     || p_nsLevel.modified
                                     || p_enableGainControllerState.modified
                                     || p_enableTransientSuppressionState.modified
                                     || p_audioProcessorResetIntervalSeconds.modified
                                     || p_noiseGateEnabled.modified
                                     || p_noiseGateThresholdDb.modified
                                     || p_noiseGateDelayMs.modified
                                     || p_enableDBLogging.modified
                                     || attributes.modified

    AggregateDoubleProperty {
        id: p_inGain
        propertyName: "inGain"
    }
    AggregateDoubleProperty {
        id: p_outGain
        propertyName: "outGain"
    }
    AggregateCheckStateProperty {
        id: p_enabledState
        propertyName: "enabled"
    }
    AggregateCheckStateProperty {
        id: p_muteInState
        propertyName: "muteIn"
    }
    AggregateCheckStateProperty {
        id: p_muteOutState
        propertyName: "muteOut"
    }
    AggregateCheckStateProperty {
        id: p_globalAutoMuteEnabledState
        propertyName: "globalAutoMuteEnabled"
    }
    AggregateStringProperty {
        id: p_globalAutoMuteLevelDb
        propertyName: "globalAutoMuteLevelDb"
    }
    AggregateCheckStateProperty {
        id: p_enableLoggingState
        propertyName: "enableLogging"
    }
    AggregateCheckStateProperty {
        id: p_enableEchoCancellerState
        propertyName: "enableEchoCanceller"
    }
    AggregateCheckStateProperty {
        id: p_enableNoiseSuppressionState
        propertyName: "enableNoiseSuppression"
    }
    AggregateStringProperty {
        id: p_nsLevel
        propertyName: "nsLevel"
    }
    AggregateCheckStateProperty {
        id: p_enableGainControllerState
        propertyName: "enableGainController"
    }
    AggregateCheckStateProperty {
        id: p_enableTransientSuppressionState
        propertyName: "enableTransientSuppression"
    }
    AggregateStringProperty {
        id: p_audioProcessorResetIntervalSeconds
        propertyName: "audioProcessorResetIntervalSeconds"
    }
    AggregateCheckStateProperty {
        id: p_noiseGateEnabled
        propertyName: "noiseGateEnabled"
    }
    AggregateStringProperty {
        id: p_noiseGateThresholdDb
        propertyName: "noiseGateThresholdDb"
    }
    AggregateStringProperty {
        id: p_noiseGateDelayMs
        propertyName: "noiseGateDelayMs"
    }
    AggregateCheckStateProperty {
        id: p_enableDBLogging
        propertyName: "enableDBLogging"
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
        model: _icom_data_manager.abonentCustomAttributesTitles.length
        delegate: AggregateCustomAttributeProperty {
            onModifiedChanged: attributes.updateModified()
        }
        onItemRemoved: attributes.updateModified()
    }
}
