// The pieces every settings page builds its panes from, used by their
// qualified names (`SettingsCommon.TitleLabel`). This item is never created:
// it only carries the pieces.
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    // The background of a page's panes.
    component SettingsBackgroundRectangle: Rectangle {
        color: Style.pageBackgroundColor
        border.width: 1
        border.color: Style.pageBorderColor
    }

    // The title of a page.
    component TitleLabel: Label {
        font.pixelSize: Style.settingPageTitlePixelSize
        topPadding: 0
        bottomPadding: 3
    }

    // The title of a page's edit form.
    component EditTitleLabel: Label {
        font.pixelSize: Style.pageTitlePixelSize
    }
}
