// The gains of a panel with channel keys and the ranges within which its
// users may change them: the two gains in use (the headset's while the
// panel uses its headset, the device's otherwise), each shown only, with a
// "Reset" that sends that one gain of 0 dB at once, and a range slider per
// gain whose lower handle stays at or below 0 dB and upper handle at or
// above it. The VX-602 has only the two speaker ranges.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: frames

    required property var vx612Device
    required property bool isVx602
    required property bool isUseHeadset

    spacing: Style.defaultLayoutSpacing

    // The lower bound, the slider and the upper bound, each bound as a whole
    // number of dB; microphones span the input gain scale, speakers the
    // output one.
    component RangeRow: RowLayout {
        id: range

        required property string text
        required property string lowerName
        required property string upperName
        property bool microphone: false

        Layout.fillWidth: true

        CommonGridLabel {
            text: range.text
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            Label {
                objectName: range.lowerName + "Label"
                text: String(Math.trunc(slider.first.value))
                horizontalAlignment: Text.AlignRight
                Layout.minimumWidth: 20
            }
            CommonObjectRangeSlider {
                id: slider

                objectName: range.lowerName + "Slider"
                object: frames.vx612Device
                firstPropertyName: range.lowerName
                secondPropertyName: range.upperName
                from: range.microphone ? appWindow.inGainDbMinDef : appWindow.outGainDbMinDef
                to: range.microphone ? appWindow.inGainDbMaxDef : appWindow.outGainDbMaxDef
                enabled: !!frames.vx612Device && frames.vx612Device.valid
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }
            Label {
                objectName: range.upperName + "Label"
                text: String(Math.trunc(slider.second.value))
                Layout.minimumWidth: 20
            }
        }
    }

    OrvCommonUi.OrvCommonInternalFrame {
        id: gain_frame

        implicitHeight: gains.implicitHeight + topPadding + bottomPadding
        Layout.fillWidth: true
        Layout.bottomMargin: -Style.defaultLayoutSpacing

        ColumnLayout {
            id: gains

            x: Style.defaultMargin
            width: gain_frame.width - 2 * Style.defaultMargin

            Repeater {
                model: [
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Headset speaker volume, dB"),
                      "name": "headsetSpeakerGain", "headset": true },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Headset microphone sensitivity, dB"),
                      "name": "headsetMicGain", "headset": true },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Device speaker volume, dB"),
                      "name": "deviceSpeakerGain", "headset": false },
                    { "label": QT_TRANSLATE_NOOP("DeviceSpecificProperties", "Device microphone sensitivity, dB"),
                      "name": "deviceMicGain", "headset": false }
                ]

                DeviceSpecificIntRow {
                    required property var modelData

                    visible: modelData.headset === frames.isUseHeadset
                    text: qsTranslate("DeviceSpecificProperties", modelData.label)
                    object: frames.vx612Device
                    propertyName: modelData.name
                    from: -100
                    to: 100
                    editorEnabled: false
                    resetOperation: "resetToDef" + modelData.name.charAt(0).toUpperCase() + modelData.name.slice(1)
                }
            }
        }
    }
    OrvCommonUi.OrvCommonInternalFrame {
        id: range_frame

        implicitHeight: ranges.implicitHeight + topPadding + bottomPadding
        Layout.fillWidth: true
        Layout.bottomMargin: -Style.defaultLayoutSpacing - 2

        ColumnLayout {
            id: ranges

            x: Style.defaultMargin
            width: range_frame.width - 2 * Style.defaultMargin

            Label {
                text: qsTranslate("DeviceSpecificProperties", "Microphone and speaker gain ranges, db")
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }
            RangeRow {
                visible: !frames.isVx602
                text: qsTranslate("DeviceSpecificProperties", "Device microphone")
                lowerName: "lowerBoundDeviceMicrophoneGainDb"
                upperName: "upperBoundDeviceMicrophoneGainDb"
                microphone: true
            }
            RangeRow {
                visible: !frames.isVx602
                text: qsTranslate("DeviceSpecificProperties", "Headset microphone")
                lowerName: "lowerBoundHeadsetMicrophoneGainDb"
                upperName: "upperBoundHeadsetMicrophoneGainDb"
                microphone: true
            }
            RangeRow {
                visible: !frames.isVx602
                text: qsTranslate("DeviceSpecificProperties", "Channel microphone")
                lowerName: "lowerBoundChannelMicrophoneGainDb"
                upperName: "upperBoundChannelMicrophoneGainDb"
                microphone: true
            }
            RangeRow {
                text: qsTranslate("DeviceSpecificProperties", "Device speaker")
                lowerName: "lowerBoundDeviceSpeakerGainDb"
                upperName: "upperBoundDeviceSpeakerGainDb"
            }
            RangeRow {
                text: qsTranslate("DeviceSpecificProperties", "Headset speaker")
                lowerName: "lowerBoundHeadsetSpeakerGainDb"
                upperName: "upperBoundHeadsetSpeakerGainDb"
            }
            RangeRow {
                visible: !frames.isVx602
                text: qsTranslate("DeviceSpecificProperties", "Channel speaker")
                lowerName: "lowerBoundChannelSpeakerGainDb"
                upperName: "upperBoundChannelSpeakerGainDb"
            }
        }
    }
}
