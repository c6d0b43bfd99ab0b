// The page every VX-6xx intercom panel shares: the screensaver and the
// indication settings in two frames, and the PTT time below them. The VX-612
// page embeds it and hides what the VX-602 and the VX-632 lack.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: page

    required property var device
    property bool isVx602: false
    property bool isVx632: false
    readonly property DeviceVx6xxObject vx6xxDevice:
        !!device && device.isVx6xx === true && typeof device.getScreensaverObject === "function" ? device : null

    spacing: Style.defaultLayoutSpacing

    OrvCommonUi.OrvCommonInternalFrame {
        id: saver_frame

        visible: !page.isVx602
        implicitHeight: saver.implicitHeight + topPadding + bottomPadding
        Layout.fillWidth: true
        Layout.bottomMargin: -Style.defaultLayoutSpacing

        DeviceScreensaverProps {
            id: saver

            x: Style.defaultMargin
            width: saver_frame.width - 2 * Style.defaultMargin
            device: page.vx6xxDevice
            deviceType: page.vx6xxDevice ? page.device.deviceType : OrvCommonUi.Enums.DeviceType.None
        }
    }
    OrvCommonUi.OrvCommonInternalFrame {
        id: indication_frame

        visible: !page.isVx602
        borderType: 2
        implicitHeight: indication.implicitHeight + topPadding + bottomPadding
        Layout.fillWidth: true

        ColumnLayout {
            id: indication

            x: Style.defaultMargin
            width: indication_frame.width - 2 * Style.defaultMargin

            DeviceSpecificIntRow {
                text: qsTranslate("DeviceSpecificProperties", "VOX indication delay, s")
                object: page.vx6xxDevice
                propertyName: "voxIndicationDelayS"
                from: 1
                to: 999999
            }
            DeviceSpecificIntRow {
                text: qsTranslate("DeviceSpecificProperties", "Dialog indication delay, s")
                object: page.vx6xxDevice
                propertyName: "dialogIndicationDelayS"
                from: 0
                to: 999999
            }
            DeviceSpecificCheckRow {
                visible: !page.isVx632
                text: qsTranslate("DeviceSpecificProperties", "Automatic microphone mute ")
                object: page.vx6xxDevice
                propertyName: "micAutoMute"
            }
            DeviceSpecificIntRow {
                visible: !page.isVx632
                text: qsTranslate("DeviceSpecificProperties", "Microphone mute timeout, min")
                object: page.vx6xxDevice
                propertyName: "micAutoMuteOnTimeMin"
                from: 1
                to: 9999
                editorEnabled: !!page.vx6xxDevice && page.vx6xxDevice.micAutoMute
            }
            DeviceSpecificComboRow {
                text: qsTranslate("DeviceSpecificProperties", "Missed call indication")
                object: page.vx6xxDevice
                propertyName: "incomingConnectionIndication"
                entries: OrvCommonUi.EnumConvert.getAllIncomingConnectionIndication(Qt.uiLanguage)
            }
        }
    }
    DeviceSpecificIntRow {
        visible: !page.isVx632
        text: qsTranslate("DeviceSpecificProperties", "PTT mode activation time, ms")
        object: page.vx6xxDevice
        propertyName: "timeToSwitchToHoldModeMs"
        from: 100
        to: 2000
        Layout.leftMargin: Style.defaultMargin
        Layout.rightMargin: Style.defaultMargin
    }
}
