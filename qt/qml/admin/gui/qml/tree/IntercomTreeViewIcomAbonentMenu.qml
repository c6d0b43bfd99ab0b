// The menu of one intercom abonent of the intercom tree view, or of the
// slot it occupies: the abonent's own entries, then the slot's (removing the
// assignment, the free channel slot type, dividing and uniting), properties,
// page names, disconnecting, and the partner's submenu and Follow.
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
    required property var window

    property var propertiesObject: null
    property var slotObject: null
    property var slotInConnectionObject: null
    property var objectForDisconnect: null
    // The menu is being set up to open (and not emptied on close).
    property bool filling: false
    readonly property string partnerTitle: icom_menu.partnerTitleOf(
                                               icom_menu.icomAbonentObject)

    // The partner's title, or its abonent id when the title is empty;
    // empty without a partner.
    function partnerTitleOf(icom: var): string {
        const partner = icom && icom.getPartnerIcomAbonentObject ? icom.getPartnerIcomAbonentObject() : null
        if (!partner)
            return ""
        const title = partner.getTitle()
        return title !== "" ? title : partner.abonentId
    }

    function add(comp: Component, props: var, is_menu: bool) {
        icom_menu.appendItem({object: icom_menu.objectFromComponent(comp, props),
                                          isMenu: is_menu})
    }
    function build() {
        const menu = icom_menu
        const icom = menu.icomAbonentObject
        const slot = menu.slotObject
        // Emptied on close: nothing to build.
        if (!icom && !menu.filling)
            return
        menu.objectForDisconnect = menu.slotInConnectionObject ? menu.slotInConnectionObject : icom
        if (!icom) {
            if (icom_menu.menus.isChannelSlot(slot))
                menu.add(icom_menu.entries.expandCollapseSlot, {slotObject: slot}, false)
            return
        }
        menu.initIcomAbonentMenu()
        if (slot) {
            let separated = false
            // An assignment can be removed only while the slot has no copies.
            if (icom_menu.menus.isChannelSlot(slot) && slot.getSlotsCount() === 1) {
                menu.appendSeparator()
                menu.add(icom_menu.entries.removeSlotAssignment, {slotObject: slot}, false)
                separated = true
            } else if (icom_menu.menus.isFreeVx612Slot(slot)) {
                menu.appendSeparator()
                menu.add(icom_menu.entries.freeChannelSlotType, {icomObject: icom}, true)
                separated = true
            }
            if (icom_menu.menus.isChannelSlot(slot)) {
                if (!separated)
                    menu.appendSeparator()
                menu.add(icom_menu.entries.expandCollapseSlot, {slotObject: slot}, false)
            }
        }
        menu.appendSeparator()
        menu.add(icom_menu.entries.selectionProperties, {object: menu.propertiesObject}, false)
        if (icom_menu.view.currentAreaType === icom_menu.menus.abonentsAreaType && slot
                && slot.canSetPageNames === true)
            menu.add(icom_menu.entries.pageNamesSlot, {slotObject: slot}, false)
        if (menu.objectForDisconnect && icom_menu.window.canDisconnectObject(menu.objectForDisconnect))
            menu.add(icom_menu.entries.disconnectEntry, {object: menu.objectForDisconnect}, false)
        if (icom.getPartnerIcomAbonentObject()) {
            // The bound title may not have followed the new member yet.
            const title = menu.partnerTitleOf(icom)
            menu.appendSeparator()
            const partner_menu = menu.objectFromComponent(icom_menu.entries.partnerMenu, {ownerObject: icom})
            partner_menu.title = title
            menu.appendItem({object: partner_menu, isMenu: true})
            menu.add(icom_menu.entries.followEntry, {ownerObject: icom, partnerTitle: title}, false)
        }
    }

    icomAbonentObjectChangeHandler: icom_menu.build
    modal: true
    dim: false
    Overlay.modal: Item {}

    onClosed: {
        icom_menu.propertiesObject = null
        icom_menu.slotObject = null
        icom_menu.slotInConnectionObject = null
        icom_menu.objectForDisconnect = null
        icom_menu.menus.onContextMenuClosed()
    }
}
