// The link lamp followed by the state in words.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonObjectConnectionIndicator {
    id: indicator

    Label {
        objectName: "connectionLabel"
        text: indicator.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Disconnected
              ? qsTranslate("Common", "Not connected")
              : indicator.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
                ? qsTranslate("Common", "Connected") : qsTranslate("Common", "Not configured")
    }
}
