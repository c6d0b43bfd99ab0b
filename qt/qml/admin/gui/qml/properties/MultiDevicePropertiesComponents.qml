// The groups of the multiple-device panel, as building blocks: the common
// properties with the devices' custom attributes, the VOX thresholds and the
// audio settings, each over the device aggregate.
//
// Reads the root-context name `_icom_data_manager` (the custom attribute
// titles of devices).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    component MultiCommonProperties: ColumnLayout {
        id: common

        required property var aggrObject
        readonly property bool hasBottomFramePadding: attributes_group.visible

        spacing: Style.defaultMargin

        GridLayout {
            columns: 2
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Common.GridLabel { text: qsTr("Enabled:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            Item {
                implicitHeight: enabled_box.implicitHeight
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                Common.ObjectTristateCheckBox {
                    id: enabled_box
                    objectName: "enabledState"
                    anchors.verticalCenter: parent.verticalCenter
                    object: common.aggrObject
                    propertyName: "enabledState"
                }
            }
            Common.GridLabel { text: qsTr("Log GPIO changes"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            Item {
                implicitHeight: gpio_box.implicitHeight
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                Common.ObjectTristateCheckBox {
                    id: gpio_box
                    objectName: "enableDBLoggingGpio"
                    anchors.verticalCenter: parent.verticalCenter
                    object: common.aggrObject
                    propertyName: "enableDBLoggingGpio"
                }
            }
        }
        Common.AdminGroupBox {
            id: attributes_group
            objectName: "customAttributesGroup"
            title: qsTr("Custom attributes")
            borderType: 2
            visible: _icom_data_manager.deviceCustomAttributesTitles.length > 0
            Layout.fillWidth: true

            MultiCustomAttributesProperties {
                x: Style.defaultMargin
                width: attributes_group.availableWidth - 2 * Style.defaultMargin
                attributesTitles: _icom_data_manager.deviceCustomAttributesTitles
                aggregateRepeater: common.aggrObject ? common.aggrObject.customAttributesRepeater : null
            }
        }
    }

    component MultiVoxProperties: GridLayout {
        id: vox

        required property var aggrObject

        columns: 2

        Common.GridLabel { text: qsTr("Signal activation level (dB):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        MultiNumberTextField {
            objectName: "signalActivationLevel"
            object: vox.aggrObject
            propertyName: "signalActivationLevel"
            numberType: "float"
            placeholderText: vox.aggrObject && vox.aggrObject.signalActivationLevelDifferent
                             ? vox.aggrObject.differentPlaceholderText : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Signal deactivation level (dB):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        MultiNumberTextField {
            objectName: "signalDeactivationLevel"
            object: vox.aggrObject
            propertyName: "signalDeactivationLevel"
            numberType: "float"
            placeholderText: vox.aggrObject && vox.aggrObject.signalDeactivationLevelDifferent
                             ? vox.aggrObject.differentPlaceholderText : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Signal deactivation count (ms):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        MultiNumberTextField {
            objectName: "signalDeactivationCount"
            object: vox.aggrObject
            propertyName: "signalDeactivationCount"
            numberType: "int32"
            placeholderText: vox.aggrObject && vox.aggrObject.signalDeactivationCountDifferent
                             ? vox.aggrObject.differentPlaceholderText : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }

    component MultiAudioProperties: GridLayout {
        id: audio

        required property var aggrObject
        readonly property int ownParams: aggrObject && aggrObject.useOwnRtpQueueParamsState !== undefined
                                         ? aggrObject.useOwnRtpQueueParamsState : Qt.PartiallyChecked

        columns: 2

        Common.GridLabel { text: qsTr("Rtp packet size (ms):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        MultiNumberTextField {
            objectName: "rtpAudioDataLength"
            object: audio.aggrObject
            propertyName: "rtpAudioDataLength"
            placeholderText: audio.aggrObject && audio.aggrObject.rtpAudioDataLengthDifferent
                             ? audio.aggrObject.differentPlaceholderText : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Use own rtp queue params:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Common.ObjectTristateCheckBox {
            objectName: "useOwnRtpQueueParams"
            object: audio.aggrObject
            propertyName: "useOwnRtpQueueParamsState"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel {
            visible: audio.ownParams === Qt.Checked
            text: qsTr("Recv delay (ms):")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        MultiNumberTextField {
            visible: audio.ownParams === Qt.Checked
            objectName: "recvDelay"
            object: audio.aggrObject
            propertyName: "recvDelay"
            placeholderText: audio.aggrObject && audio.aggrObject.recvDelayDifferent
                             ? audio.aggrObject.differentPlaceholderText : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel {
            visible: audio.ownParams === Qt.Checked
            text: qsTr("Recv delay max (ms):")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        MultiNumberTextField {
            visible: audio.ownParams === Qt.Checked
            objectName: "recvDelayMax"
            object: audio.aggrObject
            propertyName: "recvDelayMax"
            placeholderText: audio.aggrObject && audio.aggrObject.recvDelayMaxDifferent
                             ? audio.aggrObject.differentPlaceholderText : ""
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel {
            visible: audio.ownParams === Qt.Unchecked
            text: qsTr("Server suggested recv delay (ms):")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.ReadOnlyTextField {
            visible: audio.ownParams === Qt.Unchecked
            objectName: "serverRecvDelay"
            text: audio.suggestedText(audio.aggrObject ? audio.aggrObject.serverRecvDelay : null)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel {
            visible: audio.ownParams === Qt.Unchecked
            text: qsTr("Server suggested recv delay max (ms):")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.ReadOnlyTextField {
            visible: audio.ownParams === Qt.Unchecked
            objectName: "serverRecvDelayMax"
            text: audio.suggestedText(audio.aggrObject ? audio.aggrObject.serverRecvDelayMax : null)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Software resampler:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Common.ObjectComboBox {
            objectName: "stretchBufferType"
            object: audio.aggrObject
            propertyName: "stretchBufferType"
            model: OrvCommonUi.EnumConvert.getAllStretchBufferTypes()
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel {
            visible: audio.defaultResampler
            text: qsTr("Server suggested software resampler: ")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.ReadOnlyTextField {
            visible: audio.defaultResampler
            objectName: "serverStretchBufferType"
            text: audio.suggestedText(audio.aggrObject ? audio.aggrObject.serverStretchBufferType : null)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Streaming protocol:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Common.ObjectComboBox {
            objectName: "streamingProtocol"
            object: audio.aggrObject
            propertyName: "streamingProtocol"
            model: OrvCommonUi.EnumConvert.getAllStreamingProtocols()
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Protocol version:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Common.ReadOnlyTextField {
            objectName: "protocolVersion"
            text: {
                if (!audio.aggrObject)
                    return ""
                const version = audio.aggrObject.protocolVersion
                return version === null || version === undefined ? audio.aggrObject.differentPlaceholderText
                                                                  : OrvCommonUi.EnumConvert.protocolVersionToStr(version)
            }
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        Common.GridLabel { text: qsTr("Encoding:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Common.ObjectComboBox {
            objectName: "audioCodecType"
            object: audio.aggrObject
            propertyName: "audioCodecType"
            model: OrvCommonUi.EnumConvert.getAllEncodings()
            enabled: !!audio.aggrObject && audio.aggrObject.valid && audio.aggrObject.canChangeAudioCodec
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }

        readonly property bool defaultResampler: !!aggrObject
                                                 && aggrObject.stretchBufferType === OrvCommonUi.Enums.StretchBufferType.Default
        // Text for a server-suggested value: nothing without an aggregate,
        // the placeholder when the device types are given different values.
        function suggestedText(value: var): string {
            if (!aggrObject)
                return ""
            return value === null || value === undefined ? aggrObject.differentPlaceholderText : String(value)
        }
    }
}
