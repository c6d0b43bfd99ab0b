// The panel of several selected connections: a box with the connections'
// editor and a box with the editor of all their members. The open states of
// the two boxes are kept in the application's settings.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    property var icomConnectionAggrObject: null
    property var icomAbonentAggrObject: null
    property int borderType: 1
    property int layoutSpacing: 6
    property bool onlyGroups: false

    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    function collapseExpandAll() {
        settings.allExpanded = !(connections_group.expanded && members_group.expanded)
        connections_group.expanded = settings.allExpanded
        members_group.expanded = settings.allExpanded
    }

    CommonSettings {
        id: settings
        category: "Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties"
        property bool allExpanded: false
        property alias icomConnectionExpanded: connections_group.expanded
        property alias icomAbonentExpanded: members_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width
        spacing: area.layoutSpacing

        CommonAdminGroupBox {
            id: connections_group
            objectName: "connectionsGroup"
            title: qsTr("Connections` properties")
            borderType: area.borderType
            bottomPaddingSize: 0
            visible: !!area.icomConnectionAggrObject && area.icomConnectionAggrObject.valid
            Layout.fillWidth: true

            MultiIntercomConnectionPropertiesArea {
                x: 0
                width: connections_group.availableWidth
                aggrObject: area.icomConnectionAggrObject
                onlyGroups: area.onlyGroups
            }
        }
        CommonAdminGroupBox {
            id: members_group
            objectName: "membersGroup"
            title: qsTr("Channels' properties")
            borderType: area.borderType
            visible: !!area.icomAbonentAggrObject && area.icomAbonentAggrObject.valid
            Layout.fillWidth: true

            MultiIntercomAbonentPropertiesArea {
                x: Style.defaultMargin
                width: members_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.icomAbonentAggrObject
            }
        }
    }
}
