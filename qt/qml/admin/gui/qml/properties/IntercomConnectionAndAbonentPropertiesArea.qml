// The panel of one channel in a connection: the connection's properties,
// its phone book while one of its members is a SIP abonent, and the
// member's channel properties, each in a box whose open state is kept in
// the application's settings. A service connection and its members are
// shown here but cannot be edited.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    id: area

    property IcomAbonentObject icomAbonent: null
    property IcomConnectionObject icomConnection: null

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    height: column.implicitHeight

    // Collapses the three boxes when all are open, opens them all
    // otherwise; a hidden box counts with its stored state.
    function collapseExpandAll() {
        settings.allExpanded = !(connection_group.expanded && sip_group.expanded && channel_group.expanded)
        connection_group.expanded = settings.allExpanded
        sip_group.expanded = settings.allExpanded
        channel_group.expanded = settings.allExpanded
    }

    QtObject {
        id: priv

        readonly property bool connectionUsable: !!area.icomConnection && area.icomConnection.valid
        readonly property bool editable: !area.icomConnection || !area.icomConnection.isServiceConnection
    }

    CommonSettings {
        id: settings
        category: "Slot_Channel_Properties"
        property bool allExpanded: false
        property alias expandedConnection: connection_group.expanded
        property alias expandedSip: sip_group.expanded
        property alias expandedChannel: channel_group.expanded
    }

    ColumnLayout {
        id: column
        width: area.width

        CommonAdminGroupBox {
            id: connection_group
            objectName: "connectionGroup"
            title: qsTr("Connection properties")
            visible: priv.connectionUsable
            bottomPaddingSize: connection_area.hasBottomFramePadding ? 0 : Style.defaultMargin
            Layout.fillWidth: true

            IntercomConnectionPropertiesArea {
                id: connection_area
                objectName: "connectionArea"
                width: connection_group.availableWidth
                enabled: priv.editable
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
            id: channel_group
            objectName: "channelGroup"
            title: qsTr("Channel properties")
            visible: !!area.icomAbonent && area.icomAbonent.valid
            Layout.fillWidth: true

            IntercomAbonentPropertiesArea {
                objectName: "channelArea"
                x: Style.defaultMargin
                width: channel_group.availableWidth - 2 * Style.defaultMargin
                enabled: priv.editable
                icomAbonent: area.icomAbonent
            }
        }
    }
}
