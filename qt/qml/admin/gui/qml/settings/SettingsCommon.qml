// Stand-in until the Settings tab's own pieces land: the page title, the
// edit title and the pane background as plain items.
import QtQuick
import QtQuick.Controls

Item {
    component TitleLabel: Label {}
    component EditTitleLabel: Label {}
    component SettingsBackgroundRectangle: Rectangle {}
}
