// The private helper of the Connections tab: what its two sides read of
// the tab, and the tab's work over the sides' selections. From them it
// decides which objects are the sources and which is the destination, asks
// the data manager whether they can be connected and hands the connection
// to the main window; it moves a side's selection to the partner of an
// object (Jump, Follow, Auto Follow) and makes the group dialog at its
// first opening. Its texts belong to the tab's translation context.
//
// Reads the root-context name `_icom_data_manager` and holds the main
// window (its connection actions and multiabonent test; the tab reads its
// side settings, general settings and shortcut signals through it).
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

QtObject {
    id: root

    required property ConnectionsSideArea leftArea
    required property ConnectionsSideArea rightArea
    // The item the group dialog opens over.
    required property Item dialogParent

    // qmllint disable unqualified
    readonly property var window: appWindow
    readonly property var dataManager: _icom_data_manager
    // qmllint enable unqualified
    // The group dialog once it has been opened.
    property ConnectionsGroupCreateDialog groupCreateDialog: null
    readonly property Component groupCreateComponent: Component {
        ConnectionsGroupCreateDialog {}
    }

    // What the sides read of the tab.
    property bool isCurrent: false
    property ConnectionsSideArea lastFocusedArea: root.leftArea
    // The two sides' selections can be connected.
    property bool canCreateIcomConnection: false
    // Why they cannot, in words the user can act on; empty while they can.
    // Until the first check nothing counts as selected.
    property string connectRefusal: qsTranslate("ConnectionsTabArea", "Select what to connect on both sides")
    // Raised by the sides on every change of a selection or of its
    // connections; each change checks the connection again.
    property int connectionsUpdateCounter: 0
    // The page tool bars of both sides are equally high.
    readonly property real toolbarMinHeight: Math.max(root.leftArea.maxToolbarImplicitHeight,
                                                      root.rightArea.maxToolbarImplicitHeight)
    property real splitWidth: 0
    property bool withCtrlModifier: false
    property bool autoFollowEnabled: false

    readonly property var focusedObjectSelection: root.lastFocusedArea ? root.lastFocusedArea.objectSelection
                                                                       : undefined
    readonly property var focusedObject: root.focusedObjectSelection ? root.focusedObjectSelection.singleObject
                                                                     : undefined
    // Its own intercom abonent can change with any connection, so the
    // answer is asked again on each.
    readonly property bool focusedObjectHasPartner: {
        void root.connectionsUpdateCounter
        return root.hasPartner(root.focusedObject)
    }

    // Set while Auto Follow moves the other side, whose new selection
    // is then not followed back.
    property bool autoFollowing: false

    function selectionChanged() {
        ++root.connectionsUpdateCounter
    }

    function offers(object: var, name: string): bool {
        return !!object && typeof object[name] === "function"
    }
    function isSlotKind(object: var): bool {
        return !!object && (object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
                            || object.type === Enums.EntryType.SlotInConnection)
    }
    function isGroupConnection(object: var): bool {
        return object.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
    }
    function otherSide(area: var): var {
        return area === root.leftArea ? root.rightArea : root.leftArea
    }

    // The sources and the destination of a connection between the two
    // sides' selections; no sources and no destination when the
    // selections do not make one, with the reason in `refusal`.
    function resolveConnection(): var {
        const none = refusal => ({ "sources": [], "destination": null, "refusal": refusal })
        const left = root.leftArea.objectSelectionForCheckConnect
        const right = root.rightArea.objectSelectionForCheckConnect
        if (!left || !right)
            return none(qsTranslate("ConnectionsTabArea", "Show abonents or groups on both sides to connect them"))
        const leftCount = (left.selectedObjects ?? []).length
        const rightCount = (right.selectedObjects ?? []).length
        if (leftCount === 0 || rightCount === 0)
            return none(qsTranslate("ConnectionsTabArea", "Select what to connect on both sides"))
        if (!left.singleObject && !right.singleObject)
            return none(qsTranslate("ConnectionsTabArea", "Select a single object on one of the sides"))
        const single = left.singleObject ? left.singleObject : right.singleObject
        const others = (left.singleObject ? right.selectedObjects : left.selectedObjects) ?? []
        if (others.some(object => !object || !object.entryPtr))
            return none(qsTranslate("ConnectionsTabArea", "These objects cannot be connected"))
        const singleIsMulti = root.window.isMultiAbo(single)
        // Connect does not add several members to a multiabonent.
        if (others.length > 1)
            return singleIsMulti ? none(qsTranslate("ConnectionsTabArea", "Add abonents to a multiabonent one at a time"))
                                 : { "sources": others.slice(), "destination": single }
        const other = others[0]
        const otherIsMulti = root.window.isMultiAbo(other)
        if (singleIsMulti && otherIsMulti)
            return none(qsTranslate("ConnectionsTabArea", "Two multiabonents cannot be connected"))
        if (singleIsMulti)
            return { "sources": [single], "destination": other }
        if (otherIsMulti)
            return { "sources": [other], "destination": single }
        // A slot that already takes part in a connection is the one
        // that moves.
        if (root.offers(single, "getSelfIcomAbonentObject") && single.getSelfIcomAbonentObject())
            return { "sources": [single], "destination": other }
        return { "sources": [other], "destination": single }
    }

    // The partner a side's menus name beside their connect item, from
    // the other side's selection.
    function partnerName(selection: var): string {
        if (!selection)
            return ""
        if ((selection.selectedObjects ?? []).length > 1)
            return qsTranslate("ConnectionsTabArea", "abonents", "Connect with ...")
        if (selection.abonent)
            return selection.abonent.getTitleOrId()
        if (selection.slot) {
            const owner = root.dataManager.getObject(selection.slot.parentAbonentEntryPtr)
            return owner ? owner.getTitleOrId() : ""
        }
        return ""
    }

    function checkConnect() {
        const resolved = root.resolveConnection()
        let can = false
        let refusal = resolved.refusal ?? ""
        if (resolved.destination && resolved.sources.length > 0) {
            const ctrl = root.withCtrlModifier
            const sources = resolved.sources.map(object => object.entryPtr)
            can = root.dataManager.checkConnect(sources, resolved.destination.entryPtr, ctrl, true, ctrl)
            if (!can)
                refusal = root.dataManager.connectRefusal(sources, resolved.destination.entryPtr, ctrl, ctrl)
        }
        root.canCreateIcomConnection = can
        root.connectRefusal = can ? "" : refusal
        root.leftArea.canCreateIcomConnectionWithAboName =
            can ? root.partnerName(root.rightArea.objectSelectionForCheckConnect) : ""
        root.rightArea.canCreateIcomConnectionWithAboName =
            can ? root.partnerName(root.leftArea.objectSelectionForCheckConnect) : ""
    }
    // A burst of selection changes checks once.
    function checkConnectLater() {
        // qmllint disable type
        Qt.callLater(root.checkConnect)
        // qmllint enable type
    }

    function connectSelections() {
        if (!root.canCreateIcomConnection)
            return
        const resolved = root.resolveConnection()
        if (!resolved.destination || resolved.sources.length === 0)
            return
        root.window.connectObjects(resolved.sources, resolved.destination, root.withCtrlModifier,
                                   root.withCtrlModifier)
    }

    function hasPartner(object: var): bool {
        if (!object || !object.valid)
            return false
        if (root.isSlotKind(object))
            return root.offers(object, "getSelfIcomAbonentObject") && !!object.getSelfIcomAbonentObject()
        return object.type === Enums.EntryType.IcomAbonent
    }

    // The page of a side that shows the object; -1 for none.
    function pageOf(object: var): int {
        if (object.type === Enums.EntryType.IcomConnection)
            return root.isGroupConnection(object) ? ConnectionsSideArea.AreaType.Groups : -1
        if (object.type === Enums.EntryType.IcomAbonent) {
            if (object.connectionSubtype === OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced)
                return ConnectionsSideArea.AreaType.Autogroups
            return root.isGroupConnection(object) ? ConnectionsSideArea.AreaType.Groups
                                                  : ConnectionsSideArea.AreaType.Abonents
        }
        return ConnectionsSideArea.AreaType.Abonents
    }

    // Selects the object on the page of the side that shows it, clearing
    // a filter that hides it; the page's tab is selected only with
    // `switch_tabs`. A side makes a page when it first shows it: with
    // `switch_tabs` a page not made yet is shown first, which makes it;
    // without, a page that the side has not made, or anything but an
    // entry's object, does nothing.
    function selectObjectInView(object: var, area: var, switch_tabs: bool) {
        if (!object || !object.entryPtr || !area)
            return
        const page = root.pageOf(object)
        let viewOf = null
        let modelOf = null
        let clearFilter = null
        let selectTab = null
        switch (page) {
        case ConnectionsSideArea.AreaType.Abonents:
            viewOf = () => area.abonentsView
            modelOf = () => area.abonentsModel
            clearFilter = () => area.clearAbonentsFilter()
            selectTab = () => area.selectAbonentsTab()
            break
        case ConnectionsSideArea.AreaType.Groups:
            viewOf = () => area.groupsView
            modelOf = () => area.groupsModel
            clearFilter = () => area.clearGroupsFilter()
            selectTab = () => area.selectGroupsTab()
            break
        case ConnectionsSideArea.AreaType.Autogroups:
            viewOf = () => area.autogroupsView
            modelOf = () => area.autogroupsModel
            clearFilter = () => area.clearAutogroupsFilter()
            selectTab = () => area.selectAutogroupsTab()
            break
        default:
            return
        }
        const made = switch_tabs && !viewOf()
        if (made)
            selectTab()
        const view = viewOf()
        const model = modelOf()
        if (!view || !model)
            return
        const select = () => {
            if (view.objectSelection.singleObject !== object)
                view.clearSelectionAndSetCurrentSelectedObject(object)
            if (switch_tabs && area.currentAreaType !== page)
                selectTab()
            view.positionAtSelectedObject()
        }
        if (model.checkIndexReachable(model.getPersistentModelIndex(object.entryPtr))) {
            // A page just made settles its rows and selection after the
            // current event, as after a filter's change.
            if (made) {
                // qmllint disable type
                Qt.callLater(select)
                // qmllint enable type
            } else {
                select()
            }
            return
        }
        // The view settles its rows and selection after the filter's
        // change; the object is selected after that.
        clearFilter()
        // qmllint disable type
        Qt.callLater(select)
        // qmllint enable type
    }

    // Shows the partner of the object in the side: a slot's group
    // member, else its partner slot; a group member's slot.
    function followInView(object: var, area: var, switch_tabs: bool) {
        if (!object)
            return
        if (root.isSlotKind(object)) {
            const member = root.offers(object, "getSelfIcomAbonentObject") ? object.getSelfIcomAbonentObject() : null
            if (!member)
                return
            if (root.isGroupConnection(member)) {
                root.selectObjectInView(member, area, switch_tabs)
                return
            }
            const partner = root.offers(object, "getSomePartnerSlotInConnectionObject")
                          ? object.getSomePartnerSlotInConnectionObject() : null
            if (partner)
                root.selectObjectInView(partner, area, switch_tabs)
        } else if (object.type === Enums.EntryType.IcomAbonent) {
            const slot = root.offers(object, "getSelfSlotObject") ? object.getSelfSlotObject() : null
            if (slot)
                root.selectObjectInView(slot, area, switch_tabs)
        }
    }
    function followInOppositeView(area: var) {
        const selection = area ? area.objectSelection : null
        root.followInView(selection ? selection.singleObject : null, root.otherSide(area), true)
    }
    function followIcomAbonentObject(object: var) {
        root.followInView(object, root.otherSide(root.lastFocusedArea), true)
    }
    function autoFollow(area: var) {
        if (!root.autoFollowEnabled || root.autoFollowing || !area.objectSelection)
            return
        const object = area.objectSelection.singleObject
        if (!object)
            return
        root.autoFollowing = true
        root.followInView(object, root.otherSide(area), false)
        root.autoFollowing = false
    }

    function createGroup(is_selector: bool) {
        if (!root.groupCreateDialog)
            root.groupCreateDialog =
                root.groupCreateComponent.createObject(root.dialogParent, { dataManager: root.dataManager })
                as ConnectionsGroupCreateDialog
        root.groupCreateDialog.isSelector = is_selector
        root.groupCreateDialog.open()
    }
}
