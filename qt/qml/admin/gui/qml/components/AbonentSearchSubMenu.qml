// The second list of the abonent search menu, beside the menu's current
// device: the abonents of that device or, in slot mode, the slots of a
// one-abonent device's abonent, listed as the children of `parentIndex` in
// the menu's device proxy. A row the mouse enters becomes current and a
// click on one is the menu's choice; the menu's keys move through the list.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQml.Models
import admin.gui

Popup {
    id: subMenu

    // The search menu beside which the list opens, its device proxy and the
    // row of the current device in it.
    required property Popup menu
    required property var devicesModel
    required property var parentIndex
    // The bottom edge of the current device row in the menu's content.
    required property int deviceRowBottom
    required property int rowHeight
    required property int maxHeight
    required property int rowWidth
    required property int slotRowWidth

    property bool slotsShown: false
    readonly property int rowCount: subModel.count
    readonly property alias list: subList

    // The mouse entered a row, which is now the current one.
    signal rowEntered()
    // A row was clicked: the menu chooses the current row.
    signal rowClicked()

    // Shows the children of `parentIndex` beside the current device; a
    // list without rows stays closed.
    function openFor(slots: bool) {
        slotsShown = slots
        // An invalid parent would list the devices themselves.
        if (!subMenu.parentIndex || !subMenu.parentIndex.valid || subModel.count === 0)
            return
        const top = subMenu.deviceRowBottom - subMenu.rowHeight
        const wanted = Math.min(subMenu.maxHeight, subModel.count * subMenu.rowHeight)
        const bottom = subMenu.menu.parent ? subMenu.menu.parent.height : 0
        y = top
        height = subMenu.menu.y + top + wanted > bottom ? bottom - subMenu.menu.y - top : wanted
        open()
    }

    x: subMenu.menu.x + 2 * subMenu.rowWidth > (subMenu.menu.parent ? subMenu.menu.parent.width : 0)
       ? -(slotsShown ? subMenu.slotRowWidth : subMenu.rowWidth) - 2 : subMenu.rowWidth
    focus: false
    modal: false
    dim: false
    padding: 1
    closePolicy: Popup.NoAutoClose

    contentWidth: subContent.implicitWidth
    contentHeight: subContent.implicitHeight

    // Without a current device the list keeps the rows of the last one,
    // which the menu's keys treat as no rows: its root set to the invalid
    // index would make it list every offered device, follow each
    // keystroke's filtering of them, and make the rows of the same device
    // anew when it becomes current again.
    onParentIndexChanged: {
        if (parentIndex && parentIndex.valid)
            subModel.rootIndex = subMenu.devicesModel.index(parentIndex.row, 0, parentIndex.parent)
    }

    component SubRow: AbonentSearchRow {
        id: subRow

        // The slot's text is the row's `display`, a name the button keeps
        // for itself.
        required property var model
        required property var abonentTitle
        required property var abonentId

        implicitHeight: subMenu.rowHeight
        width: subMenu.slotsShown ? subMenu.slotRowWidth : subMenu.rowWidth
        isCurrent: ListView.isCurrentItem
        scrollBarShown: subScroll.visible
        label: subMenu.slotsShown ? String(model.display ?? "") : subRow.labelOf(abonentTitle ?? "", abonentId ?? "")
        onHoveredChanged: {
            if (!hovered)
                return
            subMenu.rowEntered()
            subList.currentIndex = index
        }
        onClicked: subMenu.rowClicked()
    }

    Item {
        id: subContent

        anchors.fill: parent
        implicitWidth: subMenu.slotsShown ? subMenu.slotRowWidth : subMenu.rowWidth
        implicitHeight: subModel.count > 0 ? Math.min(subMenu.maxHeight, subModel.count * subMenu.rowHeight) : 1

        ListView {
            id: subList
            objectName: "searchMenuSubList"
            width: parent.width
            height: Math.min(subMenu.maxHeight, subMenu.height, count * subMenu.rowHeight)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            // Its root follows `parentIndex` (see there).
            model: DelegateModel {
                id: subModel
                model: subMenu.devicesModel
                delegate: SubRow {}
            }
            ScrollBar.vertical: ScrollBar {
                id: subScroll
                policy: subList.contentHeight > subList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
        }
    }
}
