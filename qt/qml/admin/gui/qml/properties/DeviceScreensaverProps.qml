// The screensaver rows of a device page: the device's screensaver
// configuration object (none when the device offers no such object). The
// configuration has no validity of its own: its rows follow only whether it
// is there, and the three rows below "Screensaver" only while the
// screensaver is in use. The VX-604 has no forced screensaver.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: saver

    required property var device
    // The device's type (None without a device).
    required property int deviceType
    readonly property DeviceScreensaverConfigObject screensaverCfg:
        !!device && typeof device.getScreensaverObject === "function" ? device.getScreensaverObject() : null
    readonly property bool rowsEnabled: !!screensaverCfg && screensaverCfg.useScreensaver

    DeviceSpecificCheckRow {
        text: qsTranslate("DeviceSpecificProperties", "Screensaver")
        object: saver.screensaverCfg
        propertyName: "useScreensaver"
        validCheck: false
    }
    DeviceSpecificIntRow {
        text: qsTranslate("DeviceSpecificProperties", "Screensaver activation time, s")
        object: saver.screensaverCfg
        propertyName: "screensaverOnTimeS"
        from: 1
        to: 999999
        validCheck: false
        editorEnabled: saver.rowsEnabled
    }
    RowLayout {
        Layout.fillWidth: true

        CommonGridLabel {
            text: qsTranslate("DeviceSpecificProperties", "Screensaver text")
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
        CommonObjectTextField {
            objectName: "screensaverText"
            object: saver.screensaverCfg
            propertyName: "screensaverText"
            validCheck: false
            enabled: hasObject() && saver.rowsEnabled
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
    }
    DeviceSpecificCheckRow {
        // The lint of Qt 6.4 takes some keys of the common enumerations for
        // keys it may not reach.
        // qmllint disable type
        visible: saver.deviceType !== OrvCommonUi.Enums.DeviceType.VX604
        // qmllint enable type
        text: qsTranslate("DeviceSpecificProperties", "Forced screensaver")
        object: saver.screensaverCfg
        propertyName: "forcedScreensaver"
        validCheck: false
        editorEnabled: saver.rowsEnabled
    }
}
