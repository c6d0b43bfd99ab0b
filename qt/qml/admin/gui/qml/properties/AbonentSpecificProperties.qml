// The properties that belong to one kind of abonent only: a page for a SIP
// proxy abonent, a DECT handset, a channel of a VX-604 or VX-607 (its board;
// a microphone board's gain, gain mode and phantom power), a trunk abonent
// and a virtual abonent, chosen by the bound abonent's device type. Every
// other abonent shows nothing, and the component then reports itself empty
// and takes no room.
//
// Each page keeps the abonent in a property of its own kind's type that is
// null for an abonent of any other kind (or of another class than the kind
// implies), so that a page never writes into a foreign object.
//
// Reads the root-context names `_icom_data_manager` (an abonent's device)
// and `appWindow` (unlinking a trunk, which asks first).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var abonent
    readonly property bool abonentValid: !!root.abonent && root.abonent.valid === true
    // The page shown, by the abonent's device type.
    readonly property Item currentItem: {
        if (!root.abonentValid)
            return empty_page
        switch (root.abonent.deviceType) {
        case OrvCommonUi.Enums.DeviceType.SipProxy:
            return sip_page
        case OrvCommonUi.Enums.DeviceType.DECT:
            return dect_page
        case OrvCommonUi.Enums.DeviceType.VX604:
        case OrvCommonUi.Enums.DeviceType.VX607:
            return vx604_page
        case OrvCommonUi.Enums.DeviceType.Trunk:
            return trunk_page
        case OrvCommonUi.Enums.DeviceType.Virtual:
            return virtual_page
        default:
            return empty_page
        }
    }
    readonly property bool empty: root.currentItem === empty_page
    readonly property bool hasBottomFramePadding: root.currentItem === sip_page

    implicitWidth: root.empty ? 0 : root.currentItem.implicitWidth
    implicitHeight: root.empty ? 0 : root.currentItem.implicitHeight
    height: implicitHeight

    // A slider over an integer property of an object; its handle shows the
    // value (or `substituteValueTo` at `substituteValueFrom`) followed by
    // `extension`.
    component ObjectSliderControl: Slider {
        id: slider

        required property string propertyName
        property var object: null
        property var applyChanges: function() { slider.object[slider.propertyName] = slider.intValue }
        property string extension: ""
        property int substituteValueFrom: 0
        property int substituteValueTo: 0
        readonly property var valueInObject: !!slider.object ? slider.object[slider.propertyName] : undefined
        // A dragged handle stands between steps until it is released: the
        // object takes and the handle shows whole steps only.
        readonly property int intValue: Math.round(slider.value)

        function updateValue() {
            if (!!slider.object)
                slider.value = parseInt(slider.object[slider.propertyName], 10)
        }

        stepSize: 1
        snapMode: Slider.SnapOnRelease
        enabled: !!slider.object && slider.object.valid === true
        Layout.fillWidth: true

        // Only the user's moves go into the object: a stored value outside
        // the range, shown at the nearest end, is not rewritten by showing it.
        onMoved: {
            // qmllint disable
            if (slider.enabled && !!slider.object && slider.object[slider.propertyName] !== slider.intValue)
                slider.applyChanges()
            // qmllint enable
        }
        onObjectChanged: slider.updateValue()
        onPropertyNameChanged: slider.updateValue()
        onValueInObjectChanged: slider.updateValue()
        Component.onCompleted: slider.updateValue()

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: Style.settingPageTitlePixelSize + 15
            height: Style.settingPageTitlePixelSize
            radius: 2
            color: slider.palette.button
            border.width: 1
            border.color: slider.pressed ? slider.palette.highlight : slider.palette.mid

            Text {
                objectName: "sliderHandleText"
                anchors.centerIn: parent
                text: (slider.intValue === slider.substituteValueFrom ? slider.substituteValueTo : slider.intValue)
                      + slider.extension
                color: slider.palette.buttonText
            }
        }
    }

    // A page other than the SIP proxy one: a grid of two equal columns,
    // 8 pixels in from either side.
    component PageFrame: Item {
        id: frame

        default property alias rows: grid.data

        implicitWidth: grid.implicitWidth + 2 * Style.defaultMargin
        implicitHeight: grid.implicitHeight

        GridLayout {
            id: grid
            x: Style.defaultMargin
            width: frame.width - 2 * Style.defaultMargin
            columns: 2
            columnSpacing: Style.defaultMargin
        }
    }

    component SipProxyProps: AbonentSpecificSipProxyPage {}

    component DectProps: PageFrame {
        id: dect

        required property var abonent
        readonly property AbonentDectSpecificObject abonentDectSpecific:
            !!dect.abonent && dect.abonent.deviceType === OrvCommonUi.Enums.DeviceType.DECT
            ? dect.abonent as AbonentDectSpecificObject : null
        readonly property bool shown: !!dect.abonentDectSpecific

        CommonGridLabel { text: qsTr("Dect unit ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "dectUnitId"
            text: dect.shown ? dect.abonentDectSpecific.dectUnitId : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTr("Connected device ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "dectConnectedDeviceId"
            text: dect.shown ? dect.abonentDectSpecific.connectedDeviceId : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTr("Connected device channel ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "dectConnectedDeviceChannelId"
            text: dect.shown ? dect.abonentDectSpecific.connectedDeviceChannelId : ""
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTr("Abonent type"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "dectAbonentType"
            // qmllint disable type
            text: dect.shown ? OrvCommonUi.EnumConvert.dectAbonentTypeToStr(dect.abonentDectSpecific.dectAbonentType, Qt.uiLanguage) : ""
            // qmllint enable type
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTr("Dect unit type"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "dectUnitType"
            // qmllint disable type
            text: dect.shown ? OrvCommonUi.EnumConvert.dectCtrlTypeToStr(dect.abonentDectSpecific.dectUnitType, Qt.uiLanguage) : ""
            // qmllint enable type
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTr("Connection state"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "dectConnectionState"
            // qmllint disable type
            text: dect.shown ? OrvCommonUi.EnumConvert.deviceConnectionStateToStr(dect.abonentDectSpecific.connectionState, Qt.uiLanguage)
                             : ""
            // qmllint enable type
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel { text: qsTr("Isolated channel mode"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonObjectCheckBox {
            objectName: "dectIsolatedChannelMode"
            object: dect.abonentDectSpecific
            propertyName: "isolatedChannelModeEnabled"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }

    component Vx604Props: PageFrame {
        id: vx604

        required property var abonent
        readonly property AbonentVx604SpecificObject abonentVx604Specific:
            !!vx604.abonent && vx604.abonent.isGatewayDevice === true
            ? vx604.abonent as AbonentVx604SpecificObject : null
        // qmllint disable type
        readonly property bool micBoardPresent: !!vx604.abonentVx604Specific
                                                && vx604.abonentVx604Specific.boardType === OrvCommonUi.Enums.Vx604BoardType.MIC
        // qmllint enable type
        readonly property AbonentVx604SpecificMicObject abonentVx604SpecificMic:
            vx604.micBoardPresent ? vx604.abonentVx604Specific as AbonentVx604SpecificMicObject : null

        CommonGridLabel { text: qsTr("Board type"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        CommonReadOnlyTextField {
            objectName: "vx604BoardType"
            // qmllint disable type
            text: vx604.abonentVx604Specific
                  ? OrvCommonUi.EnumConvert.vx604BoardTypeToStr(vx604.abonentVx604Specific.boardType, Qt.uiLanguage) : ""
            // qmllint enable type
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTr("Gain dB")
            visible: vx604.micBoardPresent
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        ObjectSliderControl {
            objectName: "vx604MicGain"
            visible: vx604.micBoardPresent
            object: vx604.abonentVx604SpecificMic
            propertyName: "gain"
            from: 12
            to: 68
            substituteValueFrom: 12
            substituteValueTo: 5
            extension: ".6"
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTr("Gain adjusting mode")
            visible: vx604.micBoardPresent
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectComboBox {
            objectName: "vx604GainAdjustingMode"
            visible: vx604.micBoardPresent
            object: vx604.abonentVx604SpecificMic
            propertyName: "gainAdjustingMode"
            model: OrvCommonUi.EnumConvert.getAllVx604MicBoardGainAdjustingMode(Qt.uiLanguage)
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonGridLabel {
            text: qsTr("+48V Phantom power")
            visible: vx604.micBoardPresent
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectCheckBox {
            objectName: "vx604PhantomPower"
            visible: vx604.micBoardPresent
            object: vx604.abonentVx604SpecificMic
            propertyName: "phantomPower"
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
    }

    component TrunkProps: PageFrame {
        id: trunk

        required property var abonent
        readonly property bool isTrunk: !!trunk.abonent && trunk.abonent.deviceType === OrvCommonUi.Enums.DeviceType.Trunk
        readonly property AbonentTrunkObject abonentTrunkObject:
            trunk.isTrunk ? trunk.abonent as AbonentTrunkObject : null
        readonly property DeviceTrunkObject device:
            // qmllint disable unqualified
            trunk.isTrunk ? _icom_data_manager.getObject(trunk.abonent.parentDeviceEntryPtr) as DeviceTrunkObject : null
            // qmllint enable unqualified
        readonly property string linkedAbonentId: trunk.abonentTrunkObject ? trunk.abonentTrunkObject.linkedAbonentId : ""

        CommonGridLabel { text: qsTr("Linked abonent ID"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        RowLayout {
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            CommonReadOnlyTextField {
                objectName: "trunkLinkedAbonentId"
                text: trunk.linkedAbonentId
                Layout.fillWidth: true
            }
            Button {
                objectName: "trunkUnlinkButton"
                text: qsTr("Unlink")
                // qmllint disable type
                visible: !!trunk.abonentTrunkObject && !!trunk.device && trunk.linkedAbonentId !== ""
                         && trunk.device.trunkRole === OrvCommonUi.Enums.TrunkRole.Master
                // qmllint enable type
                // qmllint disable unqualified
                onClicked: appWindow.unlinkTrunk(trunk.abonentTrunkObject)
                // qmllint enable unqualified
            }
        }
    }

    component VirtualDevProps: PageFrame {
        id: virtual_props

        required property var abonent
        readonly property AbonentVirtualSpecificObject abonentVirtualDevObject:
            !!virtual_props.abonent && virtual_props.abonent.deviceType === OrvCommonUi.Enums.DeviceType.Virtual
            ? virtual_props.abonent as AbonentVirtualSpecificObject : null

        CommonGridLabel { text: qsTr("Mapped abonent title"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        RowLayout {
            Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

            CommonObjectComboBox {
                objectName: "virtualMappedAbonent"
                object: virtual_props.abonentVirtualDevObject
                propertyName: "mappedAboId"
                model: virtual_props.abonentVirtualDevObject ? virtual_props.abonentVirtualDevObject.otherAboIdForMapping
                                                             : null
                textRole: "string"
                valueRole: "abo_id"
                Layout.fillWidth: true
            }
            Button {
                objectName: "virtualClearButton"
                text: qsTr("Clear")
                enabled: !!virtual_props.abonentVirtualDevObject
                Layout.fillWidth: true
                Layout.maximumWidth: 70
                onClicked: virtual_props.abonentVirtualDevObject.deleteMappedAboId()
            }
        }
    }

    StackLayout {
        id: stack
        width: root.width
        height: root.height
        currentIndex: root.currentItem === sip_page ? 1
                    : root.currentItem === dect_page ? 2
                    : root.currentItem === vx604_page ? 3
                    : root.currentItem === trunk_page ? 4
                    : root.currentItem === virtual_page ? 5 : 0

        Item {
            id: empty_page
            objectName: "emptyPage"
        }
        SipProxyProps {
            id: sip_page
            objectName: "sipProxyPage"
            abonent: root.abonent
        }
        DectProps {
            id: dect_page
            objectName: "dectPage"
            abonent: root.abonent
        }
        Vx604Props {
            id: vx604_page
            objectName: "vx604Page"
            abonent: root.abonent
        }
        TrunkProps {
            id: trunk_page
            objectName: "trunkPage"
            abonent: root.abonent
        }
        VirtualDevProps {
            id: virtual_page
            objectName: "virtualPage"
            abonent: root.abonent
        }
    }
}
