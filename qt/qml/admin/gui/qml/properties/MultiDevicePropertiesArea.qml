// The panel of several selected devices: their common properties, VOX, the
// model-specific group of VX-6xx panels and audio, all edited through the
// device aggregate. The open states of the groups are kept in the
// application's settings.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    required property var aggrObject
    property int borderType: 1
    property int layoutSpacing: 6
    readonly property bool aggrValid: !!aggrObject && aggrObject.valid
    readonly property string specificTitle: {
        if (!aggrValid)
            return ""
        if (aggrObject.deviceType === OrvCommonUi.Enums.DeviceType.VX601)
            return OrvCommonUi.EnumConvert.deviceTypeToStr(aggrObject.deviceType, Qt.uiLanguage)
        const kestrona = OrvCommonUi.Helper.isKestrona()
        if (aggrObject.isVx612Like === true)
            return qsTr("%1-like").arg(kestrona ? qsTr("PX-612") : qsTr("VX-612"))
        if (aggrObject.isVx6xx === true)
            return qsTr("%1-like").arg(kestrona ? qsTr("PX-6XX") : qsTr("VX-6XX"))
        return ""
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // Collapses every group when all are open, opens every one otherwise.
    function collapseExpandAll() {
        const allOpen = device_group.expanded && vox_group.expanded && specific_group.expanded
                && audio_group.expanded
        settings.allExpanded = !allOpen
        device_group.expanded = settings.allExpanded
        vox_group.expanded = settings.allExpanded
        specific_group.expanded = settings.allExpanded
        audio_group.expanded = settings.allExpanded
    }

    CommonSettings {
        id: settings
        category: "MultiDevicePropertiesArea"
        property bool allExpanded: false
        property alias deviceExpanded: device_group.expanded
        property alias deviceVoxExpanded: vox_group.expanded
        property alias specificExpanded: specific_group.expanded
        property alias deviceAudioExpanded: audio_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        CommonAdminGroupBox {
            id: device_group
            objectName: "deviceGroup"
            title: qsTr("Device properties")
            borderType: area.borderType
            visible: area.aggrValid
            bottomPaddingSize: common_properties.hasBottomFramePadding ? 0 : Style.defaultMargin
            Layout.fillWidth: true

            MultiCommonProperties {
                id: common_properties
                width: device_group.availableWidth
                aggrObject: area.aggrObject
            }
        }
        CommonAdminGroupBox {
            id: vox_group
            objectName: "voxGroup"
            title: qsTr("VOX")
            borderType: area.borderType
            visible: area.aggrValid
            Layout.fillWidth: true

            MultiVoxProperties {
                x: Style.defaultMargin
                width: vox_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.aggrObject
            }
        }
        CommonAdminGroupBox {
            id: specific_group
            objectName: "specificGroup"
            title: area.specificTitle
            borderType: area.borderType
            visible: !specific.empty
            Layout.fillWidth: true

            MultiDeviceSpecificProperties {
                id: specific
                objectName: "specificProperties"
                width: specific_group.availableWidth
                visible: !empty
                aggrObject: area.aggrObject
            }
        }
        CommonAdminGroupBox {
            id: audio_group
            objectName: "audioGroup"
            title: qsTr("Audio")
            borderType: area.borderType
            visible: area.aggrValid
            Layout.fillWidth: true

            MultiAudioProperties {
                x: Style.defaultMargin
                width: audio_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.aggrObject
            }
        }
    }
}
