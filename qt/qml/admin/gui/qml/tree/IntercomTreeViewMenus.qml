// The context menus of the intercom tree view, the two search pop-ups they
// open (assigning an abonent to an empty slot, replacing the replication
// master of a referenced multiabonent) and the page-name dialog. The view
// holds one of these over its whole area, so every menu is placed in the
// view's coordinates; each menu is filled for the object it opens on and
// emptied again when it closes. The texts belong to the view's translation
// context. Reads the data manager (`_icom_data_manager`), the device tree
// (`_dev_abo_slot_tree_model`) and the main window (`appWindow`), as the
// view's own parts do.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    // The IntercomTreeView that holds the menus: its signals, selection and
    // connect and area properties.
    required property var view
    // The view's inner tree: `contextMenuRow` is drawn pressed.
    required property TreeView treeView

    readonly property alias deviceMenu: device_context_menu
    readonly property alias abonentMenu: abo_context_menu
    readonly property alias defaultMenu: default_context_menu
    readonly property alias multiDevAboMenu: multi_dev_abo_context_menu
    readonly property alias emptySlotMenu: empty_slot_menu
    readonly property alias icomAbonentMenu: icom_abo_context_menu
    readonly property alias multiIcomAbonentMenu: multi_icom_abo_context_menu
    readonly property alias groupMenu: group_context_menu
    readonly property alias multiGroupsMenu: multi_groups_context_menu
    readonly property alias selectorLayoutMenu: selector_layout_context_menu
    readonly property alias assignMenu: abonent_assign_context_menu
    readonly property alias replaceRmMenu: replace_rm_context_menu
    readonly property alias pageNameDialog: page_name_change_dialog
    // Whether any menu of the view is open (its pop-ups included).
    readonly property bool anyMenuOpen: root.menus().some(menu => menu.visible)

    // The values of the side pages the view can be on, as the Connections
    // area numbers them.
    readonly property int abonentsAreaType: 0
    readonly property int propertiesAreaType: 7

    function menus(): var {
        return [default_context_menu, device_context_menu, abo_context_menu, multi_dev_abo_context_menu,
                empty_slot_menu, icom_abo_context_menu, multi_icom_abo_context_menu, group_context_menu,
                multi_groups_context_menu, selector_layout_context_menu, abonent_assign_context_menu,
                replace_rm_context_menu]
    }

    // Chooses the menu for the row or the selection, fills it and opens it
    // at `root_pos`; the row is drawn pressed while a menu is open.
    function openContextMenu(root_pos: point, is_selection: bool, single_object: var, row: int) {
        const can_connect = is_selection && root.view.canCreateIcomConnectionWithSelected === true
        let menu = null
        if (is_selection) {
            const selection = root.view.objectSelection
            switch (selection.selectionState) {
            case ObjectSelection.State.SingleObject:
                menu = root.singleObjectMenu(selection.singleObject, is_selection, can_connect)
                break
            case ObjectSelection.State.MultipleDevices:
            case ObjectSelection.State.MultipleAbonents:
                menu = multi_dev_abo_context_menu
                break
            case ObjectSelection.State.MultipleSlots:
            case ObjectSelection.State.MultipleIntercomAbonents:
                multi_icom_abo_context_menu.icomAbonentObject = selection.multiIntercomAbonentObject
                menu = multi_icom_abo_context_menu
                break
            case ObjectSelection.State.MultipleGroups:
                menu = multi_groups_context_menu
                break
            default:
                break
            }
        } else {
            menu = root.singleObjectMenu(single_object, is_selection, can_connect)
        }
        if (!menu)
            return
        menu.popup(root, root_pos.x, root_pos.y)
        root.treeView.contextMenuRow = row
    }

    // Sets up the menu of one object; the menu to open, or null.
    function singleObjectMenu(object: var, is_selection: bool, can_connect: bool): var {
        if (!object)
            return null
        switch (object.type) {
        case Enums.EntryType.Slot:
        case Enums.EntryType.SlotIoNode: {
            const icom = object.getSelfIcomAbonentObject()
            const slot = object.type === Enums.EntryType.Slot ? object : object.getParentSlotObject()
            if (icom)
                return root.occupiedSlotMenu(slot, icom, object.checkGetSlotInConnectionObject())
            return root.slotWithoutMemberMenu(object, can_connect)
        }
        case Enums.EntryType.SlotInConnection:
            return root.occupiedSlotMenu(object.getParentSlotObject(), object.getSelfIcomAbonentObject(), object)
        case Enums.EntryType.IcomAbonent:
            icom_abo_context_menu.propertiesObject = object
            icom_abo_context_menu.slotObject = object
            icom_abo_context_menu.icomAbonentObject = object
            return icom_abo_context_menu
        case Enums.EntryType.Abonent:
            return root.configured(abo_context_menu, object, can_connect)
        case Enums.EntryType.Device:
            if (object.alwaysOneAbonent)
                return root.configured(abo_context_menu, object.getAbonentObject(), can_connect)
            return root.configured(device_context_menu, object, can_connect)
        case Enums.EntryType.IcomConnection:
            group_context_menu.object = object
            return group_context_menu
        default:
            default_context_menu.isSelection = is_selection
            return root.configured(default_context_menu, object, can_connect)
        }
    }

    // The connect flags go first: setting the object builds the entries.
    function configured(menu: var, object: var, can_connect: bool): var {
        menu.canConnect = can_connect
        menu.canConnectWithIcomAboName = root.view.canCreateIcomConnectionWithAboName
        menu.object = object
        return menu
    }

    // Service connections have no menu.
    function occupiedSlotMenu(slot: var, icom: var, slot_in_connection: var): var {
        if (!slot || slot.isServiceConnection)
            return null
        const menu = icom_abo_context_menu
        menu.slotObject = slot
        menu.propertiesObject = slot
        menu.slotInConnectionObject = slot_in_connection
        // Setting the intercom abonent builds the menu; without one it
        // would not change, so the menu is built here.
        menu.filling = true
        if (menu.icomAbonentObject === icom)
            menu.build()
        else
            menu.icomAbonentObject = icom
        menu.filling = false
        return menu
    }

    // A selector-layout slot offers Delete once it is assigned, else
    // nothing; any other empty slot offers assigning.
    function slotWithoutMemberMenu(object: var, can_connect: bool): var {
        if (typeof object.isSelectorLayout === "function" && object.isSelectorLayout()) {
            if (!object.isSelectorLayoutAssigned())
                return null
            selector_layout_context_menu.slotObject = object
            return selector_layout_context_menu
        }
        empty_slot_menu.canConnect = can_connect
        empty_slot_menu.canConnectWithIcomAboName = root.view.canCreateIcomConnectionWithAboName
        empty_slot_menu.object = object
        return empty_slot_menu
    }

    function onContextMenuClosed() { root.treeView.contextMenuRow = -1 }

    function isChannelSlot(slot: var): bool {
        return !!slot && slot.type === Enums.EntryType.Slot && slot.slotType === Enums.SlotType.Channel
    }
    function isFreeVx612Slot(slot: var): bool {
        return !!slot && slot.slotType === Enums.SlotType.Free && slot.isVx612Like === true
    }

    // The assign pop-up for an empty slot: it offers what can be connected
    // to that slot, and a choice connects it there.
    function showAssignMenu(empty_slot_obj: var, position: point) {
        if (!empty_slot_obj || !ctx.deviceTree)
            return
        abonent_assign_context_menu.model.sourceModelIdxForCheckCanConnect =
                ctx.deviceTree.getPersistentModelIndex(empty_slot_obj.entryPtr)
        abonent_assign_context_menu.setCoordinates(position.x, position.y)
        abonent_assign_context_menu.open()
    }
    // The replace pop-up of a referenced multiabonent: its members cannot
    // be chosen.
    function showReplaceRmMenu(multi_abo_obj: var, position: point) {
        if (!multi_abo_obj)
            return
        replace_rm_context_menu.multiAboObj = multi_abo_obj
        replace_rm_context_menu.model.excludedAbonentIds = multi_abo_obj.getAbonentIds()
        replace_rm_context_menu.x = position.x
        replace_rm_context_menu.y = position.y
        replace_rm_context_menu.open()
    }
    function pageNameChange(slotObject: var) {
        page_name_change_dialog.slotObject = slotObject
        page_name_change_dialog.open()
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        readonly property var deviceTree: _dev_abo_slot_tree_model
        // qmllint enable unqualified
    }

    // A menu whose Connect entry connects the view's selection.
    component CanConnectItemMenu: BaseMenu {
        onCreateIcomConnection: root.view.createIcomConnection()
        onClosed: root.onContextMenuClosed()
    }

    // A menu of one object, forgotten when the menu closes.
    component ObjectMenu: CanConnectItemMenu {
        id: object_menu

        property var object: null

        // Open properties, unless the other half shows them already.
        function appendPropertiesItem(add_separator: bool) {
            if (root.view.oppositeAreaType === root.propertiesAreaType)
                return
            if (add_separator)
                object_menu.appendSeparator()
            object_menu.appendItem({object: object_menu.objectFromComponent(properties_comp,
                                                                           {object: object_menu.object}),
                                    isMenu: false})
        }

        onClosed: object_menu.object = null
    }

    Component {
        id: expand_collapse_slot_comp

        CommonContextMenuItem {
            id: expand_item

            required property var slotObject

            text: expand_item.slotObject.collapsed ? qsTranslate("IntercomTreeView", "Divide")
                                                   : qsTranslate("IntercomTreeView", "Unite")
            onTriggered: expand_item.slotObject.collapsed = !expand_item.slotObject.collapsed
        }
    }
    Component {
        id: page_names_slot_comp

        CommonContextMenuItem {
            id: page_names_item

            required property var slotObject

            text: qsTranslate("IntercomTreeView", "Page names")
            onTriggered: root.pageNameChange(page_names_item.slotObject)
        }
    }
    Component {
        id: properties_comp

        CommonContextMenuItem {
            id: properties_item

            required property var object

            text: qsTranslate("IntercomTreeView", "Open properties")
            onTriggered: {
                if (properties_item.object)
                    root.view.clearSelectionAndSetCurrentSelectedObject(properties_item.object)
                root.view.propertiesRequested()
            }
        }
    }
    // "Properties..." of the intercom-abonent menus: with an object, that
    // object is selected first.
    Component {
        id: selection_properties_comp

        CommonContextMenuItem {
            id: selection_properties_item

            property var object: null

            text: qsTranslate("IntercomTreeView", "Properties...")
            onTriggered: {
                if (selection_properties_item.object)
                    root.view.clearSelectionAndSetCurrentSelectedObject(selection_properties_item.object)
                root.view.propertiesRequested()
            }
        }
    }
    Component {
        id: remove_slot_assignment_comp

        CommonContextMenuItem {
            id: remove_item

            required property var slotObject

            text: qsTranslate("IntercomTreeView", "Remove slot assignment")
            onTriggered: remove_item.slotObject.removeSlotAssignment()
        }
    }
    Component {
        id: disconnect_comp

        CommonContextMenuItem {
            id: disconnect_item

            required property var object

            text: qsTranslate("IntercomTreeView", "Disconnect")
            onTriggered: root.view.disconnectObjects([disconnect_item.object])
        }
    }
    // The free channel slot type of one intercom abonent or of several.
    Component {
        id: free_channel_slot_type_comp

        ListRadioMenu {
            id: free_type_menu

            required property var icomObject

            title: qsTranslate("IntercomTreeView", "Free channel slot type")
            items: OrvCommonUi.EnumConvert.getAllFreeChannelSlotTypes()
            currentValue: free_type_menu.icomObject ? free_type_menu.icomObject.freeChannelSlotType : -1
            onItemTriggered: value => {
                if (free_type_menu.icomObject && value !== free_type_menu.icomObject.freeChannelSlotType)
                    free_type_menu.icomObject.setApplyFreeChannelSlotType(value)
            }
        }
    }
    // The partner's own entries, filled when the submenu opens.
    Component {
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
    Component {
        id: follow_comp

        CommonContextMenuItem {
            id: follow_item

            required property var ownerObject
            required property string partnerTitle

            text: qsTranslate("IntercomTreeView", "Follow") + " " + follow_item.partnerTitle
            onTriggered: {
                const partner = follow_item.ownerObject ? follow_item.ownerObject.getPartnerIcomAbonentObject() : null
                if (partner)
                    root.view.followIcomAbonent(partner)
            }
        }
    }
    Component {
        id: replace_rm_comp

        CommonContextMenuItem {
            id: replace_item

            required property var group

            text: qsTranslate("IntercomTreeView", "Replace RM")
            onTriggered: {
                if (replace_item.group)
                    root.showReplaceRmMenu(replace_item.group, replace_item.mapToItem(root, 0, 0))
            }
        }
    }

    ObjectMenu {
        id: default_context_menu
        objectName: "defaultContextMenu"

        property bool isSelection: false

        onClosed: default_context_menu.isSelection = false
    }

    ObjectMenu {
        id: device_context_menu
        objectName: "deviceContextMenu"

        readonly property var deviceObject: {
            const object = device_context_menu.object
            if (!object)
                return null
            if (object.type === Enums.EntryType.Device)
                return object
            if (object.type === Enums.EntryType.Abonent)
                return object.getParentDeviceObject()
            return null
        }

        onDeviceObjectChanged: {
            if (!device_context_menu.deviceObject)
                return
            device_context_menu.appendDeviceMenuItems(device_context_menu.deviceObject)
            device_context_menu.appendPropertiesItem(true)
        }
    }

    ObjectMenu {
        id: abo_context_menu
        objectName: "abonentContextMenu"

        readonly property var abonentObject: {
            const object = abo_context_menu.object
            if (!object)
                return null
            if (object.type === Enums.EntryType.Abonent)
                return object
            if (object.type === Enums.EntryType.Device && object.alwaysOneAbonent)
                return object.getAbonentObject()
            return null
        }

        onAbonentObjectChanged: {
            if (!abo_context_menu.abonentObject)
                return
            abo_context_menu.appendAbonentMenuItems(abo_context_menu.abonentObject)
            abo_context_menu.appendPropertiesItem(true)
        }
    }

    Menu {
        id: multi_dev_abo_context_menu
        objectName: "multiDevAboContextMenu"

        delegate: CommonContextMenuItem {}
        onClosed: root.onContextMenuClosed()

        CommonContextMenuItem {
            text: qsTranslate("IntercomTreeView", "Properties...")
            onTriggered: root.view.propertiesRequested()
        }
    }

    CanConnectItemMenu {
        id: empty_slot_menu
        objectName: "emptySlotMenu"

        // The slot or slot I/O node the menu is open on.
        property var object: null

        onObjectChanged: {
            const slot = empty_slot_menu.object
            if (!root.isChannelSlot(slot))
                return
            empty_slot_menu.appendItem({object: empty_slot_menu.objectFromComponent(expand_collapse_slot_comp,
                                                                                     {slotObject: slot}),
                                        isMenu: false})
            if (slot.canSetPageNames)
                empty_slot_menu.appendItem({object: empty_slot_menu.objectFromComponent(page_names_slot_comp,
                                                                                         {slotObject: slot}),
                                            isMenu: false})
        }
        onClosed: empty_slot_menu.object = null

        CommonContextMenuItem {
            id: assign_item
            text: qsTranslate("IntercomTreeView", "Assign...")
            onTriggered: {
                if (empty_slot_menu.object)
                    root.showAssignMenu(empty_slot_menu.object, assign_item.mapToItem(root, 0, 0))
            }
        }
    }

    IntercomAbonentContextMenu {
        id: icom_abo_context_menu
        objectName: "icomAbonentContextMenu"

        property var propertiesObject: null
        property var slotObject: null
        property var slotInConnectionObject: null
        property var objectForDisconnect: null
        // The menu is being set up to open (and not emptied on close).
        property bool filling: false
        readonly property string partnerTitle: icom_abo_context_menu.partnerTitleOf(
                                                   icom_abo_context_menu.icomAbonentObject)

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
            icom_abo_context_menu.appendItem({object: icom_abo_context_menu.objectFromComponent(comp, props),
                                              isMenu: is_menu})
        }
        function build() {
            const menu = icom_abo_context_menu
            const icom = menu.icomAbonentObject
            const slot = menu.slotObject
            // Emptied on close: nothing to build.
            if (!icom && !menu.filling)
                return
            menu.objectForDisconnect = menu.slotInConnectionObject ? menu.slotInConnectionObject : icom
            if (!icom) {
                if (root.isChannelSlot(slot))
                    menu.add(expand_collapse_slot_comp, {slotObject: slot}, false)
                return
            }
            menu.initIcomAbonentMenu()
            if (slot) {
                let separated = false
                // An assignment can be removed only while the slot has no copies.
                if (root.isChannelSlot(slot) && slot.getSlotsCount() === 1) {
                    menu.appendSeparator()
                    menu.add(remove_slot_assignment_comp, {slotObject: slot}, false)
                    separated = true
                } else if (root.isFreeVx612Slot(slot)) {
                    menu.appendSeparator()
                    menu.add(free_channel_slot_type_comp, {icomObject: icom}, true)
                    separated = true
                }
                if (root.isChannelSlot(slot)) {
                    if (!separated)
                        menu.appendSeparator()
                    menu.add(expand_collapse_slot_comp, {slotObject: slot}, false)
                }
            }
            menu.appendSeparator()
            menu.add(selection_properties_comp, {object: menu.propertiesObject}, false)
            if (root.view.currentAreaType === root.abonentsAreaType && slot && slot.canSetPageNames === true)
                menu.add(page_names_slot_comp, {slotObject: slot}, false)
            if (menu.objectForDisconnect && ctx.window.canDisconnectObject(menu.objectForDisconnect))
                menu.add(disconnect_comp, {object: menu.objectForDisconnect}, false)
            if (icom.getPartnerIcomAbonentObject()) {
                // The bound title may not have followed the new member yet.
                const title = menu.partnerTitleOf(icom)
                menu.appendSeparator()
                const partner_menu = menu.objectFromComponent(partner_menu_comp, {ownerObject: icom})
                partner_menu.title = title
                menu.appendItem({object: partner_menu, isMenu: true})
                menu.add(follow_comp, {ownerObject: icom, partnerTitle: title}, false)
            }
        }

        icomAbonentObjectChangeHandler: icom_abo_context_menu.build
        modal: true
        dim: false
        Overlay.modal: Item {}

        onClosed: {
            icom_abo_context_menu.propertiesObject = null
            icom_abo_context_menu.slotObject = null
            icom_abo_context_menu.slotInConnectionObject = null
            icom_abo_context_menu.objectForDisconnect = null
            root.onContextMenuClosed()
        }
    }

    IntercomAbonentContextMenu {
        id: multi_icom_abo_context_menu
        objectName: "multiIcomAbonentContextMenu"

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
                if (!root.isFreeVx612Slot(slot))
                    return false
                any = true
            }
            return any
        }
        function build() {
            const menu = multi_icom_abo_context_menu
            const aggregate = menu.icomAbonentObject
            if (!aggregate)
                return
            menu.initIcomAbonentMenu()
            if (menu.allOnFreeVx612Slots(aggregate)) {
                menu.appendSeparator()
                menu.appendItem({object: menu.objectFromComponent(free_channel_slot_type_comp,
                                                                  {icomObject: aggregate}),
                                 isMenu: true})
            }
            menu.appendSeparator()
            menu.appendItem({object: menu.objectFromComponent(selection_properties_comp, {}), isMenu: false})
        }

        icomAbonentObjectChangeHandler: multi_icom_abo_context_menu.build
        modal: true
        dim: false
        Overlay.modal: Item {}

        onClosed: root.onContextMenuClosed()
    }

    ObjectMenu {
        id: group_context_menu
        objectName: "groupContextMenu"

        onObjectChanged: {
            const group = group_context_menu.object
            if (!group || !group.valid)
                return
            if (group.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
                    && group.subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced) {
                group_context_menu.appendItem({object: group_context_menu.objectFromComponent(replace_rm_comp,
                                                                                               {group: group}),
                                               isMenu: false})
                // Between the built entries and Delete, never at either end.
                group_context_menu.appendSeparator()
            }
            group_context_menu.appendPropertiesItem(false)
        }

        CommonContextMenuItem {
            text: qsTranslate("IntercomTreeView", "Delete")
            onTriggered: {
                if (group_context_menu.object)
                    ctx.window.deleteGroupsWithConfirm([group_context_menu.object])
            }
        }
    }

    Menu {
        id: multi_groups_context_menu
        objectName: "multiGroupsContextMenu"

        delegate: CommonContextMenuItem {}
        onClosed: root.onContextMenuClosed()

        CommonContextMenuItem {
            text: qsTranslate("IntercomTreeView", "Delete")
            onTriggered: ctx.window.deleteGroupsWithConfirm(root.view.objectSelection.selectedObjects)
        }
    }

    Menu {
        id: selector_layout_context_menu
        objectName: "selectorLayoutContextMenu"

        property var slotObject: null

        delegate: CommonContextMenuItem {}
        onClosed: {
            selector_layout_context_menu.slotObject = null
            root.onContextMenuClosed()
        }

        CommonContextMenuItem {
            text: qsTranslate("IntercomTreeView", "Delete")
            onTriggered: {
                if (selector_layout_context_menu.slotObject)
                    root.view.disconnectObjects([selector_layout_context_menu.slotObject])
            }
        }
    }

    AbonentSearchMenu {
        id: abonent_assign_context_menu
        objectName: "abonentAssignMenu"

        sourceModel: ctx.deviceTree
        onSourceModelIdxSelected: idx => {
            const slot = abonent_assign_context_menu.model.sourceModelIdxForCheckCanConnect
            if (idx && idx.valid && slot && slot.valid)
                ctx.dataManager.connect([idx.internalId], slot.internalId)
        }
        onClosed: {
            if (ctx.deviceTree)
                abonent_assign_context_menu.model.sourceModelIdxForCheckCanConnect =
                        ctx.deviceTree.getPersistentModelIndex(0)
            root.onContextMenuClosed()
        }
    }

    AbonentSearchMenu {
        id: replace_rm_context_menu
        objectName: "replaceRmMenu"

        property var multiAboObj: null
        // The filter's own empty set, to give back on close.
        property var noExcludedIds: null

        sourceModel: ctx.deviceTree
        onSourceModelIdxSelected: idx => {
            const group = replace_rm_context_menu.multiAboObj
            if (idx && idx.valid && group && group.valid)
                ctx.dataManager.replaceRM(group.entryPtr, idx.internalId)
        }
        onClosed: {
            replace_rm_context_menu.model.excludedAbonentIds = replace_rm_context_menu.noExcludedIds
            replace_rm_context_menu.multiAboObj = null
        }
        // The set's C++ type is outside the lint's view.
        // qmllint disable
        Component.onCompleted: replace_rm_context_menu.noExcludedIds = replace_rm_context_menu.model.excludedAbonentIds
        // qmllint enable
    }

    PageNameDialog {
        id: page_name_change_dialog
        objectName: "pageNameDialog"
    }
}
