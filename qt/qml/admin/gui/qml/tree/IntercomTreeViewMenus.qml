// The context menus of the intercom tree view, the two search pop-ups they
// open (assigning an abonent to an empty slot, replacing the replication
// master of a referenced multiabonent) and the page-name dialog. The view
// holds one of these over its whole area, so every menu is placed in the
// view's coordinates; each menu is filled for the object it opens on and
// emptied again when it closes. Which menu opens for a row or a selection is
// decided here; the menus of an empty slot, of intercom abonents and of a
// group, and the entries they build, are files of their own. The texts
// belong to the view's translation context. Reads the data manager
// (`_icom_data_manager`), the device tree (`_dev_abo_slot_tree_model`) and
// the main window (`appWindow`), as the view's own parts do, and hands them
// to its menus. It stays one piece past the usual length because it holds
// every menu of the view, which the view and its owners reach by name, and
// the one rule that chooses among them.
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

    IntercomTreeViewMenuEntries {
        id: entries
        menus: root
        view: root.view
    }

    IntercomTreeViewObjectMenu {
        id: default_context_menu
        menus: root
        view: root.view
        entries: entries
        objectName: "defaultContextMenu"

        property bool isSelection: false

        onClosed: default_context_menu.isSelection = false
    }

    IntercomTreeViewObjectMenu {
        id: device_context_menu
        menus: root
        view: root.view
        entries: entries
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

    IntercomTreeViewObjectMenu {
        id: abo_context_menu
        menus: root
        view: root.view
        entries: entries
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

    IntercomTreeViewEmptySlotMenu {
        id: empty_slot_menu
        objectName: "emptySlotMenu"
        menus: root
        view: root.view
        entries: entries
    }

    IntercomTreeViewIcomAbonentMenu {
        id: icom_abo_context_menu
        objectName: "icomAbonentContextMenu"
        menus: root
        view: root.view
        entries: entries
        window: ctx.window
    }

    IntercomTreeViewMultiIcomAbonentMenu {
        id: multi_icom_abo_context_menu
        objectName: "multiIcomAbonentContextMenu"
        menus: root
        view: root.view
        entries: entries
    }

    IntercomTreeViewGroupMenu {
        id: group_context_menu
        objectName: "groupContextMenu"
        menus: root
        view: root.view
        entries: entries
        window: ctx.window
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
