// The panel of several selected abonents: their common properties and their
// sound processing, each a group over the abonents' aggregate, shown while
// the aggregate holds abonents. Whether each group is open is kept in the
// application's settings, one state for every instance of the panel.
// Apply, Reset and automatic application are the host's.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    required property MultiAbonentAggregateObject aggrObject
    property int borderType: 1
    property int layoutSpacing: 6
    readonly property bool aggrValid: !!area.aggrObject && area.aggrObject.valid

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // Collapses both groups when both are open, opens both otherwise.
    function collapseExpandAll() {
        settings.allExpanded = !(abonent_group.expanded && sound_group.expanded)
        abonent_group.expanded = settings.allExpanded
        sound_group.expanded = settings.allExpanded
    }

    CommonSettings {
        id: settings
        category: "MultiAbonentPropertiesArea"
        property bool allExpanded: false
        property alias abonentExpanded: abonent_group.expanded
        property alias abonentSoundProcessing: sound_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        CommonAdminGroupBox {
            id: abonent_group
            objectName: "abonentGroup"
            title: qsTr("Abonent properties")
            borderType: area.borderType
            visible: area.aggrValid
            bottomPaddingSize: common_properties.hasBottomFramePadding ? 0 : Style.defaultMargin
            Layout.fillWidth: true

            MultiAbonentCommonProperties {
                id: common_properties
                width: abonent_group.availableWidth
                aggrObject: area.aggrObject
            }
        }
        CommonAdminGroupBox {
            id: sound_group
            objectName: "soundProcessingGroup"
            title: qsTr("Sound processing")
            borderType: area.borderType
            visible: area.aggrValid
            Layout.fillWidth: true

            MultiAbonentSoundProcessingProperties {
                x: Style.defaultMargin
                width: sound_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.aggrObject
            }
        }
    }
}
