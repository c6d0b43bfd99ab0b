// The properties only some device types have, for one selected device: a
// stack of pages, one per family of types, of which the device's type picks
// one (none for a device that is missing, not valid, or of a type without
// such properties). Each page binds its editors to the device only when the
// device is of the page's kind, so a page never edits a device of another
// kind. The editors write into the device's edit buffer; only the "Reset"
// buttons of the VX-612 and desktop pages send a request at once.
//
// The large pages are files of their own (DeviceVx6xxProps,
// DeviceVx612Props, ...); the small ones stay here as inline components.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var device
    // The device's single abonent when the host has one to give.
    required property var abonent
    readonly property bool empty: stack.currentItem === empty_page
    // The host drops its group box's bottom padding while this is true.
    property bool hasBottomFramePadding: false

    implicitWidth: empty ? 0 : stack.currentItem.implicitWidth
    implicitHeight: empty ? 0 : stack.currentItem.height
    height: implicitHeight

    // The device when it is valid and of `type`, else null.
    function deviceOfType(type: int): var {
        return !!device && device.valid === true && device.deviceType === type ? device : null
    }

    // A page set at the page width less the margins on both sides; the page
    // is placed, not anchored, since anchoring with margins makes a binding
    // loop between the implicit height and the content height.
    component MarginPage: Item {
        id: margin_page

        property alias pageComponent: loader.sourceComponent

        implicitWidth: loader.implicitWidth + 2 * Style.defaultMargin
        implicitHeight: loader.implicitHeight
        Layout.fillHeight: false

        Loader {
            id: loader

            x: Style.defaultMargin
            width: margin_page.width - 2 * Style.defaultMargin
        }
    }

    // "Board info" beside the device's read-only list of installed boards.
    component BoardInfoRow: RowLayout {
        id: board_row

        required property var boardDevice

        Layout.fillWidth: true

        CommonGridLabel {
            text: qsTr("Board info")
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonObjectTextArea {
            objectName: "boardInfo"
            object: board_row.boardDevice
            propertyName: "boardInfo"
            readOnly: true
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            Layout.preferredHeight: 134
        }
    }

    component Vx601Props: ColumnLayout {
        id: vx601

        readonly property DeviceVx601Object vx601Device: {
            const device = root.deviceOfType(OrvCommonUi.Enums.DeviceType.VX601)
            return !!device && typeof device.getScreensaverObject === "function" ? device : null
        }

        DeviceVx6xxProps {
            device: root.device
            Layout.fillWidth: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.rightMargin: Style.defaultMargin

            DeviceSpecificCheckRow {
                text: qsTr("Program mode")
                object: vx601.vx601Device
                propertyName: "streamMode"
            }
            DeviceSpecificIntRow {
                text: qsTr("Program mode amplifier, dB")
                object: vx601.vx601Device
                propertyName: "programModeAmplifier"
                from: -100
                to: 12
            }
        }
    }

    component Vx632Props: ColumnLayout {
        id: vx632

        readonly property DeviceVx632Object vx632Device: {
            const device = root.deviceOfType(OrvCommonUi.Enums.DeviceType.VX632)
            return !!device && device.allowTap !== undefined ? device : null
        }

        DeviceVx612Props {
            device: root.device
            abonent: root.abonent
            isVx632: true
            Layout.fillWidth: true
        }
        OrvCommonUi.OrvCommonInternalFrame {
            id: tap_frame

            implicitHeight: tap.implicitHeight + topPadding + bottomPadding
            Layout.fillWidth: true
            Layout.bottomMargin: -Style.defaultLayoutSpacing

            ColumnLayout {
                id: tap

                x: Style.defaultMargin
                width: tap_frame.width - 2 * Style.defaultMargin

                RowLayout {
                    Layout.fillWidth: true

                    CommonGridLabel {
                        text: qsTr("Matrix ID")
                        Layout.preferredWidth: 1
                        Layout.minimumWidth: 0
                    }
                    CommonReadOnlyTextField {
                        objectName: "matrixId"
                        text: vx632.vx632Device ? vx632.vx632Device.matrixId : ""
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.minimumWidth: 0
                    }
                }
                DeviceSpecificCheckRow {
                    text: qsTr("Allow tap")
                    object: vx632.vx632Device
                    propertyName: "allowTap"
                }
                DeviceSpecificComboRow {
                    text: qsTr("Tap control mode")
                    object: vx632.vx632Device
                    propertyName: "tapControlMode"
                    entries: OrvCommonUi.EnumConvert.getAllCommutatorTapControlModes(Qt.uiLanguage)
                    editorEnabled: !!vx632.vx632Device && vx632.vx632Device.allowTap
                }
            }
        }
    }

    component Vx604Props: ColumnLayout {
        id: vx604

        readonly property DeviceVx604Object vx604Device: {
            const device = root.deviceOfType(OrvCommonUi.Enums.DeviceType.VX604)
            return !!device && device.boardInfo !== undefined ? device : null
        }

        spacing: Style.defaultLayoutSpacing

        DeviceScreensaverProps {
            device: vx604.vx604Device
            deviceType: vx604.vx604Device ? root.device.deviceType : OrvCommonUi.Enums.DeviceType.None
            Layout.fillWidth: true
        }
        BoardInfoRow {
            boardDevice: vx604.vx604Device
        }
    }

    // A VX-607 is a device object of the VX-604's class.
    component Vx607Props: ColumnLayout {
        id: vx607

        readonly property DeviceVx604Object vx607Device: {
            const device = root.deviceOfType(OrvCommonUi.Enums.DeviceType.VX607)
            return !!device && device.boardInfo !== undefined ? device : null
        }

        BoardInfoRow {
            boardDevice: vx607.vx607Device
        }
    }

    // The trunk's role and operation mode, shown only.
    component TrunkProps: ColumnLayout {
        id: trunk

        readonly property DeviceTrunkObject trunkDevice: {
            const device = root.deviceOfType(OrvCommonUi.Enums.DeviceType.Trunk)
            return !!device && device.trunkRole !== undefined ? device : null
        }

        Repeater {
            model: [
                { "label": QT_TR_NOOP("Trunk Role"), "name": "trunkRole" },
                { "label": QT_TR_NOOP("Trunk Operation Mode"), "name": "trunkOperationMode" }
            ]

            RowLayout {
                id: trunk_row

                required property var modelData

                Layout.fillWidth: true

                CommonGridLabel {
                    text: qsTranslate("DeviceSpecificProperties", trunk_row.modelData.label)
                    Layout.preferredWidth: 1
                    Layout.minimumWidth: 0
                }
                Label {
                    objectName: trunk_row.modelData.name
                    text: !trunk.trunkDevice ? ""
                        : trunk_row.modelData.name === "trunkRole"
                          ? OrvCommonUi.EnumConvert.trunkRoleToStr(trunk.trunkDevice.trunkRole, Qt.uiLanguage)
                          : OrvCommonUi.EnumConvert.trunkOperationModeToStr(trunk.trunkDevice.trunkOperationMode, Qt.uiLanguage)
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumWidth: 0
                }
            }
        }
    }

    component DesktopProps: ColumnLayout {
        id: desktop

        readonly property DeviceDesktopObject desktopDevice: {
            const device = root.deviceOfType(OrvCommonUi.Enums.DeviceType.Desktop)
            return !!device && device.allowOffPartner !== undefined ? device : null
        }

        DeviceSpecificCheckRow {
            text: qsTr("Channel speaker gain control")
            object: desktop.desktopDevice
            propertyName: "allowChannelWiseSpeakerGain"
            resetOperation: "resetChannelSpeakerGain"
        }
        DeviceSpecificCheckRow {
            text: qsTr("Channel microphone gain control")
            object: desktop.desktopDevice
            propertyName: "allowChannelWiseMicGain"
            resetOperation: "resetChannelMicGain"
        }
        DeviceSpecificCheckRow {
            text: qsTr("Allow to switch off partner")
            object: desktop.desktopDevice
            propertyName: "allowOffPartner"
        }
        DeviceSpecificIntRow {
            text: qsTr("Free channel inactivity time, s")
            object: desktop.desktopDevice
            propertyName: "freeChannelInactivityTimeoutSec"
            from: 0
            to: 999999
        }
    }

    StackLayout {
        id: stack

        // The page of the device's type.
        readonly property Item currentItem: {
            if (!root.device || root.device.valid !== true)
                return empty_page
            switch (root.device.deviceType) {
            case OrvCommonUi.Enums.DeviceType.VX601:
                return vx601_page
            case OrvCommonUi.Enums.DeviceType.VX604:
                return vx604_page
            case OrvCommonUi.Enums.DeviceType.VX607:
                return vx607_page
            case OrvCommonUi.Enums.DeviceType.VX602:
            case OrvCommonUi.Enums.DeviceType.VX603BP:
            case OrvCommonUi.Enums.DeviceType.VX608:
            case OrvCommonUi.Enums.DeviceType.VX610:
            case OrvCommonUi.Enums.DeviceType.VX612:
            case OrvCommonUi.Enums.DeviceType.VX616:
            case OrvCommonUi.Enums.DeviceType.VX616S:
            case OrvCommonUi.Enums.DeviceType.VX620:
            case OrvCommonUi.Enums.DeviceType.VX624:
            case OrvCommonUi.Enums.DeviceType.VX640:
            case OrvCommonUi.Enums.DeviceType.VX640T:
                return vx612_page
            case OrvCommonUi.Enums.DeviceType.VX632:
                return vx632_page
            case OrvCommonUi.Enums.DeviceType.VX603:
            case OrvCommonUi.Enums.DeviceType.VX605:
                return vx6xx_page
            case OrvCommonUi.Enums.DeviceType.Trunk:
                return trunk_page
            case OrvCommonUi.Enums.DeviceType.Desktop:
                return desktop_page
            default:
                return empty_page
            }
        }

        width: root.width
        currentIndex: currentItem.StackLayout.index

        Item {
            id: empty_page

            objectName: "emptyPage"
            Layout.fillHeight: false
        }
        DeviceVx6xxProps {
            id: vx6xx_page

            objectName: "vx6xxPage"
            device: root.device
            Layout.fillHeight: false
        }
        Vx601Props {
            id: vx601_page

            objectName: "vx601Page"
            Layout.fillHeight: false
        }
        DeviceVx612Props {
            id: vx612_page

            objectName: "vx612Page"
            device: root.device
            abonent: root.abonent
            Layout.fillHeight: false
        }
        Vx632Props {
            id: vx632_page

            objectName: "vx632Page"
            Layout.fillHeight: false
        }
        MarginPage {
            id: vx604_page

            objectName: "vx604Page"
            pageComponent: Vx604Props {}
        }
        MarginPage {
            id: trunk_page

            objectName: "trunkPage"
            pageComponent: TrunkProps {}
        }
        MarginPage {
            id: vx607_page

            objectName: "vx607Page"
            pageComponent: Vx607Props {}
        }
        MarginPage {
            id: desktop_page

            objectName: "desktopPage"
            pageComponent: DesktopProps {}
        }
    }
}
