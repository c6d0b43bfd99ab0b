// Several selected devices edited as one. Properties that only some kinds
// of device have are collected from the devices that have them. The
// server's suggested receive buffer settings and what the devices may change
// follow the device types of the selection.
//
// Reads the root-context names `_qml_bridge` (the servers' settings) and
// `_icom_data_manager` (the custom attribute titles).
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

AggregateObjectBase {
    id: aggr

    property alias enabledState: p_enabledState.userValue
    readonly property alias deviceType: p_deviceType.userValue
    readonly property alias isVx6xx: p_isVx6xx.userValue
    readonly property alias isVx612Like: p_isVx612Like.userValue
    readonly property alias alwaysOneAbonent: p_alwaysOneAbonent.userValue
    property alias enableDBLoggingGpio: p_enableDBLoggingGpio.userValue
    property alias signalActivationLevel: p_signalActivationLevel.userValue
    readonly property alias signalActivationLevelDifferent: p_signalActivationLevel.differentValues
    property alias signalDeactivationLevel: p_signalDeactivationLevel.userValue
    readonly property alias signalDeactivationLevelDifferent: p_signalDeactivationLevel.differentValues
    property alias signalDeactivationCount: p_signalDeactivationCount.userValue
    readonly property alias signalDeactivationCountDifferent: p_signalDeactivationCount.differentValues
    property alias streamingProtocol: p_streamingProtocol.userValue
    property alias useOwnRtpQueueParamsState: p_useOwnRtpQueueParamsState.userValue
    property alias recvDelay: p_recvDelay.userValue
    readonly property alias recvDelayDifferent: p_recvDelay.differentValues
    property alias recvDelayMax: p_recvDelayMax.userValue
    readonly property alias recvDelayMaxDifferent: p_recvDelayMax.differentValues
    property alias rtpAudioDataLength: p_rtpAudioDataLength.userValue
    readonly property alias rtpAudioDataLengthDifferent: p_rtpAudioDataLength.differentValues
    property alias stretchBufferType: p_stretchBufferType.userValue
    readonly property alias protocolVersion: p_protocolVersion.userValue
    property alias audioCodecType: p_audioCodecType.userValue
    property alias useScreensaverState: p_useScreensaverState.userValue
    property alias screensaverOnTimeS: p_screensaverOnTimeS.userValue
    readonly property alias screensaverOnTimeSDifferent: p_screensaverOnTimeS.differentValues
    property alias screensaverText: p_screensaverText.userValue
    readonly property alias screensaverTextDifferent: p_screensaverText.differentValues
    property alias forcedScreensaverState: p_forcedScreensaverState.userValue
    property alias incomingConnectionIndication: p_incomingConnectionIndication.userValue
    property alias useHeadsetState: p_useHeadsetState.userValue
    property alias allowSelfWiseMicGainState: p_allowSelfWiseMicGainState.userValue
    property alias allowChannelWiseSpeakerGainState: p_allowChannelWiseSpeakerGainState.userValue
    property alias allowChannelWiseMicGainState: p_allowChannelWiseMicGainState.userValue
    property alias hideMissedCallTime: p_hideMissedCallTime.userValue
    readonly property alias hideMissedCallTimeDifferent: p_hideMissedCallTime.differentValues
    property alias freeChannelInactivityTimeoutSec: p_freeChannelInactivityTimeoutSec.userValue
    readonly property alias freeChannelInactivityTimeoutSecDifferent: p_freeChannelInactivityTimeoutSec.differentValues
    property alias channelMenuInactivityTimeSec: p_channelMenuInactivityTimeSec.userValue
    readonly property alias channelMenuInactivityTimeSecDifferent: p_channelMenuInactivityTimeSec.differentValues
    property alias pageSwitchingMode: p_pageSwitchingMode.userValue
    property alias isolatedPageMode: p_isolatedPageMode.userValue
    property alias allowChangeIoDevice: p_allowChangeIoDevice.userValue
    property alias partnerAutoMuteEnabled: p_partnerAutoMuteEnabled.userValue
    property alias partnerAutoMuteLevelDb: p_partnerAutoMuteLevelDb.userValue
    readonly property alias partnerAutoMuteLevelDbDifferent: p_partnerAutoMuteLevelDb.differentValues
    property alias streamModeState: p_streamModeState.userValue
    property alias programModeAmplifier: p_programModeAmplifier.userValue
    readonly property alias programModeAmplifierDifferent: p_programModeAmplifier.differentValues
    readonly property alias customAttributesRepeater: attributes
    property var serverRecvDelay: null
    property var serverRecvDelayMax: null
    property var serverStretchBufferType: null
    property bool canChangeAudioCodec: false
    property bool canChangePageSwitchingMode: false
    readonly property bool modified: p_enabledState.modified
                                     || p_enableDBLoggingGpio.modified
                                     || p_signalActivationLevel.modified
                                     || p_signalDeactivationLevel.modified
                                     || p_signalDeactivationCount.modified
                                     || p_streamingProtocol.modified
                                     || p_useOwnRtpQueueParamsState.modified
                                     || p_recvDelay.modified
                                     || p_recvDelayMax.modified
                                     || p_rtpAudioDataLength.modified
                                     || p_stretchBufferType.modified
                                     || p_audioCodecType.modified
                                     || p_useScreensaverState.modified
                                     || p_screensaverOnTimeS.modified
                                     || p_screensaverText.modified
                                     || p_forcedScreensaverState.modified
                                     || p_incomingConnectionIndication.modified
                                     || p_useHeadsetState.modified
                                     || p_allowSelfWiseMicGainState.modified
                                     || p_allowChannelWiseSpeakerGainState.modified
                                     || p_allowChannelWiseMicGainState.modified
                                     || p_hideMissedCallTime.modified
                                     || p_freeChannelInactivityTimeoutSec.modified
                                     || p_channelMenuInactivityTimeSec.modified
                                     || p_pageSwitchingMode.modified
                                     || p_isolatedPageMode.modified
                                     || p_allowChangeIoDevice.modified
                                     || p_partnerAutoMuteEnabled.modified
                                     || p_partnerAutoMuteLevelDb.modified
                                     || p_streamModeState.modified
                                     || p_programModeAmplifier.modified
                                     || attributes.modified

    // The one value of `values` (distinct values), or null.
    function single(values: var): var {
        return values.length === 1 ? values[0] : null
    }
    function addDistinct(values: var, value: var) {
        if (values.indexOf(value) < 0)
            values.push(value)
    }
    // Recomputes the members that come from the server's settings for the
    // device types of the selection and from what each device may change.
    function updateServerRtpParams() {
        // Read the list itself: in a handler of its change, `valid` may not
        // have followed yet.
        if (!objects || objects.length === 0 || isAboutToUnload)
            return
        const DeviceType = OrvCommonUi.Enums.DeviceType
        const types = []
        const codecAnswers = []
        const pageAnswers = []
        for (let i = 0; i < objects.length; ++i) {
            const device = objects[i]
            if (!device || device.type !== Enums.EntryType.Device)
                continue
            const type = device.deviceType
            if (type !== null && type !== undefined)
                addDistinct(types, type)
            addDistinct(codecAnswers, device.protocolVersion >= 2
                        && (type === DeviceType.VX604 || type === DeviceType.Desktop || type === DeviceType.Ingest
                            || type === DeviceType.Trunk))
            addDistinct(pageAnswers, type !== DeviceType.VX603BP && type !== DeviceType.VX610)
        }
        const delays = []
        const delayMaxes = []
        const resamplers = []
        const state = _qml_bridge.serversState
        for (let i = 0; i < types.length && state; ++i) {
            const params = state.getRtpQueueParams(_qml_bridge.currentServer, types[i])
            addDistinct(delays, params.recvDelay)
            addDistinct(delayMaxes, params.recvDelayMax)
            addDistinct(resamplers, params.stretchBufferType)
        }
        const delay = single(delays)
        if (serverRecvDelay !== delay)
            serverRecvDelay = delay
        const delayMax = single(delayMaxes)
        if (serverRecvDelayMax !== delayMax)
            serverRecvDelayMax = delayMax
        const resampler = single(resamplers)
        if (serverStretchBufferType !== resampler)
            serverStretchBufferType = resampler
        const codec = codecAnswers.length === 1 ? codecAnswers[0] : false
        if (canChangeAudioCodec !== codec)
            canChangeAudioCodec = codec
        const page = pageAnswers.length === 1 ? pageAnswers[0] : false
        if (canChangePageSwitchingMode !== page)
            canChangePageSwitchingMode = page
    }

    onObjectsChanged: updateServerRtpParams()
    Component.onCompleted: updateServerRtpParams()

    AggregateCheckStateProperty {
        id: p_enabledState
        propertyName: "enabled"
    }
    AggregateVarProperty {
        id: p_deviceType
        propertyName: "deviceType"
    }
    AggregateVarProperty {
        id: p_isVx6xx
        propertyName: "isVx6xx"
    }
    AggregateVarProperty {
        id: p_isVx612Like
        propertyName: "isVx612Like"
    }
    AggregateVarProperty {
        id: p_alwaysOneAbonent
        propertyName: "alwaysOneAbonent"
    }
    AggregateCheckStateProperty {
        id: p_enableDBLoggingGpio
        propertyName: "enableDBLoggingGpio"
    }
    AggregateStringProperty {
        id: p_signalActivationLevel
        propertyName: "signalActivationLevel"
    }
    AggregateStringProperty {
        id: p_signalDeactivationLevel
        propertyName: "signalDeactivationLevel"
    }
    AggregateStringProperty {
        id: p_signalDeactivationCount
        propertyName: "signalDeactivationCount"
    }
    AggregateVarProperty {
        id: p_streamingProtocol
        propertyName: "streamingProtocol"
    }
    AggregateCheckStateProperty {
        id: p_useOwnRtpQueueParamsState
        propertyName: "useOwnRtpQueueParams"
    }
    AggregateStringProperty {
        id: p_recvDelay
        propertyName: "recvDelay"
    }
    AggregateStringProperty {
        id: p_recvDelayMax
        propertyName: "recvDelayMax"
    }
    AggregateStringProperty {
        id: p_rtpAudioDataLength
        propertyName: "rtpAudioDataLength"
    }
    AggregateVarProperty {
        id: p_stretchBufferType
        propertyName: "stretchBufferType"
    }
    AggregateVarProperty {
        id: p_protocolVersion
        propertyName: "protocolVersion"
    }
    AggregateVarProperty {
        id: p_audioCodecType
        propertyName: "audioCodecType"
    }
    AggregateCheckStateProperty {
        id: p_useScreensaverState
        propertyName: "useScreensaver"
    }
    AggregateStringProperty {
        id: p_screensaverOnTimeS
        propertyName: "screensaverOnTimeS"
    }
    AggregateStringProperty {
        id: p_screensaverText
        propertyName: "screensaverText"
    }
    AggregateCheckStateProperty {
        id: p_forcedScreensaverState
        propertyName: "forcedScreensaver"
    }
    AggregateVarProperty {
        id: p_incomingConnectionIndication
        propertyName: "incomingConnectionIndication"
    }
    AggregateCheckStateProperty {
        id: p_useHeadsetState
        propertyName: "useHeadset"
    }
    AggregateCheckStateProperty {
        id: p_allowSelfWiseMicGainState
        propertyName: "allowSelfWiseMicGain"
    }
    AggregateCheckStateProperty {
        id: p_allowChannelWiseSpeakerGainState
        propertyName: "allowChannelWiseSpeakerGain"
    }
    AggregateCheckStateProperty {
        id: p_allowChannelWiseMicGainState
        propertyName: "allowChannelWiseMicGain"
    }
    AggregateStringProperty {
        id: p_hideMissedCallTime
        propertyName: "hideMissedCallTime"
    }
    AggregateStringProperty {
        id: p_freeChannelInactivityTimeoutSec
        propertyName: "freeChannelInactivityTimeoutSec"
    }
    AggregateStringProperty {
        id: p_channelMenuInactivityTimeSec
        propertyName: "channelMenuInactivityTimeSec"
    }
    AggregateVarProperty {
        id: p_pageSwitchingMode
        propertyName: "pageSwitchingMode"
    }
    AggregateVarProperty {
        id: p_isolatedPageMode
        propertyName: "isolatedPageMode"
    }
    AggregateCheckStateProperty {
        id: p_allowChangeIoDevice
        propertyName: "allowChangeIoDevice"
    }
    AggregateCheckStateProperty {
        id: p_partnerAutoMuteEnabled
        propertyName: "partnerAutoMuteEnabled"
    }
    AggregateStringProperty {
        id: p_partnerAutoMuteLevelDb
        propertyName: "partnerAutoMuteLevelDb"
    }
    AggregateCheckStateProperty {
        id: p_streamModeState
        propertyName: "streamMode"
    }
    AggregateStringProperty {
        id: p_programModeAmplifier
        propertyName: "programModeAmplifier"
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
        model: _icom_data_manager.deviceCustomAttributesTitles.length
        delegate: AggregateCustomAttributeProperty {
            onModifiedChanged: attributes.updateModified()
        }
        onItemRemoved: attributes.updateModified()
    }
}
