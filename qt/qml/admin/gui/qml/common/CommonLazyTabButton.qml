// The tab of one lazily created page: shown only while its page may exist,
// and then as wide as it wants; hidden, it takes no room in the bar.
import QtQuick
import admin.gui

HighlightedTabButton {
    id: root

    required property CommonLazyLoader loader

    visible: root.loader.isAvailable
    width: root.loader.isAvailable ? root.implicitWidth : 0
}
