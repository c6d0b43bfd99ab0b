// The audio clock synchronization of one device: on or off, PTP, the
// resampler the device follows the clock with and an estimate of its
// processor load, and a note for devices that speak only the legacy RTP
// synchronization protocol. The editors write into the device's edit
// buffer; the hosting panel applies or resets it.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

GridLayout {
    id: sync

    // The DeviceObject, or null.
    required property var device
    // A hardware panel of the VX-6xx family keeps its own clock settings;
    // its emulator is set up like any other device.
    readonly property bool enabledForVx6xxEmulator: !(device && device.isVx6xx && !device.isVx6xxDeviceEmulator)
    readonly property bool syncOn: !!device && device.syncEnabled === true
    readonly property bool notPartner: getTrunkRole() !== OrvCommonUi.Enums.TrunkRole.Partner

    function getTrunkRole(): int {
        if (device && device.deviceType === OrvCommonUi.Enums.DeviceType.Trunk)
            return device.trunkRole
        return OrvCommonUi.Enums.TrunkRole.Unknown
    }

    columns: 2

    CommonGridLabel { text: qsTr("Enabled"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectCheckBox {
        objectName: "syncEnabled"
        object: sync.device
        propertyName: "syncEnabled"
        externalEnabled: sync.enabledForVx6xxEmulator && sync.notPartner
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("PTP"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectCheckBox {
        objectName: "syncPtpEnabled"
        object: sync.device
        propertyName: "syncPtpEnabled"
        externalEnabled: sync.syncOn && sync.enabledForVx6xxEmulator && sync.notPartner
                         && sync.device.deviceType !== OrvCommonUi.Enums.DeviceType.SipProxy
                         && sync.device.deviceType !== OrvCommonUi.Enums.DeviceType.Desktop
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Audio Resampler Mode"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        id: resampler

        // The processor load of the resampler shown.
        property string msgText: cpuUsageMsg(sync.device ? sync.device.syncResamplerType : undefined, sync.syncOn)

        function cpuUsageMsg(value: var, enabled: var): string {
            if (value === undefined || value === null || enabled !== true)
                return qsTr("None")
            if (value === OrvCommonUi.Enums.AudioResamplerType.Soxr)
                return qsTr("Very high")
            if (value === OrvCommonUi.Enums.AudioResamplerType.Bez3f)
                return qsTr("High")
            return qsTr("Low")
        }
        function scheduleSetDefault() {
            // The linter of Qt 6.4 knows `Qt.callLater` only as a value.
            // qmllint disable type
            Qt.callLater(resampler.setDefault)
            // qmllint enable type
        }
        // Shows the device's resampler, or the recommended one while the
        // device keeps a type the list does not offer; writes nothing.
        function setDefault() {
            updateCurrentIndex()
            if (sync.syncOn) {
                if (currentIndex < 0)
                    currentIndex = indexOfValue(OrvCommonUi.Enums.AudioResamplerType.Bez6)
                msgText = cpuUsageMsg(currentIndex < 0 ? undefined : valueAt(currentIndex), sync.device.syncEnabled)
            } else {
                currentIndex = 0
                msgText = qsTr("None")
            }
        }

        objectName: "syncResamplerType"
        object: sync.device
        propertyName: "syncResamplerType"
        enabled: sync.syncOn && sync.enabledForVx6xxEmulator && sync.notPartner
        model: {
            if (!sync.syncOn)
                return [{"number": OrvCommonUi.Enums.AudioResamplerType.ByPass, "string": qsTr("ByPass")}]
            if (sync.device.isGatewayDevice)
                return OrvCommonUi.EnumConvert.getAudioResamplerTypesExcept([
                    OrvCommonUi.Enums.AudioResamplerType.ByPass, OrvCommonUi.Enums.AudioResamplerType.Chb44,
                    OrvCommonUi.Enums.AudioResamplerType.Bez3f, OrvCommonUi.Enums.AudioResamplerType.Lg6,
                    OrvCommonUi.Enums.AudioResamplerType.Soxr], Qt.uiLanguage)
            return OrvCommonUi.EnumConvert.getAudioResamplerTypesExcept([OrvCommonUi.Enums.AudioResamplerType.ByPass], Qt.uiLanguage)
        }
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

        // Later than the base's own re-reading of the device's value,
        // whichever handler runs first; a pick of the user reaches it as a
        // new value in the device.
        onModelChanged: scheduleSetDefault()
        onValueInObjectChanged: scheduleSetDefault()
        Component.onCompleted: scheduleSetDefault()

        Connections {
            target: sync.device
            ignoreUnknownSignals: true
            function onSyncResamplerTypeChanged() {
                resampler.msgText = resampler.cpuUsageMsg(sync.device.syncResamplerType, sync.device.syncEnabled)
            }
            function onSyncEnabledChanged() {
                resampler.msgText = resampler.cpuUsageMsg(sync.device.syncResamplerType, sync.device.syncEnabled)
            }
        }
    }
    CommonGridLabel { text: qsTr("CPU usage"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonReadOnlyTextField {
        objectName: "cpuUsage"
        text: resampler.msgText
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel {
        visible: legacy.visible
        text: qsTr("Rtp synchronization version")
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonReadOnlyTextField {
        id: legacy
        objectName: "rtpSyncVersion"
        visible: !!sync.device && sync.device.rtpSyncProtocolVersion === 0
        text: qsTr("Legacy device type")
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
}
