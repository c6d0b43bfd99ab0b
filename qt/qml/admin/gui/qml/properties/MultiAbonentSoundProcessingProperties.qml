// The sound processing of several abonents, for
// `MultiAbonentPropertiesComponents.MultiSoundProcessingProperties`: echo
// canceller, noise suppression with its level, gain controller, transient
// suppression, the processor reboot interval and the noise gate, whose
// threshold and delay show in a box below while the gate is on for every
// abonent. Noise suppression may be edited only while every abonent of the
// selection lets it be edited (the single-abonent panel's rule for each).
// Its texts belong to the multi-abonent properties components.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

GridLayout {
    id: sound

    required property MultiAbonentAggregateObject aggrObject
    readonly property bool aggrValid: !!sound.aggrObject && sound.aggrObject.valid
    readonly property bool noiseEditable: {
        if (!sound.aggrValid)
            return false
        const list = sound.aggrObject.objects
        for (let i = 0; i < list.length; ++i) {
            const abonent = list[i]
            if (abonent && abonent.valid === true && abonent.enableNoiseEdit !== true)
                return false
        }
        return true
    }

    function differentText(different: bool): string {
        return sound.aggrValid && different ? sound.aggrObject.differentPlaceholderText : ""
    }

    columns: 2

    CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Enable echo canceller:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectTristateCheckBox {
        objectName: "enableEchoCancellerState"
        object: sound.aggrObject
        propertyName: "enableEchoCancellerState"
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Enable noise suppression:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectTristateCheckBox {
        objectName: "enableNoiseSuppressionState"
        object: sound.aggrObject
        propertyName: "enableNoiseSuppressionState"
        enabled: sound.noiseEditable
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Noise reduction level:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "nsLevel"
        object: sound.aggrObject
        propertyName: "nsLevel"
        model: OrvCommonUi.EnumConvert.getAllNoiseReductionLevel(Qt.uiLanguage)
        enabled: sound.noiseEditable
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Enable gain controller:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectTristateCheckBox {
        objectName: "enableGainControllerState"
        object: sound.aggrObject
        propertyName: "enableGainControllerState"
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Enable transient suppression:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectTristateCheckBox {
        objectName: "enableTransientSuppressionState"
        object: sound.aggrObject
        propertyName: "enableTransientSuppressionState"
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel {
        text: qsTranslate("MultiAbonentPropertiesComponents", "Processor reboot interval (0 - disabled), s")
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonObjectIntTextField {
        objectName: "audioProcessorResetIntervalSeconds"
        object: sound.aggrObject
        propertyName: "audioProcessorResetIntervalSeconds"
        from: 0
        to: 99999999
        placeholderText: sound.differentText(sound.aggrValid && sound.aggrObject.audioProcessorResetIntervalSecondsDifferent)
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Noise gate:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectTristateCheckBox {
        objectName: "noiseGateEnabled"
        object: sound.aggrObject
        propertyName: "noiseGateEnabled"
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    GroupBox {
        id: gate_box
        objectName: "noiseGateBox"
        visible: sound.aggrValid && sound.aggrObject.noiseGateEnabled === Qt.Checked
        Layout.columnSpan: 2
        Layout.fillWidth: true

        GridLayout {
            width: gate_box.availableWidth
            columns: 2

            CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Threshold, dB"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            MultiNumberTextField {
                objectName: "noiseGateThresholdDb"
                object: sound.aggrObject
                propertyName: "noiseGateThresholdDb"
                numberType: "int32"
                placeholderText: sound.differentText(sound.aggrValid && sound.aggrObject.noiseGateThresholdDbDifferent)
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTranslate("MultiAbonentPropertiesComponents", "Delay, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            MultiNumberTextField {
                objectName: "noiseGateDelayMs"
                object: sound.aggrObject
                propertyName: "noiseGateDelayMs"
                numberType: "uint32"
                placeholderText: sound.differentText(sound.aggrValid && sound.aggrObject.noiseGateDelayMsDifferent)
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
    }
}
