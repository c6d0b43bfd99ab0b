// The private helper of a Connections side: which page the side shows and
// what that page offers (its selection and Ctrl state, published after the
// current event), the choice of the first page and of the next one when a
// page stops being offered, the calls into the current page, and the
// unsaved-edits question, made when first wanted.
//
// Holds the main window for the side, which reads its general settings and
// its shortcut signals through it.
import QtQuick
import admin.gui

QtObject {
    id: root

    required property ConnectionsSidePages pages
    required property ConnectionsSideTabBar bar
    required property ConnectionsSideTableSettings tableSettings
    // The side's settings (ConnectionsSideAreaSettings): its stored tab.
    required property var settings
    // The item the unsaved-edits question opens over.
    required property Item dialogParent
    // The other side's selection, which the Properties page edits.
    property var oppositeSelectedObjects: []

    // qmllint disable unqualified
    readonly property var window: appWindow
    // qmllint enable unqualified

    readonly property int abonentsTab: 0
    readonly property int groupsTab: 1
    readonly property int autogroupsTab: 2
    readonly property int propertiesTab: 7
    property bool completed: false
    // The Properties page once made (untyped: pages differ).
    readonly property var propertiesPage: root.pages.propertiesLoader.item
    // The page loader the stack shows; null for the empty placeholder.
    readonly property ConnectionsSideLoader shownLoader: root.loaders().find(loader => loader === root.pages.currentItem)
                                                         ?? null
    readonly property int currentAreaType: root.shownLoader?.areaType ?? ConnectionsSideArea.AreaType.Empty
    // The unsaved-changes dialog once it has been asked for.
    property ConnectionsSideUnsavedDialog unsavedDialogMade: null
    readonly property Component unsavedDialogComponent: Component {
        ConnectionsSideUnsavedDialog {}
    }

    // What the side publishes; set after the current event.
    property var publishedSelection: null
    property bool publishedCtrl: false
    // What the current page offers now.
    readonly property var wantedSelection: {
        const page = root.shownLoader?.item ?? null
        switch (root.currentAreaType) {
        case ConnectionsSideArea.AreaType.Abonents:
        case ConnectionsSideArea.AreaType.Groups:
        case ConnectionsSideArea.AreaType.Autogroups:
        case ConnectionsSideArea.AreaType.SelectorDevices:
        case ConnectionsSideArea.AreaType.ProxyGroups:
        case ConnectionsSideArea.AreaType.DynamicPartners:
            return root.treeViewOf(root.shownLoader)?.objectSelection ?? null
        case ConnectionsSideArea.AreaType.Selector:
            return page?.objectSelectionForProperties ?? null
        default:
            return null
        }
    }
    readonly property bool wantedCtrl: {
        switch (root.currentAreaType) {
        case ConnectionsSideArea.AreaType.Abonents:
        case ConnectionsSideArea.AreaType.Groups:
        case ConnectionsSideArea.AreaType.Autogroups:
        case ConnectionsSideArea.AreaType.ProxyGroups:
            return root.currentTreeView()?.withCtrlModifier ?? false
        default:
            return false
        }
    }
    onWantedSelectionChanged: root.later(root.publishSelection)
    onWantedCtrlChanged: root.later(root.publishSelection)

    // Runs `work` on the next event-loop turn, once however often asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    // The page loaders in tab order.
    function loaders(): var {
        return root.pages.loaders()
    }

    // The tree view of a loaded tree or Free assignment page, else null.
    function treeViewOf(loader: ConnectionsSideLoader): var {
        if (!loader || !loader.item)
            return null
        const keys = root.tableSettings.treeKeys[loader.areaType]
        const name = keys ? keys.view
                          : loader.areaType === ConnectionsSideArea.AreaType.DynamicPartners
                            ? "dynamicPartnersAreaView" : ""
        return name !== "" ? loader.item[name] ?? null : null
    }
    function currentTreeView(): var {
        const loader = root.shownLoader
        return loader && loader.areaType !== ConnectionsSideArea.AreaType.DynamicPartners ? root.treeViewOf(loader)
                                                                                          : null
    }

    function callPage(loader: ConnectionsSideLoader, name: string) {
        const page = loader.item
        if (page && typeof page[name] === "function")
            page[name]()
    }
    function callTreePage(name: string) {
        const loader = root.shownLoader
        if (loader && root.currentTreeView())
            root.callPage(loader, name)
    }

    function publishSelection() {
        root.publishedSelection = root.wantedSelection
        root.publishedCtrl = root.wantedCtrl
    }

    // The unsaved-changes dialog, made when first wanted: most sessions
    // never see it.
    function unsavedDialog(): ConnectionsSideUnsavedDialog {
        if (!root.unsavedDialogMade)
            root.unsavedDialogMade = root.unsavedDialogComponent.createObject(
                root.dialogParent, { propertiesLoader: root.pages.propertiesLoader }) as ConnectionsSideUnsavedDialog
        return root.unsavedDialogMade
    }

    function followOppositeSelection() {
        const page = root.propertiesPage
        if (page && page.objectSelection)
            page.objectSelection.selectedObjects = root.oppositeSelectedObjects
    }

    // The stored tab when it is offered, else the first offered one.
    function chooseStoredTab() {
        const stored = root.settings.currentTabIndex
        if (root.bar.offers(stored))
            root.bar.showTab(stored)
        else
            root.selectFirstAvailable()
    }

    // With no page offered the side shows its empty frame.
    function selectFirstAvailable() {
        const count = root.loaders().length
        for (let index = 0; index < count; ++index) {
            if (!root.bar.offers(index))
                continue
            root.bar.showTab(index)
            return
        }
        root.pages.currentItem = root.pages.emptyPage
    }
    // A page no longer offered sends the side to the first one still
    // offered; a page offered while the side shows its empty frame is
    // shown.
    function availabilityChanged(loader: ConnectionsSideLoader) {
        if (root.completed && (!loader.isAvailable || root.pages.currentItem === root.pages.emptyPage))
            root.later(root.selectFirstAvailable)
    }
}
