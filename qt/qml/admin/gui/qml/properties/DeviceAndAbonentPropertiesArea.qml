// The properties of one device, of one abonent, or of a device with its one
// abonent, as a column of groups: device, abonent, the abonent's channels,
// volume levels, sound processing, the device type's own settings, audio and
// VOX, each shown when it applies to what is given. Whether each group is
// open is kept in the application's settings under `settingsCategory`
// (areas of one category share it). The area applies and resets the
// device's and abonent's edits; with automatic application on it applies an
// edit itself unless its host applies it (`appliesChangesItself` false),
// so that one edit makes one request.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    // The DeviceObject shown, or null.
    property var device: null
    // The AbonentObject shown, or null.
    property var abonent: null
    property bool showChannelsProperties: true
    // False where the host applies the area's edits itself (the Devices
    // tab's properties page, the properties pane).
    property bool appliesChangesItself: true
    property alias settingsCategory: settings.category
    property int borderType: 1
    property int layoutSpacing: 6

    readonly property bool deviceValid: !!area.device && area.device.valid === true
    readonly property bool abonentValid: !!area.abonent && area.abonent.valid === true
    readonly property bool modifiedByUser: area.deviceValid && area.device.modified === true
                                           || area.abonentValid && area.abonent.modified === true
    // The channel aggregate: the abonent's channels in connections.
    readonly property alias icomAbonentAggrObject: channels_aggregate
    readonly property string specificTitle: {
        if (area.device)
            return OrvCommonUi.EnumConvert.deviceTypeToStr(area.device.deviceType, Qt.uiLanguage)
        if (area.abonent)
            return OrvCommonUi.EnumConvert.deviceTypeToStr(area.abonent.deviceType, Qt.uiLanguage)
        return ""
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // With automatic application on, a refused edit rolls back: kept, it
    // would hold the area modified and no later edit would be applied.
    function applyChanges() {
        if (area.device)
            area.device.applyDeviceAndAbonentsChanges(appWindow.generalSettings.autoApplyChanges === true)
    }
    function resetChanges() {
        if (area.device && area.device.modified)
            area.device.resetChanges()
        if (area.abonent && area.abonent.modified)
            area.abonent.resetChanges()
    }
    // Collapses every group when all are open, opens every one otherwise;
    // hidden groups count and follow like shown ones.
    function collapseExpandAll() {
        const groups = priv.groups()
        settings.allExpanded = !groups.every(group => group.expanded)
        for (const group of groups)
            group.expanded = settings.allExpanded
    }
    function expandDeviceProperties() { priv.expandOnly(device_group) }
    function expandLevels() { priv.expandOnly(levels_group) }
    function expandVx6xxSpecificProperties() { priv.expandOnly(specific_group) }

    onModifiedByUserChanged: {
        if (area.modifiedByUser && area.appliesChangesItself && appWindow.generalSettings.autoApplyChanges)
            priv.later(area.applyChanges)
    }
    // A DECT handset's gains are not the administrator's: its level control
    // is off and shows 0 dB.
    onAbonentChanged: {
        if (area.abonent && area.abonent.deviceType === OrvCommonUi.Enums.DeviceType.DECT)
            volume_levels.resetLevel()
    }

    QtObject {
        id: priv

        function groups(): var {
            return [device_group, abonent_group, channels_group, levels_group, sound_group, specific_group,
                    audio_group, vox_group]
        }
        function expandOnly(shown: Item) {
            for (const group of priv.groups())
                group.expanded = group === shown
        }
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
    }

    CommonSettings {
        id: settings
        category: "DeviceAndAbonentPropertiesArea"
        property bool allExpanded: false
        property alias deviceExpanded: device_group.expanded
        property alias deviceAdditionalExpanded: device_common.additionalExpanded
        property alias deviceCustomExpanded: device_common.customExpanded
        property alias synchronizationExpanded: device_audio.synchroExpanded
        property alias encodingOpusPropertiesExpanded: device_audio.encodingOpusExpanded
        property alias encodingPcmPropertiesExpanded: device_audio.encodingPcmExpanded
        property alias abonentExpanded: abonent_group.expanded
        property alias icomAbonentExpanded: channels_group.expanded
        property alias abonentVolumeExpanded: levels_group.expanded
        property alias abonentSoundProcessingExpanded: sound_group.expanded
        property alias specificExpanded: specific_group.expanded
        property alias deviceAudioExpanded: audio_group.expanded
        property alias deviceVoxExpanded: vox_group.expanded
    }

    MultiIntercomAbonentAggregateObject {
        id: channels_aggregate
        objects: area.abonentValid ? Array.from(area.abonent.allIcomAbonents ?? []) : []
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
            visible: area.deviceValid
            bottomPaddingSize: 0
            Layout.fillWidth: true

            DevicePropertiesCommon {
                id: device_common
                width: device_group.availableWidth
                device: area.device
            }
        }
        CommonAdminGroupBox {
            id: abonent_group
            objectName: "abonentGroup"
            title: qsTr("Abonent properties")
            borderType: area.borderType
            visible: area.abonentValid
            bottomPaddingSize: 0
            Layout.fillWidth: true

            AbonentCommonProperties {
                width: abonent_group.availableWidth
                abonent: area.abonent
                showDeviceType: !area.device
            }
        }
        CommonAdminGroupBox {
            id: channels_group
            objectName: "channelsGroup"
            title: qsTr("Channels' properties")
            borderType: area.borderType
            visible: area.showChannelsProperties && channels_aggregate.objects.length > 0
            Layout.fillWidth: true

            MultiIntercomAbonentPropertiesArea {
                x: Style.defaultMargin
                width: channels_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: channels_aggregate.objects.length > 0 ? channels_aggregate : null
            }
        }
        CommonAdminGroupBox {
            id: levels_group
            objectName: "levelsGroup"
            title: qsTr("Volume levels")
            borderType: area.borderType
            visible: area.abonentValid
            Layout.fillWidth: true

            VolumeLevelsControlVerticalDefault {
                id: volume_levels
                objectName: "volumeLevels"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitHeight: 300
                abonent: area.abonent
                enableLevelControl: !area.abonent || area.abonent.deviceType !== OrvCommonUi.Enums.DeviceType.DECT
            }
        }
        CommonAdminGroupBox {
            id: sound_group
            objectName: "soundProcessingGroup"
            title: qsTr("Sound processing")
            borderType: area.borderType
            visible: area.abonentValid && area.abonent.deviceType !== OrvCommonUi.Enums.DeviceType.SipProxy
            bottomPaddingSize: 0
            Layout.fillWidth: true

            AbonentSoundProcessing {
                width: sound_group.availableWidth
                abonent: area.abonent
            }
        }
        CommonAdminGroupBox {
            id: specific_group
            objectName: "specificGroup"
            title: area.specificTitle
            borderType: area.borderType
            visible: !device_specific.empty || !abonent_specific.empty
            bottomPaddingSize: device_specific.hasBottomFramePadding && abonent_specific.empty
                               || abonent_specific.hasBottomFramePadding ? 0 : Style.defaultMargin
            Layout.fillWidth: true

            ColumnLayout {
                width: specific_group.availableWidth
                spacing: 0

                DeviceSpecificProperties {
                    id: device_specific
                    visible: !device_specific.empty
                    device: area.device
                    abonent: area.abonent
                    Layout.fillWidth: true
                }
                AbonentSpecificProperties {
                    id: abonent_specific
                    visible: !abonent_specific.empty
                    abonent: area.abonent
                    Layout.fillWidth: true
                }
            }
        }
        CommonAdminGroupBox {
            id: audio_group
            objectName: "audioGroup"
            title: qsTr("Audio")
            borderType: area.borderType
            visible: area.deviceValid && area.device.deviceType !== OrvCommonUi.Enums.DeviceType.DECT
                     && area.device.deviceType !== OrvCommonUi.Enums.DeviceType.Virtual
            bottomPaddingSize: device_audio.hasBottomFramePadding ? 0 : Style.defaultMargin
            Layout.fillWidth: true

            DevicePropertiesAudio {
                id: device_audio
                width: audio_group.availableWidth
                device: area.device
            }
        }
        CommonAdminGroupBox {
            id: vox_group
            objectName: "voxGroup"
            title: qsTr("VOX")
            borderType: area.borderType
            visible: area.deviceValid && area.device.isServiceDevice !== true || area.abonentValid
            Layout.fillWidth: true

            DevicePropertiesVox {
                x: Style.defaultMargin
                width: vox_group.availableWidth - 2 * Style.defaultMargin
                device: area.device
                abonent: area.abonent
            }
        }
    }
}
