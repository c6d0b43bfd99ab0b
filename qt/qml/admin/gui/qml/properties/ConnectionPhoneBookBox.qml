// The box of a connection's phone book in the connection panels: the
// connection's SIP numbers, with a default number, shown while one of its
// members is an abonent of a SIP proxy. An entry takes only digits, "*",
// "#" and "+". The panels that place it give the title and the column's
// header in their own words.
import QtQuick
import admin.gui

CommonAdminGroupBox {
    id: box

    required property IcomConnectionObject icomConnection
    property alias itemTitle: numbers.itemTitle

    // Counts the server's changes of the members, after which they are
    // asked again whether one is a SIP abonent.
    property int membersRevision: 0

    visible: !!box.icomConnection && box.icomConnection.valid && box.membersRevision >= 0
             && box.icomConnection.containSipAbonent()

    Connections {
        target: box.icomConnection
        function onConnectionsChanged() { ++box.membersRevision }
    }

    SipNumbersArea {
        id: numbers
        objectName: "sipNumbers"
        x: Style.defaultMargin
        width: box.availableWidth - 2 * Style.defaultMargin
        textValidator: RegularExpressionValidator { regularExpression: /^[0-9*#+]+$/ }
        sipObject: box.icomConnection ? box.icomConnection.sipNumbersObj : null
    }
}
