// A page of a Connections side: its kind, and current while the side is and
// the side's stack shows it. `offered` is the page's show setting and
// permission; a loader without a page is never available.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonLazyLoader {
    id: root

    required property int areaType
    property bool sideCurrent: false
    property bool offered: false

    isCurrent: root.sideCurrent && StackLayout.isCurrentItem
    isAvailable: !!root.lazyComponent && root.offered
}
