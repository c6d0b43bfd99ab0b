// The menu of an empty slot of the intercom tree view: assigning an abonent
// to it through the search pop-up and, for a channel slot, dividing and
// uniting it and its page names. Connect connects the view's selection.
pragma ComponentBehavior: Bound

import QtQuick
import admin.gui

IntercomTreeViewCanConnectMenu {
    id: menu

    required property IntercomTreeViewMenuEntries entries

    // The slot or slot I/O node the menu is open on.
    property var object: null

    onObjectChanged: {
        const slot = menu.object
        if (!menu.menus.isChannelSlot(slot))
            return
        menu.appendItem({object: menu.objectFromComponent(menu.entries.expandCollapseSlot, {slotObject: slot}),
                         isMenu: false})
        if (slot.canSetPageNames)
            menu.appendItem({object: menu.objectFromComponent(menu.entries.pageNamesSlot, {slotObject: slot}),
                             isMenu: false})
    }
    onClosed: menu.object = null

    CommonContextMenuItem {
        id: assign_item
        text: qsTranslate("IntercomTreeView", "Assign...")
        onTriggered: {
            if (menu.object)
                menu.menus.showAssignMenu(menu.object, assign_item.mapToItem(menu.menus, 0, 0))
        }
    }
}
