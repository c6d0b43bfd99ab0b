// The settings of the VX-6xx panels that several selected devices share,
// edited for all of them through the device aggregate. The page follows the
// selection: VX-601 panels only, VX-612-like panels, any mix of VX-6xx
// panels, or nothing when a device outside the family is selected.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var aggrObject
    readonly property int page: {
        if (!aggrObject || !aggrObject.valid)
            return 0
        if (aggrObject.deviceType === OrvCommonUi.Enums.DeviceType.VX601)
            return 2
        if (aggrObject.isVx612Like === true)
            return 3
        if (aggrObject.isVx6xx === true)
            return 1
        return 0
    }
    readonly property bool empty: page === 0

    implicitWidth: empty ? 0 : stack.implicitWidth
    implicitHeight: empty ? 0 : stack.implicitHeight
    height: implicitHeight

    // Calls `name()` on every selected device that offers it.
    function callOnDevices(name: string) {
        const list = aggrObject && aggrObject.objects ? aggrObject.objects : []
        for (let i = 0; i < list.length; ++i) {
            if (list[i] && typeof list[i][name] === "function")
                list[i][name]()
        }
    }

    StackLayout {
        id: stack
        width: root.width
        currentIndex: root.page

        Item {
            Layout.fillHeight: false
        }
        Vx6xxProps {
            Layout.fillHeight: false
        }
        Vx601Props {
            Layout.fillHeight: false
        }
        Vx612Props {
            Layout.fillHeight: false
        }
    }

    component Vx6xxProps: OrvCommonUi.OrvCommonInternalFrame {
        id: frame
        readonly property bool screensaverRowsEnabled: root.aggrObject !== null
                                                       && root.aggrObject.useScreensaverState !== Qt.Unchecked
        borderType: 2
        implicitHeight: vx6xx_grid.implicitHeight + 2 * Style.defaultMargin

        GridLayout {
            id: vx6xx_grid
            x: Style.defaultMargin
            y: Style.defaultMargin
            width: frame.width - 2 * Style.defaultMargin
            columns: 2

            CommonGridLabel { text: qsTr("Use screensaver:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTristateCheckBox {
                objectName: "useScreensaver"
                object: root.aggrObject
                propertyName: "useScreensaverState"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Screensaver on time (s):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectIntTextField {
                objectName: "screensaverOnTime"
                object: root.aggrObject
                propertyName: "screensaverOnTimeS"
                from: 1
                to: 999999
                enabled: usable() && frame.screensaverRowsEnabled
                placeholderText: root.aggrObject && root.aggrObject.screensaverOnTimeSDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Screensaver text:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTextField {
                objectName: "screensaverText"
                object: root.aggrObject
                propertyName: "screensaverText"
                enabled: hasObject() && frame.screensaverRowsEnabled
                placeholderText: root.aggrObject && root.aggrObject.screensaverTextDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Forced screensaver:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTristateCheckBox {
                objectName: "forcedScreensaver"
                object: root.aggrObject
                propertyName: "forcedScreensaverState"
                enabled: objectValid && frame.screensaverRowsEnabled
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Missed call indication"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectComboBox {
                objectName: "incomingConnectionIndication"
                object: root.aggrObject
                propertyName: "incomingConnectionIndication"
                model: OrvCommonUi.EnumConvert.getAllIncomingConnectionIndication(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
    }

    component Vx601Props: ColumnLayout {
        Vx6xxProps {
            Layout.fillWidth: true
        }
        GridLayout {
            columns: 2
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            Label { text: qsTr("Program mode:"); Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTristateCheckBox {
                objectName: "streamMode"
                object: root.aggrObject
                propertyName: "streamModeState"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            Label {
                text: qsTr("Program mode amplifier (dB):")
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            MultiNumberTextField {
                objectName: "programModeAmplifier"
                object: root.aggrObject
                propertyName: "programModeAmplifier"
                numberType: "float"
                placeholderText: root.aggrObject && root.aggrObject.programModeAmplifierDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
    }

    component Vx612Props: ColumnLayout {
        id: vx612
        readonly property bool isVx632: !!root.aggrObject
                                        && root.aggrObject.deviceType === OrvCommonUi.Enums.DeviceType.VX632
        readonly property int rowHeight: Style.defaultControlHeight + 4

        Vx6xxProps {
            Layout.fillWidth: true
        }
        GridLayout {
            columns: 2
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            CommonGridLabel { text: qsTr("Allow self mic gain:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectTristateCheckBox {
                objectName: "allowSelfWiseMicGain"
                object: root.aggrObject
                propertyName: "allowSelfWiseMicGainState"
                Layout.preferredHeight: vx612.rowHeight
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Allow channel-wise speaker gain:")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RowLayout {
                visible: !vx612.isVx632
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                CommonObjectTristateCheckBox {
                    objectName: "allowChannelWiseSpeakerGain"
                    object: root.aggrObject
                    propertyName: "allowChannelWiseSpeakerGainState"
                }
                Button {
                    objectName: "resetChannelSpeakerGain"
                    text: qsTr("Reset")
                    onClicked: root.callOnDevices("resetChannelSpeakerGain")
                }
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Allow channel-wise mic gain:")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RowLayout {
                visible: !vx612.isVx632
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
                CommonObjectTristateCheckBox {
                    objectName: "allowChannelWiseMicGain"
                    object: root.aggrObject
                    propertyName: "allowChannelWiseMicGainState"
                }
                Button {
                    objectName: "resetChannelMicGain"
                    text: qsTr("Reset")
                    onClicked: root.callOnDevices("resetChannelMicGain")
                }
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Use headset:")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectTristateCheckBox {
                visible: !vx612.isVx632
                objectName: "useHeadset"
                object: root.aggrObject
                propertyName: "useHeadsetState"
                Layout.preferredHeight: vx612.rowHeight
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Allow headset switch:")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectTristateCheckBox {
                visible: !vx612.isVx632
                objectName: "allowChangeIoDevice"
                object: root.aggrObject
                propertyName: "allowChangeIoDevice"
                Layout.preferredHeight: vx612.rowHeight
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Hide missed call time (s):")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            MultiNumberTextField {
                visible: !vx612.isVx632
                objectName: "hideMissedCallTime"
                object: root.aggrObject
                propertyName: "hideMissedCallTime"
                numberType: "uint32"
                placeholderText: root.aggrObject && root.aggrObject.hideMissedCallTimeDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Free channel inactivity time, s")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectIntTextField {
                visible: !vx612.isVx632
                objectName: "freeChannelInactivityTimeout"
                object: root.aggrObject
                propertyName: "freeChannelInactivityTimeoutSec"
                from: 0
                to: 999999
                placeholderText: root.aggrObject && root.aggrObject.freeChannelInactivityTimeoutSecDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Menu display time, s")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectIntTextField {
                visible: !vx612.isVx632
                objectName: "channelMenuInactivityTime"
                object: root.aggrObject
                propertyName: "channelMenuInactivityTimeSec"
                from: 0
                to: 2999
                placeholderText: root.aggrObject && root.aggrObject.channelMenuInactivityTimeSecDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !!root.aggrObject && root.aggrObject.canChangePageSwitchingMode
                text: qsTr("Page switching mode:")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                visible: !!root.aggrObject && root.aggrObject.canChangePageSwitchingMode
                objectName: "pageSwitchingMode"
                object: root.aggrObject
                propertyName: "pageSwitchingMode"
                model: OrvCommonUi.EnumConvert.getAllPageSwitchingModes(Qt.uiLanguage)
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel { text: qsTr("Isolated page mode:"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            CommonObjectComboBox {
                objectName: "isolatedPageMode"
                object: root.aggrObject
                propertyName: "isolatedPageMode"
                model: OrvCommonUi.EnumConvert.getAllIsolatedPageModes(Qt.uiLanguage)
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Partner auto mute")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectTristateCheckBox {
                visible: !vx612.isVx632
                objectName: "partnerAutoMuteEnabled"
                object: root.aggrObject
                propertyName: "partnerAutoMuteEnabled"
                Layout.preferredHeight: vx612.rowHeight
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonGridLabel {
                visible: !vx612.isVx632
                text: qsTr("Partner auto mute level, dB")
                Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectIntTextField {
                visible: !vx612.isVx632
                objectName: "partnerAutoMuteLevel"
                object: root.aggrObject
                propertyName: "partnerAutoMuteLevelDb"
                from: -100
                to: 0
                placeholderText: root.aggrObject && root.aggrObject.partnerAutoMuteLevelDbDifferent
                                 ? root.aggrObject.differentPlaceholderText : ""
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
        }
    }
}
