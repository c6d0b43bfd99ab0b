// A round lamp for the link state held in `object[propertyName]`: red for a
// link that is down, green for one that is up, grey for anything else, and
// grey when there is no object or it has no such property.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

RowLayout {
    id: indicator

    required property string propertyName
    required property var object
    property var connectionState: !object || object[propertyName] == null
                                  ? OrvCommonUi.Enums.DeviceConnectionState.NotConfigured : object[propertyName]

    Rectangle {
        objectName: "connectionLamp"
        implicitWidth: 12
        implicitHeight: 12
        radius: 6
        border.width: 1
        color: indicator.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Disconnected
               ? Style.highlightBaseRed
               : indicator.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
                 ? Style.lampGreen : Style.lampGrey
        border.color: indicator.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Disconnected
                      ? Style.lampRed
                      : indicator.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
                        ? Style.lampGreen : Style.lampGrey
    }
}
