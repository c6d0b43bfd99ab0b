// An item selection list in a popup over the application window: as wide as
// the list wants, as high as its rows but at most 250 pixels, scrolling
// vertically beyond that and never horizontally. Its parent is the window's
// overlay, so `x` and `y` are window coordinates; users place and open it.
import QtQuick
import QtQuick.Controls

Popup {
    id: popup

    required property var allItems
    property alias selectedValues: list.selectedValues
    property alias alwaysSelectedValues: list.alwaysSelectedValues
    property alias textRole: list.textRole
    property alias valueRole: list.valueRole
    property alias checkState: list.checkState
    // The list's `maximumWidth`.
    property alias maximunWidth: list.maximumWidth

    // Selects every offered value.
    function resetAll() {
        list.changeAllSelection(true)
    }

    // The list's rows are made as the popup first shows, and kept: a page
    // holds several closed popups. Not `onAboutToShow`: users give the popup
    // that handler of their own.
    onVisibleChanged: {
        if (popup.visible)
            list.rowsWanted = true
    }

    parent: Overlay.overlay
    padding: 1
    dim: true
    focus: true
    contentWidth: scrollView.implicitWidth
    contentHeight: scrollView.implicitHeight

    ScrollView {
        id: scrollView

        anchors.fill: parent
        implicitWidth: list.implicitWidth
        implicitHeight: Math.min(list.implicitHeight, 250)
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ItemSelectListView {
            id: list
            objectName: "itemSelectList"
            allItems: popup.allItems
            rowsWanted: false
        }
    }
}
