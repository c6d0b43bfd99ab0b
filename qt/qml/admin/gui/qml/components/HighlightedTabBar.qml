// The tab bar of a tabbed area: its buttons (`HighlightedTabButton`) show
// the checked tab in the highlight colour while `highlighted` is true, which
// the area binds to its focus. Built on the Basic style's tab bar whatever
// style the application uses.
import QtQuick
import QtQuick.Controls.Basic

TabBar {
    property bool highlighted: true

    font.pixelSize: 14
}
