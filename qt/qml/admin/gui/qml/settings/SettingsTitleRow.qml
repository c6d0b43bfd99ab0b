// The title row of a settings page: its title, then the page's buttons (the
// row's children). As wide as the pane below it (`paneWidth`), wider where
// the title and the buttons need more (the Russian texts are much longer):
// the buttons never cover the title.
import QtQuick
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: title_row

    property string text
    property real paneWidth: 0

    Layout.preferredWidth: Math.max(title_row.paneWidth, title_row.implicitWidth)
    Layout.fillWidth: false

    // qmllint disable
    SettingsCommon.TitleLabel {
        id: row_title

        objectName: "pageTitle"
        text: title_row.text
        Layout.fillWidth: true
        Layout.minimumWidth: row_title.implicitWidth
    }
    // qmllint enable
}
