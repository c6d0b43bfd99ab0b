// The entries the intercom tree view's menus build for the object they open
// on, one set per view: dividing and uniting a channel slot, its page names,
// opening properties, removing a slot assignment, disconnecting, the free
// channel slot type, the partner's own submenu and following the partner,
// and replacing the replication master of a referenced multiabonent. The
// texts belong to the view's translation context.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

QtObject {
    id: entries

    // The IntercomTreeViewMenus that build these entries, and its view.
    // Untyped: the menus make this object, and a property of their own type
    // would make a cycle of types, which the type loader refuses.
    required property var menus
    required property var view

    readonly property Component expandCollapseSlot: Component {
        id: expand_collapse_slot_comp

        CommonContextMenuItem {
            id: expand_item

            required property var slotObject

            text: expand_item.slotObject.collapsed ? qsTranslate("IntercomTreeView", "Divide")
                                                   : qsTranslate("IntercomTreeView", "Unite")
            onTriggered: expand_item.slotObject.collapsed = !expand_item.slotObject.collapsed
        }
    }
    readonly property Component pageNamesSlot: Component {
        id: page_names_slot_comp

        CommonContextMenuItem {
            id: page_names_item

            required property var slotObject

            text: qsTranslate("IntercomTreeView", "Page names")
            onTriggered: entries.menus.pageNameChange(page_names_item.slotObject)
        }
    }
    readonly property Component propertiesEntry: Component {
        id: properties_comp

        CommonContextMenuItem {
            id: properties_item

            required property var object

            text: qsTranslate("IntercomTreeView", "Open properties")
            onTriggered: {
                if (properties_item.object)
                    entries.view.clearSelectionAndSetCurrentSelectedObject(properties_item.object)
                entries.view.propertiesRequested()
            }
        }
    }
    // "Properties..." of the intercom-abonent menus: with an object, that
    // object is selected first.
    readonly property Component selectionProperties: Component {
        id: selection_properties_comp

        CommonContextMenuItem {
            id: selection_properties_item

            property var object: null

            text: qsTranslate("IntercomTreeView", "Properties...")
            onTriggered: {
                if (selection_properties_item.object)
                    entries.view.clearSelectionAndSetCurrentSelectedObject(selection_properties_item.object)
                entries.view.propertiesRequested()
            }
        }
    }
    readonly property Component removeSlotAssignment: Component {
        id: remove_slot_assignment_comp

        CommonContextMenuItem {
            id: remove_item

            required property var slotObject

            text: qsTranslate("IntercomTreeView", "Remove slot assignment")
            onTriggered: remove_item.slotObject.removeSlotAssignment()
        }
    }
    readonly property Component disconnectEntry: Component {
        id: disconnect_comp

        CommonContextMenuItem {
            id: disconnect_item

            required property var object

            text: qsTranslate("IntercomTreeView", "Disconnect")
            onTriggered: entries.view.disconnectObjects([disconnect_item.object])
        }
    }
    // The free channel slot type of one intercom abonent or of several.
    readonly property Component freeChannelSlotType: Component {
        id: free_channel_slot_type_comp

        ListRadioMenu {
            id: free_type_menu

            required property var icomObject

            title: qsTranslate("IntercomTreeView", "Free channel slot type")
            items: OrvCommonUi.EnumConvert.getAllFreeChannelSlotTypes(Qt.uiLanguage)
            currentValue: free_type_menu.icomObject ? free_type_menu.icomObject.freeChannelSlotType : -1
            onItemTriggered: value => {
                if (free_type_menu.icomObject && value !== free_type_menu.icomObject.freeChannelSlotType)
                    free_type_menu.icomObject.setApplyFreeChannelSlotType(value)
            }
        }
    }
    // The partner's own entries, filled when the submenu opens.
    readonly property Component partnerMenu: Component {
        id: partner_menu_comp

        IntercomAbonentContextMenu {
            id: partner_menu

            required property var ownerObject

            onAboutToShow: {
                partner_menu.icomAbonentObject = partner_menu.ownerObject
                        ? partner_menu.ownerObject.getPartnerIcomAbonentObject() : null
            }
        }
    }
    readonly property Component followEntry: Component {
        id: follow_comp

        CommonContextMenuItem {
            id: follow_item

            required property var ownerObject
            required property string partnerTitle

            text: qsTranslate("IntercomTreeView", "Follow") + " " + follow_item.partnerTitle
            onTriggered: {
                const partner = follow_item.ownerObject ? follow_item.ownerObject.getPartnerIcomAbonentObject() : null
                if (partner)
                    entries.view.followIcomAbonent(partner)
            }
        }
    }
    readonly property Component replaceRm: Component {
        id: replace_rm_comp

        CommonContextMenuItem {
            id: replace_item

            required property var group

            text: qsTranslate("IntercomTreeView", "Replace RM")
            onTriggered: {
                if (replace_item.group)
                    entries.menus.showReplaceRmMenu(replace_item.group,
                                                    replace_item.mapToItem(entries.menus, 0, 0))
            }
        }
    }
}
