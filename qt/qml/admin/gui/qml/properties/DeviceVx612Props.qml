// The page of the panels with channel keys (VX-602 to VX-640T) and, with
// `isVx632` set, the common part of the VX-632 page: gain permissions,
// headset, timings, page modes, muting (the device's muting is its single
// abonent's), user permissions, the gains and their ranges, and the device's
// own menu. The VX-602 and the VX-632 lack some rows. The channel gain
// resets and the gain resets send their request at once; every other
// editor writes only into the edit buffers.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: page

    required property var device
    required property var abonent
    readonly property DeviceVx612Object vx612Device:
        !!device && device.isVx612Like === true && typeof device.resetToDefDeviceMicGain === "function" ? device : null
    // Read through the untyped device: the typed object's enumeration has no
    // type the linter of Qt 6.4 knows.
    readonly property int deviceType: !!vx612Device ? device.deviceType : OrvCommonUi.Enums.DeviceType.None
    // The lint of Qt 6.4 takes some keys of the common enumerations for keys
    // it may not reach.
    // qmllint disable type
    readonly property bool visiblePageSwitchingMode: deviceType !== OrvCommonUi.Enums.DeviceType.VX602
                                                     && deviceType !== OrvCommonUi.Enums.DeviceType.VX603BP
                                                     && deviceType !== OrvCommonUi.Enums.DeviceType.VX610
    readonly property bool isVx602: deviceType === OrvCommonUi.Enums.DeviceType.VX602
    property bool isVx632: deviceType === OrvCommonUi.Enums.DeviceType.VX632
    // qmllint enable type
    readonly property bool isUseHeadset: !!vx612Device && vx612Device.useHeadset
    readonly property bool full: !isVx632 && !isVx602

    spacing: Style.defaultLayoutSpacing

    // A check box and a level in dB after it; the level is enabled only while
    // the box is checked.
    component MuteRow: RowLayout {
        id: mute

        required property string text
        required property var object
        required property string flagName
        required property string levelName

        Layout.fillWidth: true

        CommonGridLabel {
            text: mute.text
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            CommonObjectCheckBox {
                objectName: mute.flagName
                object: mute.object
                propertyName: mute.flagName
            }
            Label {
                text: qsTranslate("DeviceSpecificProperties", "dB")
            }
            CommonObjectIntTextField {
                objectName: mute.levelName
                object: mute.object
                propertyName: mute.levelName
                from: -100
                to: 0
                enabled: usable() && mute.object[mute.flagName] === true
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }
        }
    }

    DeviceVx6xxProps {
        device: page.device
        isVx602: page.isVx602
        isVx632: page.isVx632
        Layout.fillWidth: true
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin

        DeviceSpecificCheckRow {
            visible: !page.isVx602
            text: qsTranslate("DeviceSpecificProperties", "General microphone gain control")
            object: page.vx612Device
            propertyName: "allowSelfWiseMicGain"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Channel speaker gain control")
            object: page.vx612Device
            propertyName: "allowChannelWiseSpeakerGain"
            resetOperation: "resetChannelSpeakerGain"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Channel microphone gain control")
            object: page.vx612Device
            propertyName: "allowChannelWiseMicGain"
            resetOperation: "resetChannelMicGain"
        }
        DeviceSpecificCheckRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Use headset")
            object: page.vx612Device
            propertyName: "useHeadset"
        }
        DeviceSpecificCheckRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Allow headset switch")
            object: page.vx612Device
            propertyName: "allowChangeIoDevice"
        }
        DeviceSpecificIntRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Headset switch time, ms")
            object: page.vx612Device
            propertyName: "audioDeviceSwitchTimeMs"
            from: 1
            to: 2999
        }
        DeviceSpecificIntRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Missed call indication time, s")
            object: page.vx612Device
            propertyName: "hideMissedCallTime"
            from: 1
            to: 9999
        }
        DeviceSpecificIntRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Free channel inactivity time, s")
            object: page.vx612Device
            propertyName: "freeChannelInactivityTimeoutSec"
            from: 0
            to: 999999
        }
        DeviceSpecificIntRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Menu display time, s")
            object: page.vx612Device
            propertyName: "channelMenuInactivityTimeSec"
            from: 1
            to: 2999
        }
        DeviceSpecificComboRow {
            visible: page.visiblePageSwitchingMode
            text: qsTranslate("DeviceSpecificProperties", "Page mode")
            object: page.vx612Device
            propertyName: "pageSwitchingMode"
            entries: OrvCommonUi.EnumConvert.getAllPageSwitchingModes(Qt.uiLanguage)
        }
        DeviceSpecificComboRow {
            text: qsTranslate("DeviceSpecificProperties", "Isolated page mode")
            object: page.vx612Device
            propertyName: "isolatedPageMode"
            entries: OrvCommonUi.EnumConvert.getAllIsolatedPageModes(Qt.uiLanguage)
        }
        DeviceSpecificCheckRow {
            text: qsTranslate("DeviceSpecificProperties", "Isolated channel mode")
            object: page.vx612Device
            propertyName: "isolatedChannelModeEnabled"
        }
        MuteRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Muting on the device")
            object: page.abonent
            flagName: "globalAutoMuteEnabled"
            levelName: "globalAutoMuteLevelDb"
        }
        MuteRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Muting in the channel")
            object: page.vx612Device
            flagName: "partnerAutoMuteEnabled"
            levelName: "partnerAutoMuteLevelDb"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Allow to switch off partner")
            object: page.vx612Device
            propertyName: "allowingOffPartner"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Allow to clean free channel")
            object: page.vx612Device
            propertyName: "allowFreeChannelClean"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Allow to reassign connections")
            object: page.vx612Device
            propertyName: "allowToReassignSlots"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Allow to mute microphone")
            object: page.vx612Device
            propertyName: "allowToMuteMicrophone"
        }
        DeviceSpecificCheckRow {
            visible: page.full
            text: qsTranslate("DeviceSpecificProperties", "Allow to mute speaker")
            object: page.vx612Device
            propertyName: "allowToMuteSpeaker"
        }
        DeviceSpecificCheckRow {
            visible: !page.isVx632
            text: qsTranslate("DeviceSpecificProperties", "Log volume/sensitivity changes")
            object: page.vx612Device
            propertyName: "loggingMicSpeakerAdjustment"
        }
    }
    DeviceVx612GainFrames {
        visible: !page.isVx632
        vx612Device: page.vx612Device
        isVx602: page.isVx602
        isUseHeadset: page.isUseHeadset
        Layout.fillWidth: true
    }
    OrvCommonUi.OrvCommonInternalFrame {
        id: menu_frame

        visible: page.full
        implicitHeight: menu.implicitHeight + topPadding + bottomPadding
        Layout.fillWidth: true
        Layout.bottomMargin: -Style.defaultLayoutSpacing - 2

        ColumnLayout {
            id: menu

            x: Style.defaultMargin
            width: menu_frame.width - 2 * Style.defaultMargin

            Label {
                text: qsTranslate("DeviceSpecificProperties", "Device menu")
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Repeater {
                model: [
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Reset settings"), "name": "resetSettingsMenuItem" },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Reset states"), "name": "allowResetStates" },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Reset transmission"), "name": "allowTransmissionReset" },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Reset administrator"), "name": "resetAdministratorMenuItem" },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "System"), "name": "systemMenuItem" }
                ]

                DeviceSpecificCheckRow {
                    required property var modelData

                    text: qsTranslate("DeviceSpecificProperties", modelData.label)
                    object: page.vx612Device
                    propertyName: modelData.name
                }
            }
            // The abonent's permission; the row shows with a VX-612-like
            // abonent, which every device of this page has.
            DeviceSpecificCheckRow {
                visible: !!page.abonent && page.abonent.isVx612Like === true
                text: qsTranslate("DeviceSpecificProperties", "Connections")
                object: page.abonent
                propertyName: "canManageDynamicConnections"
            }
        }
    }
}
