// The panel of one selected connection: its properties, its phone book
// while one of its members is a SIP abonent, and all its members edited
// together through their aggregate, each in a box whose open state is kept
// in the application's settings. Unlike the panel of one channel, a service
// connection stays editable here.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    property IcomConnectionObject icomConnection: null
    property MultiIntercomAbonentAggregateObject icomAbonentAggrObject: null
    property int layoutSpacing: 6

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // Collapses the connection's and the members' boxes when both are open,
    // opens both otherwise; the phone book keeps its state.
    function collapseExpandAll() {
        settings.allExpanded = !(connection_group.expanded && members_group.expanded)
        connection_group.expanded = settings.allExpanded
        members_group.expanded = settings.allExpanded
    }

    CommonSettings {
        id: settings
        category: "Intercom_Connection_And_Multi_Intercom_Abonent_Properties"
        property bool allExpanded: false
        property alias connectionExpanded: connection_group.expanded
        property alias expandedSip: sip_group.expanded
        property alias icomAbonentExpanded: members_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width

        CommonAdminGroupBox {
            id: connection_group
            objectName: "connectionGroup"
            title: qsTr("Connection properties")
            visible: !!area.icomConnection && area.icomConnection.valid
            bottomPaddingSize: connection_area.hasBottomFramePadding ? 0 : Style.defaultMargin
            Layout.fillWidth: true

            IntercomConnectionPropertiesArea {
                id: connection_area
                objectName: "connectionArea"
                width: connection_group.availableWidth
                icomConnection: area.icomConnection
            }
        }
        ConnectionPhoneBookBox {
            id: sip_group
            objectName: "sipGroup"
            title: qsTr("Phone book")
            icomConnection: area.icomConnection
            itemTitle: qsTr("Number")
            Layout.fillWidth: true
        }
        CommonAdminGroupBox {
            id: members_group
            objectName: "membersGroup"
            title: qsTr("Channels' properties")
            visible: !!area.icomAbonentAggrObject && area.icomAbonentAggrObject.valid
            Layout.fillWidth: true

            MultiIntercomAbonentPropertiesArea {
                objectName: "membersArea"
                x: Style.defaultMargin
                width: members_group.availableWidth - 2 * Style.defaultMargin
                aggrObject: area.icomAbonentAggrObject
                layoutSpacing: area.layoutSpacing
            }
        }
    }
}
