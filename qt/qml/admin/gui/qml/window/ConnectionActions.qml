// The window's connection actions, which every view calls on the window:
// connect and disconnect abonents, a drop of dragged objects onto another
// object, the removal of groups and the unlinking of trunk abonents, each
// with its confirmation, and the predicates the menus decide by. The work
// goes to the data manager as entry handles; nothing here changes data by
// itself.
//
// Every confirmation keeps its pending request until it closes and looks
// again at its objects when accepted: an object may have gone while the
// user was deciding.
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: actions

    function connectObjects(src_objs: var, dest_obj: var, rearrange: bool, copy_slot: bool) {
        const sources = Array.from(src_objs ?? [])
        if (appWindow.generalSettings.confirmConnect) {
            confirm_connect_dialog.sourceObjects = sources
            confirm_connect_dialog.destinationObject = dest_obj
            confirm_connect_dialog.rearrange = rearrange
            confirm_connect_dialog.copySlot = copy_slot
            confirm_connect_dialog.open()
        } else if (priv.dataManager) {
            priv.dataManager.checkConnect(actions.handles(sources), actions.handle(dest_obj), rearrange, false,
                                          copy_slot)
        }
    }

    function disconnectObjects(objects: var) {
        const list = Array.from(objects ?? []).filter(object => !!object)
        if (list.length === 0 || !priv.dataManager)
            return
        const selector_slots = list.filter(object => object.type === Enums.EntryType.Slot
                                           && typeof object.isSelectorLayout === "function"
                                           && object.isSelectorLayout())
        if (selector_slots.length > 0) {
            priv.dataManager.deleteSelectorLayouts(actions.handles(selector_slots))
            return
        }
        if (appWindow.generalSettings.confirmDisconnect) {
            confirm_disconnect_any_abo_dialog.objects = list
            confirm_disconnect_any_abo_dialog.open()
            return
        }
        const removable = list.filter(object => actions.canDisconnectObject(object))
        const members = removable.filter(object => actions.isMultiAboMember(object))
        priv.dataManager.removeAbonentsFromConnections(
            actions.handles(removable.filter(object => !actions.isMultiAboMember(object))))
        if (members.length > 0) {
            confirm_multiabo_remove_abo_dialog.selectedObjects = members
            confirm_multiabo_remove_abo_dialog.open()
        }
    }

    // A drop of dragged objects onto `dest_object`, decided in this order: a
    // multiabonent always asks; one object and a master proxy trunk abonent
    // on exactly one side link the trunk; two selector layout slots move the
    // layout; anything else connects.
    function onDropped(src_objects: var, dest_object: var, with_ctrl_modifier: bool) {
        const sources = Array.from(src_objects ?? [])
        if (sources.length === 0 || sources.some(object => !object || !object.entryPtr))
            return
        if (actions.isMultiAbo(dest_object)) {
            confirm_multiabo_add_abo_dialog.draggedObjects = sources
            confirm_multiabo_add_abo_dialog.destMultiaboObject = dest_object
            confirm_multiabo_add_abo_dialog.open()
            return
        }
        const manager = priv.dataManager
        if (!manager)
            return
        if (sources.length === 1) {
            const source = sources[0]
            const dest = actions.handle(dest_object)
            const source_trunk = manager.isMasterProxyTrunkAbonent(source.entryPtr)
            if (source_trunk !== manager.isMasterProxyTrunkAbonent(dest)) {
                // The link joins abonents: a device, slot, node or slot place
                // stands for the abonent whose it is (a place for the abonent
                // whose slot holds it, not the partner it names), as in the
                // tree's offer; the confirmation names and sends those two.
                const trunk = manager.getAbonentObjectFromEntryPtr(source_trunk ? source.entryPtr : dest)
                const other = manager.getAbonentObjectFromEntryPtr(source_trunk ? dest : source.entryPtr)
                if (trunk && other && manager.checkLinkTrunkAbonent(trunk.entryPtr, other.entryPtr, true)) {
                    confirm_trunk_link_dialog.trunkAbonent = trunk
                    confirm_trunk_link_dialog.otherAbonent = other
                    confirm_trunk_link_dialog.open()
                }
                return
            }
            if (manager.isSelectorLayoutSlot(source.entryPtr) && manager.isSelectorLayoutSlot(dest)) {
                manager.manageSelectorLayout(source.entryPtr, dest)
                return
            }
        }
        actions.connectObjects(sources, dest_object, true, with_ctrl_modifier)
    }

    function deleteGroups(selected_objects: var) {
        if (priv.dataManager)
            priv.dataManager.removeGroupConnections(actions.handles(Array.from(selected_objects ?? [])))
    }

    function deleteGroupsWithConfirm(selected_objects: var) {
        const groups = Array.from(selected_objects ?? [])
            .filter(object => !!object && object.type === Enums.EntryType.IcomConnection)
        if (groups.length === 0)
            return
        delete_groups_dialog.groups = groups
        delete_groups_dialog.open()
    }

    function unlinkTrunk(abo_obj: var) {
        confirm_unlink_trunk_dialog.abonent = abo_obj
        confirm_unlink_trunk_dialog.open()
    }

    function canDeleteGroup(object: var): bool {
        return !!object && object.valid === true && object.type === Enums.EntryType.IcomConnection
            && object.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
    }
    function isMultiAbo(object: var): bool {
        return !!object && object.type === Enums.EntryType.IcomConnection
            && object.subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
    }
    // The member that stands for the object in its connection: the member
    // itself, a slot's (or slot node's, or slot place's) own; none else.
    function getSelfIcomAbonentObject(object: var): var {
        if (!object || object.valid !== true)
            return null
        if (object.type === Enums.EntryType.IcomAbonent)
            return object
        if ((object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
             || object.type === Enums.EntryType.SlotInConnection)
                && typeof object.getSelfIcomAbonentObject === "function")
            return object.getSelfIcomAbonentObject() ?? null
        return null
    }
    function isMultiAboMember(object: var): bool {
        const member = actions.getSelfIcomAbonentObject(object)
        return !!member && member.connectionSubtype === OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
    }
    function canDisconnectObject(object: var): bool {
        const member = actions.getSelfIcomAbonentObject(object)
        return !!member && member.valid === true && member.canBeDisconnected()
    }

    function handle(object: var): var { return object ? object.entryPtr : 0 }
    function handles(objects: var): var { return objects.map(object => actions.handle(object)) }
    function valid(objects: var): var { return objects.filter(object => !!object && object.valid === true) }
    // Titles one per line.
    function titles(objects: var): string { return objects.map(object => object.getTitle()).join("\n") }
    // Fills the markers %1, %2, ... in one pass, so that a title holding a
    // marker of its own stays as it is.
    function fill(text: string, values: var): string {
        return text.replace(/%(\d)/g, (marker, n) => n >= 1 && n <= values.length ? String(values[n - 1]) : marker)
    }

    // A confirmation with Ok and Cancel whose `confirmed()` comes once per
    // opening: a second Enter that reaches it before it has closed sends
    // nothing more.
    component ActionDialog: CommonConfirmDialog {
        id: dialog

        property bool answered: false

        signal confirmed()

        standardButtons: Dialog.Ok | Dialog.Cancel
        onAboutToShow: answered = false
        onAccepted: {
            if (dialog.answered)
                return
            dialog.answered = true
            dialog.confirmed()
        }
    }

    ActionDialog {
        id: confirm_connect_dialog
        objectName: "confirmConnectDialog"

        property var sourceObjects: []
        property var destinationObject: null
        property bool rearrange: false
        property bool copySlot: false

        title: qsTranslate("Main", "Make connection(s)", "", sourceObjects.length)
        message: qsTranslate("Main", "Please confirm making connection(s)", "", sourceObjects.length)
        onConfirmed: {
            const dest = destinationObject
            if (!dest || dest.valid !== true || actions.valid(sourceObjects).length !== sourceObjects.length) {
                priv.bridge.logError(qsTranslate("Main", "Cannot make connection: some objects have been destroyed while waiting for user confirmation"))
            } else if (priv.dataManager) {
                priv.dataManager.checkConnect(actions.handles(sourceObjects), dest.entryPtr, rearrange, false, copySlot)
            }
        }
        onClosed: {
            sourceObjects = []
            destinationObject = null
            rearrange = false
            copySlot = false
        }
    }

    ActionDialog {
        id: confirm_disconnect_any_abo_dialog
        objectName: "confirmDisconnectAnyAboDialog"

        property var objects: []

        title: qsTranslate("Main", "Disconnect abonent(s)", "", objects.length)
        message: qsTranslate("Main", "Please confirm removing %n abonent(s) from connection(s)", "", objects.length)
        onConfirmed: {
            const remaining = actions.valid(objects)
            if (remaining.length > 0 && priv.dataManager)
                priv.dataManager.removeAbonentsFromConnections(actions.handles(remaining))
        }
        onClosed: objects = []
    }

    ActionDialog {
        id: confirm_multiabo_remove_abo_dialog
        objectName: "confirmMultiaboRemoveAboDialog"

        property var selectedObjects: null
        // The listed objects that still belong to a multiabonent.
        readonly property var members: selectedObjects ? selectedObjects.filter(object => actions.isMultiAboMember(object))
                                                        : []

        title: qsTranslate("Main", "Remove abonent from the multiabonent")
        message: selectedObjects
                 ? actions.fill(qsTranslate("Main", "Please confirm removing the following abonents:\n\n%1\n\nfrom the multiabonent."),
                                [actions.titles(members)])
                   + "\n" + qsTranslate("Main", "Abonents will be removed from all autogroups, if any.")
                 : qsTranslate("Main", "Please confirm removing abonent from the multiabonent")
        onConfirmed: {
            if (members.length > 0 && priv.dataManager)
                priv.dataManager.removeAbonentsFromConnections(actions.handles(members))
        }
        onClosed: selectedObjects = null
    }

    ActionDialog {
        id: confirm_multiabo_add_abo_dialog
        objectName: "confirmMultiaboAddAboDialog"

        property var draggedObjects: []
        property var destMultiaboObject: null

        title: qsTranslate("Main", "Add abonent to multiabonent")
        message: {
            const dragged = draggedObjects ?? []
            if (!destMultiaboObject || dragged.length === 0)
                return "Error"
            if (dragged.length === 1)
                return actions.fill(qsTranslate("Main", "Please confirm adding abonent %1 to the multiabonent %2"),
                                    [dragged[0].getTitle(), destMultiaboObject.getTitle()])
            return actions.fill(qsTranslate("Main", "Please confirm adding the following abonents:\n\n%1\n\nto the multiabonent %2."),
                                [actions.titles(dragged), destMultiaboObject.getTitle()])
        }
        onConfirmed: {
            const dest = destMultiaboObject
            const remaining = actions.valid(draggedObjects ?? [])
            if (dest && dest.valid === true && remaining.length > 0 && priv.dataManager)
                priv.dataManager.connectOrRearrange(actions.handles(remaining), dest.entryPtr)
        }
        onClosed: {
            draggedObjects = []
            destMultiaboObject = null
        }
    }

    ActionDialog {
        id: confirm_trunk_link_dialog
        objectName: "confirmTrunkLinkDialog"

        property var trunkAbonent: null
        property var otherAbonent: null

        title: qsTranslate("Main", "Link trunk abonent")
        message: trunkAbonent && otherAbonent
                 ? actions.fill(qsTranslate("Main", "Please confirm linking trunk abonent %1 to abonent %2"),
                                [trunkAbonent.id, otherAbonent.id])
                 : ""
        onConfirmed: {
            const trunk = trunkAbonent
            const other = otherAbonent
            if (trunk && trunk.valid === true && other && other.valid === true && priv.dataManager)
                priv.dataManager.checkLinkTrunkAbonent(trunk.entryPtr, other.entryPtr, false)
        }
        onClosed: {
            trunkAbonent = null
            otherAbonent = null
        }
    }

    ActionDialog {
        id: confirm_unlink_trunk_dialog
        objectName: "confirmUnlinkTrunkDialog"

        property var abonent: null
        // The trunk abonent and the abonent it is linked to, seen from
        // either of them.
        readonly property var sides: {
            if (!abonent)
                return []
            if (priv.dataManager && priv.dataManager.isMasterProxyTrunkAbonent(abonent.entryPtr))
                return [abonent.id, abonent.linkedAbonentId]
            return [abonent.getTrunkLinkedAbonentId(), abonent.id]
        }

        title: qsTranslate("Main", "Unlink trunk abonent")
        message: abonent ? actions.fill(qsTranslate("Main", "Please confirm unlinking trunk abonent %1 from abonent %2"), sides)
                         : ""
        onConfirmed: {
            if (abonent && abonent.valid === true)
                abonent.unlinkTrunk()
        }
        onClosed: abonent = null
    }

    ActionDialog {
        id: delete_groups_dialog
        objectName: "deleteGroupsDialog"

        property var groups: []

        title: qsTranslate("Main", "Remove group(s)", "", groups.length)
        message: qsTranslate("Main", "Please confirm removing %n group(s)", "", groups.length)
        onConfirmed: appWindow.deleteGroups(groups)
        onClosed: groups = []
    }
}
