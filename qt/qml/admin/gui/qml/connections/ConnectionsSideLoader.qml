// A page of a Connections side: its kind, and current while the side is and
// the side's stack shows it. `offered` is the page's show setting and
// permission; a loader without a page is never available. A page is made
// when the side's stack first shows it (also while the side's tab is not
// on show), not at once for every offered page: most users visit one or
// two of them, and the Groups pages alone took about 180 ms to make.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonLazyLoader {
    id: root

    required property int areaType
    property bool sideCurrent: false
    property bool offered: false

    isCurrent: root.sideCurrent && StackLayout.isCurrentItem
    madeWhenShown: true
    isShown: StackLayout.isCurrentItem
    isAvailable: !!root.lazyComponent && root.offered
}
