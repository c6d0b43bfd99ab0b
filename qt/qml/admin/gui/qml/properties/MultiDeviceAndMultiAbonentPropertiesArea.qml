// The panel of several devices that each keep exactly one abonent: the
// devices' properties, their abonents' properties and the properties of the
// abonents' channels, three groups each over its own aggregate and shown
// while that aggregate holds objects. The nested panels draw their groups as
// sections of these (a line on top, no spacing) and keep their own open
// states, the devices' panel sharing its states with every other panel of
// several devices. Apply, Reset and automatic application are the host's.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    property MultiDeviceAggregateObject deviceAggrObject: null
    property MultiAbonentAggregateObject abonentAggrObject: null
    property MultiIntercomAbonentAggregateObject icomAbonentAggrObject: null

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // Collapses the three groups when all are open, opens all three
    // otherwise, shown or not; the nested panels' groups keep their states.
    function collapseExpandAll() {
        settings.allExpanded = !(devices_group.expanded && abonents_group.expanded && channels_group.expanded)
        devices_group.expanded = settings.allExpanded
        abonents_group.expanded = settings.allExpanded
        channels_group.expanded = settings.allExpanded
    }
    // Opens the devices' group and closes the abonents' one; the channels'
    // group keeps its state.
    function expandDeviceProperties() {
        devices_group.expanded = true
        abonents_group.expanded = false
    }

    CommonSettings {
        id: settings
        category: "Multi_Device_And_Multi_Abonent_Properties"
        property bool allExpanded: false
        property alias deviceExpanded: devices_group.expanded
        property alias abonentExpanded: abonents_group.expanded
        property alias icomAbonentExpanded: channels_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: 6

        CommonAdminGroupBox {
            id: devices_group
            objectName: "devicesGroup"
            title: qsTr("Devices` properties")
            visible: !!area.deviceAggrObject && area.deviceAggrObject.valid
            bottomPaddingSize: 0
            Layout.fillWidth: true

            MultiDevicePropertiesArea {
                objectName: "multiDeviceArea"
                width: devices_group.availableWidth
                aggrObject: area.deviceAggrObject
                borderType: 2
                layoutSpacing: 0
            }
        }
        CommonAdminGroupBox {
            id: abonents_group
            objectName: "abonentsGroup"
            title: qsTr("Abonents` properties")
            visible: !!area.abonentAggrObject && area.abonentAggrObject.valid
            bottomPaddingSize: 0
            Layout.fillWidth: true

            MultiAbonentPropertiesArea {
                objectName: "multiAbonentArea"
                width: abonents_group.availableWidth
                aggrObject: area.abonentAggrObject
                borderType: 2
                layoutSpacing: 0
            }
        }
        CommonAdminGroupBox {
            id: channels_group
            objectName: "channelsGroup"
            title: qsTr("Channels' properties")
            visible: !!area.icomAbonentAggrObject && area.icomAbonentAggrObject.valid
            Layout.fillWidth: true

            MultiIntercomAbonentPropertiesArea {
                objectName: "multiChannelArea"
                x: Style.defaultMargin
                width: channels_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.icomAbonentAggrObject
            }
        }
    }
}
