// The panel of several abonents (or of devices that each keep one abonent)
// with all the members these abonents have in connections: one box edits
// the abonents together, one box the members, each over its own aggregate
// and shown while that aggregate holds objects. Whether each box is open is
// kept in the application's settings. Apply, Reset and automatic
// application are the host's.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    property MultiAbonentAggregateObject abonentAggrObject: null
    property MultiIntercomAbonentAggregateObject icomAbonentAggrObject: null
    // The border of the abonents' panel's groups (0 none, 1 a frame, 2 a
    // line on top).
    property int borderType: 1
    // The spacing of both inner panels.
    property int layoutSpacing: 6

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // Collapses both boxes when both are open, opens both otherwise; the
    // abonents' panel then does the same with its own groups.
    function collapseExpandAll() {
        settings.allExpanded = !(abonents_group.expanded && members_group.expanded)
        abonents_group.expanded = settings.allExpanded
        members_group.expanded = settings.allExpanded
        abonent_area.collapseExpandAll()
    }

    CommonSettings {
        id: settings
        category: "Multi_Abonent_And_Multi_Intercom_Abonent_Properties"
        property bool allExpanded: false
        property alias abonentExpanded: abonents_group.expanded
        property alias icomAbonentExpanded: members_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: 6

        CommonAdminGroupBox {
            id: abonents_group
            objectName: "abonentsGroup"
            title: qsTr("Abonents` properties")
            visible: !!area.abonentAggrObject && area.abonentAggrObject.valid
            bottomPaddingSize: 0
            Layout.fillWidth: true

            MultiAbonentPropertiesArea {
                id: abonent_area
                objectName: "multiAbonentArea"
                width: abonents_group.availableWidth
                aggrObject: area.abonentAggrObject
                borderType: area.borderType
                layoutSpacing: area.layoutSpacing
            }
        }
        CommonAdminGroupBox {
            id: members_group
            objectName: "channelsGroup"
            title: qsTr("Channels' properties")
            visible: !!area.icomAbonentAggrObject && area.icomAbonentAggrObject.valid
            Layout.fillWidth: true

            MultiIntercomAbonentPropertiesArea {
                objectName: "multiChannelArea"
                x: Style.defaultMargin
                width: members_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.icomAbonentAggrObject
                layoutSpacing: area.layoutSpacing
            }
        }
    }
}
