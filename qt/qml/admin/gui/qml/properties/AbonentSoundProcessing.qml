// The sound processing of one abonent: echo canceller, noise reduction with
// its level (where the device lets it be edited), automatic gain control
// (unless the server disables it), transient suppression, the processor
// reboot interval and, in a frame below, the noise gate with its threshold
// and delay. Its texts belong to the abonent properties components.
//
// Reads the root-context name `_qml_bridge` (whether the server disables
// automatic gain control).
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: sound

    required property var abonent
    readonly property bool abonentUsable: !!sound.abonent && sound.abonent.valid === true
    readonly property bool noiseEditable: sound.abonentUsable && sound.abonent.enableNoiseEdit === true
    readonly property bool gateOn: sound.abonentUsable && sound.abonent.noiseGateEnabled === true

    spacing: Style.defaultMargin

    GridLayout {
        columns: 2
        columnSpacing: Style.defaultMargin
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Echo canceller"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableEchoCanceller"
            object: sound.abonent
            propertyName: "enableEchoCanceller"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Noise reduction"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableNoiseSuppression"
            object: sound.abonent
            propertyName: "enableNoiseSuppression"
            externalEnabled: sound.noiseEditable
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Noise reduction level"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectComboBox {
            objectName: "nsLevel"
            object: sound.abonent
            propertyName: "nsLevel"
            model: OrvCommonUi.EnumConvert.getAllNoiseReductionLevel(Qt.uiLanguage)
            enabled: sound.noiseEditable
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Automatic gain control"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableGainController"
            object: sound.abonent
            propertyName: "enableGainController"
            // qmllint disable unqualified
            externalEnabled: !_qml_bridge.disableAutoGainControl
            // qmllint enable unqualified
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Enable transient suppression"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "enableTransientSuppression"
            object: sound.abonent
            propertyName: "enableTransientSuppression"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTranslate("AbonentPropertiesComponents", "Processor reboot interval (0 - disabled), s")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectIntTextField {
            objectName: "audioProcessorResetIntervalSeconds"
            object: sound.abonent
            propertyName: "audioProcessorResetIntervalSeconds"
            from: 0
            to: 99999999
            writesAsTyped: true
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }

    OrvCommonUi.OrvCommonInternalFrame {
        id: gate_frame
        Layout.fillWidth: true
        Layout.fillHeight: true

        GridLayout {
            x: Style.defaultMargin
            width: gate_frame.width - 2 * Style.defaultMargin
            columns: 2
            columnSpacing: Style.defaultMargin

            CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Noise gate"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectCheckBox {
                objectName: "noiseGateEnabled"
                object: sound.abonent
                propertyName: "noiseGateEnabled"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Threshold, dB"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTextField {
                objectName: "noiseGateThresholdDb"
                object: sound.abonent
                propertyName: "noiseGateThresholdDb"
                validator: IntValidator {}
                enabled: sound.gateOn
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTranslate("AbonentPropertiesComponents", "Delay, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTextField {
                objectName: "noiseGateDelayMs"
                object: sound.abonent
                propertyName: "noiseGateDelayMs"
                // The delay is unsigned: a sign is never typed.
                validator: IntValidator { bottom: 0 }
                enabled: sound.gateOn
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
    }
}
