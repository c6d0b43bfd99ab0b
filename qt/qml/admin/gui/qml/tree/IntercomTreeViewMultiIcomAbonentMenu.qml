// The menu of several intercom abonents or slots of the intercom tree view:
// their shared entries, the free channel slot type when all sit on free
// slots of VX-612-like devices, and properties.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

IntercomAbonentContextMenu {
    id: icom_menu

    // The IntercomTreeViewMenus holding the menu, and their view. Untyped:
    // the menus make this one, and a property of their own type would make a
    // cycle of types, which the type loader refuses.
    required property var menus
    required property var view
    required property IntercomTreeViewMenuEntries entries

    // Every intercom abonent that sits on a valid slot sits on a free
    // slot of a VX-612-like device (those without a slot do not count).
    function allOnFreeVx612Slots(aggregate: var): bool {
        let any = false
        for (const icom of aggregate.objects ?? []) {
            if (!icom || !icom.valid || typeof icom.getSelfSlotObject !== "function")
                continue
            const slot = icom.getSelfSlotObject()
            if (!slot || !slot.valid)
                continue
            if (!icom_menu.menus.isFreeVx612Slot(slot))
                return false
            any = true
        }
        return any
    }
    function build() {
        const menu = icom_menu
        const aggregate = menu.icomAbonentObject
        if (!aggregate)
            return
        menu.initIcomAbonentMenu()
        if (menu.allOnFreeVx612Slots(aggregate)) {
            menu.appendSeparator()
            menu.appendItem({object: menu.objectFromComponent(icom_menu.entries.freeChannelSlotType,
                                                              {icomObject: aggregate}),
                             isMenu: true})
        }
        menu.appendSeparator()
        menu.appendItem({object: menu.objectFromComponent(icom_menu.entries.selectionProperties, {}),
                         isMenu: false})
    }

    icomAbonentObjectChangeHandler: icom_menu.build
    modal: true
    dim: false
    Overlay.modal: Item {}

    onClosed: icom_menu.menus.onContextMenuClosed()
}
