// The object address field with a lamp at its right end for the state of
// the link to that address. While the field holds no whole address there is
// no link to speak of: the lamp shows not configured whatever state is
// reported, so that an empty address never shows a link as up.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonObjectIpTextField {
    id: field

    // Bound by the owner to a status object's link state.
    property var objConnectionState: OrvCommonUi.Enums.DeviceConnectionState.NotConfigured
    property var connectionState: text === "" || !validIp
                                  ? OrvCommonUi.Enums.DeviceConnectionState.NotConfigured : objConnectionState

    // One more than the fifteen characters of "255.255.255.255".
    maximumLength: 16

    Rectangle {
        objectName: "connectionLamp"
        width: 8
        height: 8
        radius: 2
        anchors.right: parent.right
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        color: field.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Disconnected
               ? Style.disconnectedColor
               : field.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
                 ? Style.connectedColor : Style.notConfiguredColor
    }
}
