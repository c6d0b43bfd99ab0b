// The audio settings of several devices, over the device aggregate.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

GridLayout {
    id: audio

    required property var aggrObject
    readonly property int ownParams: aggrObject && aggrObject.useOwnRtpQueueParamsState !== undefined
                                     ? aggrObject.useOwnRtpQueueParamsState : Qt.PartiallyChecked

    columns: 2

    CommonGridLabel { text: qsTr("Rtp packet size (ms):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    MultiNumberTextField {
        objectName: "rtpAudioDataLength"
        object: audio.aggrObject
        propertyName: "rtpAudioDataLength"
        placeholderText: audio.aggrObject && audio.aggrObject.rtpAudioDataLengthDifferent
                         ? audio.aggrObject.differentPlaceholderText : ""
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Use own rtp queue params:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectTristateCheckBox {
        objectName: "useOwnRtpQueueParams"
        object: audio.aggrObject
        propertyName: "useOwnRtpQueueParamsState"
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel {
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
    CommonGridLabel {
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
    CommonGridLabel {
        visible: audio.ownParams === Qt.Unchecked
        text: qsTr("Server suggested recv delay (ms):")
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonReadOnlyTextField {
        visible: audio.ownParams === Qt.Unchecked
        objectName: "serverRecvDelay"
        // One value or the mark of different ones, on one line: a wrapped
        // text's width would follow the width the grid gives it.
        wrapMode: TextInput.NoWrap
        text: audio.suggestedText(audio.aggrObject ? audio.aggrObject.serverRecvDelay : null)
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel {
        visible: audio.ownParams === Qt.Unchecked
        text: qsTr("Server suggested recv delay max (ms):")
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonReadOnlyTextField {
        visible: audio.ownParams === Qt.Unchecked
        objectName: "serverRecvDelayMax"
        // One value or the mark of different ones, on one line: a wrapped
        // text's width would follow the width the grid gives it.
        wrapMode: TextInput.NoWrap
        text: audio.suggestedText(audio.aggrObject ? audio.aggrObject.serverRecvDelayMax : null)
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Software resampler:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "stretchBufferType"
        object: audio.aggrObject
        propertyName: "stretchBufferType"
        model: OrvCommonUi.EnumConvert.getAllStretchBufferTypes(Qt.uiLanguage)
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel {
        visible: audio.defaultResampler
        text: qsTr("Server suggested software resampler: ")
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonReadOnlyTextField {
        visible: audio.defaultResampler
        objectName: "serverStretchBufferType"
        // One value or the mark of different ones, on one line: a wrapped
        // text's width would follow the width the grid gives it.
        wrapMode: TextInput.NoWrap
        text: audio.suggestedText(audio.aggrObject ? audio.aggrObject.serverStretchBufferType : null)
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Streaming protocol:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "streamingProtocol"
        object: audio.aggrObject
        propertyName: "streamingProtocol"
        model: OrvCommonUi.EnumConvert.getAllStreamingProtocols(Qt.uiLanguage)
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Protocol version:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonReadOnlyTextField {
        objectName: "protocolVersion"
        // One value or the mark of different ones, on one line: a wrapped
        // text's width would follow the width the grid gives it.
        wrapMode: TextInput.NoWrap
        text: {
            if (!audio.aggrObject)
                return ""
            const version = audio.aggrObject.protocolVersion
            return version === null || version === undefined ? audio.aggrObject.differentPlaceholderText
                                                              : OrvCommonUi.EnumConvert.protocolVersionToStr(version, Qt.uiLanguage)
        }
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Encoding:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "audioCodecType"
        object: audio.aggrObject
        propertyName: "audioCodecType"
        model: OrvCommonUi.EnumConvert.getAllEncodings(Qt.uiLanguage)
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
