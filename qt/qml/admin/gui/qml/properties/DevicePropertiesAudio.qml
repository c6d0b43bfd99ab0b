// The audio of a device, for `DevicePropertiesComponents.Audio`: RTP
// encoding, streaming protocol, receive buffer, audio frame length, the
// compressed codecs' parameters and the clock synchronization.
//
// The receive-buffer bounds follow the frame length L, the device's queue
// length Q and the average buffer A. The buffers are corrected into their
// bounds and written only after this panel's own edits (of the frame
// length, of "Custom buffer" or of a buffer field): a server's change of
// the frame length, or a shown device whose stored buffers lie outside the
// bounds, leaves the device unmodified.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: audio

    // The DeviceObject shown, or null.
    required property var device
    property alias synchroExpanded: sync_group.expanded
    property alias encodingOpusExpanded: opus_group.expanded
    property alias encodingPcmExpanded: pcm_group.expanded
    readonly property bool hasBottomFramePadding: sync_group.visible || opus_group.visible || pcm_group.visible
    readonly property bool validDevice: !!device && device.valid === true
    readonly property int rtpQueueLengthMax: validDevice ? device.rtpQueueLengthMax : 200
    readonly property DeviceMerivoObject merivoDevice: validDevice
                                                       && device.deviceType === OrvCommonUi.Enums.DeviceType.Merivo
                                                       ? device : null
    readonly property bool synchronizationVisible: {
        if (!device)
            return false
        if (device.deviceType !== OrvCommonUi.Enums.DeviceType.SipProxy && !device.isServiceDevice)
            return true
        if (merivoDevice && merivoDevice.isRtpSynchronizationApplicable())
            return true
        return device.isVx6xxDeviceEmulator === true
    }
    readonly property int inputRecvDelay: recv_delay.integer
    readonly property bool enableRtpAudioProperties: !validDevice
                                                     || device.deviceType !== OrvCommonUi.Enums.DeviceType.Trunk
                                                     || device.trunkRole === OrvCommonUi.Enums.TrunkRole.Master
    readonly property bool enableRtpStreamProtocol: !(validDevice && device.isVx6xx && !device.isVx6xxDeviceEmulator)
    readonly property int codec: validDevice ? device.audioCodecType : OrvCommonUi.Enums.AudioCodecType.Undefined
    readonly property int deviceClass: validDevice && device.isVx6xxDeviceEmulator
                                       ? OrvCommonUi.Enums.Vx6xxDeviceClass.Emulator
                                       : OrvCommonUi.Enums.Vx6xxDeviceClass.Hardware

    // The receive-buffer bounds.
    readonly property int frameLength: validDevice ? device.rtpAudioDataLength : 0
    readonly property bool sipProxy: validDevice && device.deviceType === OrvCommonUi.Enums.DeviceType.SipProxy
    readonly property int recvDelayFrom: Math.max(2 * frameLength + 1,
                                                  sipProxy ? (device.defRecvDelay > 0 ? device.defRecvDelay : 60) : 0)
    readonly property int recvDelayTo: rtpQueueLengthMax - 2 * frameLength
    readonly property int recvDelayMaxFrom: Math.max(
        sipProxy ? (device.defRecvDelayMax > 0 ? device.defRecvDelayMax : 120) : 0,
        sipProxy ? 2 * inputRecvDelay : 0,
        inputRecvDelay + 2 * frameLength)

    // After an edit the buffers depend on: the average first, then the
    // maximum, whose bounds follow the average.
    function recalculateBuffers() {
        recv_delay.recalculateNow()
        recv_delay_max.recalculateNow()
    }
    // "Default" chosen by the user on a codec page: the device's parameters
    // of that codec become the defaults of its type. A device shown with
    // its own parameters keeps them: its preset is Custom, and the
    // selector's passing states are no choice.
    function regenerateDefaults(page: var, pageCodec: int) {
        if (page.presets === page.defaultPresets && validDevice && device.audioCodecType === pageCodec)
            audio.startFromDefaults(pageCodec)
    }
    // The device's parameters of a compressed codec become the defaults of
    // its type, unless they are already.
    function startFromDefaults(codec: int) {
        if (validDevice && (codec === OrvCommonUi.Enums.AudioCodecType.OPUS
                            || codec === OrvCommonUi.Enums.AudioCodecType.CompressedPCM)
                && !device.checkDefaultAudioCodecParameters(codec))
            device.generateDefaultAudioCodecParameters(codec)
    }

    spacing: Style.defaultMargin

    GridLayout {
        columns: 2
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Encoding"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectComboBox {
            objectName: "audioCodecType"
            object: audio.device
            propertyName: "audioCodecType"
            model: audio.validDevice ? OrvCommonUi.Validator.getAvailableRtpCodecs(audio.device.deviceType,
                                                                                 audio.device.protocolVersion,
                                                                                 audio.deviceClass) : []
            enabled: usable() && audio.enableRtpAudioProperties && audio.validDevice
                     && OrvCommonUi.Validator.isRtpCodecEnabled(audio.device.deviceType, audio.device.protocolVersion,
                                                               audio.deviceClass)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            // A newly chosen compressed codec starts from its defaults.
            onActivated: (index) => audio.startFromDefaults(valueAt(index))
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Streaming protocol"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        // Gateways take no RTP over TCP.
        CommonObjectComboBox {
            objectName: "streamingProtocol"
            object: audio.device
            propertyName: "streamingProtocol"
            model: audio.validDevice && audio.device.isGatewayDevice
                   ? OrvCommonUi.EnumConvert.getStreamingProtocolsExcept([OrvCommonUi.Enums.StreamingProtocol.RtpOverTcp], Qt.uiLanguage)
                   : OrvCommonUi.EnumConvert.getAllStreamingProtocols(Qt.uiLanguage)
            enabled: usable() && audio.enableRtpStreamProtocol && audio.enableRtpAudioProperties
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Custom buffer"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            id: own_buffers
            objectName: "useOwnRtpQueueParams"
            object: audio.device
            propertyName: "useOwnRtpQueueParams"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            onToggled: {
                if (checked)
                    audio.recalculateBuffers()
            }
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Average buffer, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        UserEditedIntTextField {
            id: recv_delay
            objectName: "recvDelay"
            visible: own_buffers.checkedInObject
            object: audio.device
            propertyName: "recvDelay"
            rangeFrom: audio.recvDelayFrom
            rangeTo: audio.recvDelayTo
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            onUserEditFinished: recv_delay_max.recalculateNow()
        }
        CommonReadOnlyTextField {
            objectName: "defRecvDelay"
            visible: !own_buffers.checkedInObject
            enabled: false
            text: audio.validDevice ? String(audio.device.defRecvDelay) : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTranslate("DevicePropertiesComponents", "Maximum buffer, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        UserEditedIntTextField {
            id: recv_delay_max
            objectName: "recvDelayMax"
            visible: own_buffers.checkedInObject
            object: audio.device
            propertyName: "recvDelayMax"
            rangeFrom: audio.recvDelayMaxFrom
            rangeTo: audio.rtpQueueLengthMax
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonReadOnlyTextField {
            objectName: "defRecvDelayMax"
            visible: !own_buffers.checkedInObject
            enabled: false
            text: audio.validDevice ? String(audio.device.defRecvDelayMax) : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            visible: frame_length.visible
            text: qsTranslate("DevicePropertiesComponents", "Audio frame length, ms")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        // The compressed codecs carry their frame length in their
        // parameters. The average buffer follows an edited length even
        // while the device uses the server's buffers.
        UserEditedIntTextField {
            id: frame_length
            objectName: "rtpAudioDataLength"
            visible: audio.codec !== OrvCommonUi.Enums.AudioCodecType.OPUS
                     && audio.codec !== OrvCommonUi.Enums.AudioCodecType.CompressedPCM
            object: audio.device
            propertyName: "rtpAudioDataLength"
            rangeFrom: audio.validDevice ? audio.device.rtpAudioDataLengthMin : 1
            rangeTo: audio.validDevice ? audio.device.rtpAudioDataLengthMax : 1
            enabled: usable() && rangeFrom !== rangeTo
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            onUserEditFinished: audio.recalculateBuffers()
        }
    }
    CommonAdminGroupBox {
        id: opus_group
        objectName: "opusGroup"
        title: qsTranslate("DevicePropertiesComponents", "Additional Parameters")
        borderType: 2
        visible: audio.codec === OrvCommonUi.Enums.AudioCodecType.OPUS
        Layout.fillWidth: true
        Layout.bottomMargin: audio.synchronizationVisible ? -audio.spacing : 0

        OpusAudioCodecProperties {
            id: opus_page
            objectName: "opus"
            x: Style.defaultMargin
            width: opus_group.availableWidth - 2 * Style.defaultMargin
            params: audio.validDevice ? audio.device.opusAudioCodecParameters : null
            audioCodecPreset: audio.validDevice ? audio.device.rtpAudioCodecPreset : undefined
            enabled: audio.enableRtpAudioProperties

            onPresetsChosen: audio.regenerateDefaults(opus_page, OrvCommonUi.Enums.AudioCodecType.OPUS)
        }
    }
    CommonAdminGroupBox {
        id: pcm_group
        objectName: "pcmGroup"
        title: qsTranslate("DevicePropertiesComponents", "Additional Parameters")
        borderType: 2
        visible: audio.codec === OrvCommonUi.Enums.AudioCodecType.CompressedPCM
        Layout.fillWidth: true
        Layout.bottomMargin: audio.synchronizationVisible ? -audio.spacing : 0

        CompressedPcmAudioCodecProperties {
            id: pcm_page
            objectName: "pcm"
            x: Style.defaultMargin
            width: pcm_group.availableWidth - 2 * Style.defaultMargin
            params: audio.validDevice ? audio.device.compressedPcmParams : null
            audioCodecPreset: audio.validDevice ? audio.device.rtpAudioCodecPreset : undefined

            onPresetsChosen: audio.regenerateDefaults(pcm_page, OrvCommonUi.Enums.AudioCodecType.CompressedPCM)
        }
    }
    CommonAdminGroupBox {
        id: sync_group
        objectName: "synchronizationGroup"
        title: qsTranslate("DevicePropertiesComponents", "Synchronization")
        borderType: 2
        visible: audio.synchronizationVisible
        Layout.fillWidth: true

        SynchronizationProperties {
            x: Style.defaultMargin
            width: sync_group.availableWidth - 2 * Style.defaultMargin
            device: audio.device
        }
    }
}
