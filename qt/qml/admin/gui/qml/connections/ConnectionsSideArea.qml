// One half of the Connections tab: a tab bar over a stack of pages
// (Abonents, Groups, Autogroups, Selector groups, Selector devices, Proxy,
// Free assignment, Properties). The side decides which pages the user may
// see, creates them through their loaders, applies and stores their table
// layouts in its own settings object, and publishes to the tab area the
// selection, the Ctrl state, the models and the views of its current page.
// Its Properties page edits what the opposite side selects; unsaved edits
// there are applied, asked about or dropped before the side changes page and
// before the opposite selection reaches the page.
//
// The tab indexes are what the settings store ("currentTabIndex"): a page
// not built yet keeps its place with a loader that has no page and so is
// never offered, and the Proxy page is never offered at all.
//
// Reads the root-context names `_qml_bridge`, `_icom_data_manager` and
// `_dev_abo_slot_tree_model`; of the main window its general settings, the
// role-name conversions, `nonDisabledColumns`, the drag members,
// `deleteGroupsWithConfirm` and its shortcut signals.
//
// Not a bound file: the lazy loaders create its page components in their
// own context, and the pages reach the side's ids unqualified.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

FocusScope {
    id: root

    enum AreaType { Abonents, Groups, Autogroups, Selector, SelectorDevices, ProxyGroups, DynamicPartners, Properties, Empty }

    signal disconnectRequested(var objects)
    signal propertiesRequested()
    signal followRequested(var obj)
    signal connectRequested()
    signal createGroupRequested(bool is_selector)

    // The Connections tab is current.
    property bool isCurrent: false
    // This side is the focused side of the current tab.
    property bool withinFocus: false
    // Set by the tab area; handed to the tables.
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    // The selection of the current page, published after the current event.
    property var objectSelection: null
    readonly property int currentAreaType: ctx.shownLoader?.areaType ?? ConnectionsSideArea.AreaType.Empty
    required property int oppositeAreaType
    // Ctrl held in the current page's table, published after the current event.
    property bool withCtrlModifier: false
    readonly property var objectSelectionForCheckConnect:
        root.currentAreaType === ConnectionsSideArea.AreaType.Selector
        ? (selector_loader.item?.objectSelectionForCheckConnect ?? null)
        : root.currentAreaType === ConnectionsSideArea.AreaType.DynamicPartners ? null : root.objectSelection
    readonly property var oppositeConnectRequestHandler:
        root.currentAreaType === ConnectionsSideArea.AreaType.DynamicPartners
        ? (dynamic_partners_loader.item?.oppositeConnectRequestHandler ?? null) : null

    readonly property var abonentsView: abonents_loader.item?.abonentsAreaView ?? null
    readonly property var abonentsModel: abonents_loader.item?.abonentsAreaModel ?? null
    readonly property var groupsView: groups_loader.item?.groupsAreaView ?? null
    readonly property var groupsModel: groups_loader.item?.groupsAreaModel ?? null
    readonly property var autogroupsView: autogroups_loader.item?.groupsAreaView ?? null
    readonly property var autogroupsModel: autogroups_loader.item?.groupsAreaModel ?? null
    readonly property var proxyGroupsView: proxy_groups_loader.item?.groupsAreaView ?? null
    readonly property var proxyGroupsModel: proxy_groups_loader.item?.groupsAreaModel ?? null
    readonly property var dynamicPartnersView: dynamic_partners_loader.item?.dynamicPartnersAreaView ?? null
    readonly property var dynamicPartnersModel: dynamic_partners_loader.item?.dynamicPartnersAreaModel ?? null
    readonly property var selectorDevicesView: selector_devices_loader.item?.selectorDevicesView ?? null
    readonly property var selectorDevicesModel: selector_devices_loader.item?.selectorDevicesModel ?? null

    property real leftMargin: 0
    property real rightMargin: 0
    required property real toolbarMinHeight
    readonly property real maxToolbarImplicitHeight: Math.max(
        abonents_loader.item?.toolbarImplicitHeight ?? 0, groups_loader.item?.toolbarImplicitHeight ?? 0,
        autogroups_loader.item?.toolbarImplicitHeight ?? 0, proxy_groups_loader.item?.toolbarImplicitHeight ?? 0)
    required property var oppositeSelectedObjects
    readonly property bool abonentsTabSelected: page_stack.currentItem === abonents_loader
    readonly property bool groupsTabSelected: page_stack.currentItem === groups_loader
    readonly property bool hasUnsavedChanges: properties_loader.item?.modifiedByUser ?? false
    // The side's settings (ConnectionsSideAreaSettings).
    required property var settings

    // A page of the side: its kind, and current while the side is and the
    // stack shows it. `offered` is the page's show setting and permission;
    // a loader without a page is never available.
    component ConnSideLoader: CommonLazyLoader {
        required property int areaType
        property bool sideCurrent: false
        property bool offered: false

        isCurrent: sideCurrent && StackLayout.isCurrentItem
        isAvailable: !!lazyComponent && offered
    }

    function resetChanges() {
        if (ctx.propertiesPage)
            ctx.propertiesPage.resetChanges()
    }

    // Runs `then_cb` once the Properties page's edits are applied (silently
    // with "autoApplyChanges", else after Ok) or dropped (Cancel, Escape).
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!root.hasUnsavedChanges) {
            then_cb()
            return
        }
        if (ctx.window.generalSettings.autoApplyChanges) {
            ctx.propertiesPage.applyChanges()
            then_cb()
            return
        }
        ctx.pendingContinuations.push(then_cb)
        const dialog = ctx.unsavedDialog()
        if (!dialog.visible) {
            dialog.answered = false
            dialog.openAndThen(ctx.runContinuations)
        }
    }

    function selectAbonentsTab() { bar.checkSetCurrentIndex(ctx.abonentsTab) }
    function selectGroupsTab() { bar.checkSetCurrentIndex(ctx.groupsTab) }
    function selectAutogroupsTab() { bar.checkSetCurrentIndex(ctx.autogroupsTab) }
    function selectPropertiesTab() { bar.checkSetCurrentIndex(ctx.propertiesTab) }

    // The next offered page after the current one, the first after the last.
    function selectNextTab() {
        const count = ctx.loaders().length
        for (let step = 1; step <= count; ++step) {
            const index = (bar.currentIndex + step + count) % count
            if (bar.offers(index)) {
                bar.checkSetCurrentIndex(index)
                return
            }
        }
    }

    function clearAbonentsFilter() { ctx.callPage(abonents_loader, "clearFilter") }
    function clearGroupsFilter() { ctx.callPage(groups_loader, "clearFilter") }
    function clearAutogroupsFilter() { ctx.callPage(autogroups_loader, "clearFilter") }
    function clearSelectorDevicesFilter() { ctx.callPage(selector_devices_loader, "clearFilter") }

    function forceFocusOnCurrentTable() {
        const view = ctx.currentTreeView()
        if (view)
            view.forceActiveFocus()
    }
    function toggleSearchBar() { ctx.callTreePage("openHideSearchRow") }

    Component.onCompleted: {
        if (!root.settings.initialized) {
            root.settings.resetDefaults()
            root.settings.initialized = true
            for (const loader of ctx.loaders())
                ctx.applyTableSettings(loader)
        }
        ctx.chooseStoredTab()
        ctx.completed = true
        ctx.publishSelection()
    }
    Component.onDestruction: {
        for (const loader of ctx.loaders())
            ctx.storeTableSettings(loader)
        root.settings.currentTabIndex = bar.currentIndex
    }

    onActiveFocusChanged: {
        if (root.activeFocus)
            ctx.later(root.forceFocusOnCurrentTable)
    }

    // The Properties page edits what the other side selects: its edits are
    // resolved before the new selection reaches it.
    onOppositeSelectedObjectsChanged: root.resolveUnsavedChangesAndThen(() => ctx.later(ctx.followOppositeSelection))

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var bridge: _qml_bridge
        readonly property var window: appWindow
        // qmllint enable unqualified

        readonly property int abonentsTab: 0
        readonly property int groupsTab: 1
        readonly property int autogroupsTab: 2
        readonly property int propertiesTab: 7
        property bool completed: false
        // The Properties page once made (untyped: pages differ).
        readonly property var propertiesPage: properties_loader.item
        // The page loader the stack shows; null for the empty placeholder.
        readonly property ConnSideLoader shownLoader: ctx.loaders().find(loader => loader === page_stack.currentItem)
                                                      ?? null
        // The callers waiting for the answer of the unsaved-changes dialog.
        property var pendingContinuations: []
        // The unsaved-changes dialog once it has been asked for.
        property var unsavedDialogMade: null

        // What the current page offers now; published after the current event.
        readonly property var wantedSelection: {
            const page = ctx.shownLoader?.item ?? null
            switch (root.currentAreaType) {
            case ConnectionsSideArea.AreaType.Abonents:
            case ConnectionsSideArea.AreaType.Groups:
            case ConnectionsSideArea.AreaType.Autogroups:
            case ConnectionsSideArea.AreaType.SelectorDevices:
            case ConnectionsSideArea.AreaType.ProxyGroups:
            case ConnectionsSideArea.AreaType.DynamicPartners:
                return ctx.treeViewOf(ctx.shownLoader)?.objectSelection ?? null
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
                return ctx.currentTreeView()?.withCtrlModifier ?? false
            default:
                return false
            }
        }
        onWantedSelectionChanged: ctx.later(ctx.publishSelection)
        onWantedCtrlChanged: ctx.later(ctx.publishSelection)

        // The tree pages' keys: the expanded flag, the shown columns (with
        // their default set), the order, the manual widths and the filter.
        readonly property var treeKeys: ({
            [ConnectionsSideArea.AreaType.Abonents]: {
                view: "abonentsAreaView", model: "abonentsAreaModel", expanded: "expandedAllAbonents",
                columns: "storedAbonentsColumnRoles", defaults: "abonentsColumnRoles",
                order: "storedAbonentsColumnsOrder", widths: "storedAbonentsManualColumnWidths", filter: "abonentsFilter"
            },
            [ConnectionsSideArea.AreaType.Groups]: {
                view: "groupsAreaView", model: "groupsAreaModel", expanded: "expandedAllGroups",
                columns: "storedGroupsColumnRoles", defaults: "groupsColumnRoles",
                order: "storedGroupsColumnsOrder", widths: "storedGroupsManualColumnWidths", filter: "groupsFilter"
            },
            [ConnectionsSideArea.AreaType.Autogroups]: {
                view: "groupsAreaView", model: "groupsAreaModel", expanded: "expandedAllAutogroups",
                columns: "storedAutogroupsColumnRoles", defaults: "groupsColumnRoles",
                order: "storedAutogroupsColumnsOrder", widths: "storedAutogroupsManualColumnWidths",
                filter: "autoGroupsFilter"
            },
            [ConnectionsSideArea.AreaType.ProxyGroups]: {
                view: "groupsAreaView", model: "groupsAreaModel", expanded: "expandedAllProxyGroups",
                columns: "storedProxyGroupsColumnRoles", defaults: "groupsColumnRoles",
                order: "storedProxyGroupsColumnsOrder", widths: "storedProxyGroupsManualColumnWidths",
                filter: "proxyGroupsFilter"
            },
            [ConnectionsSideArea.AreaType.SelectorDevices]: {
                view: "selectorDevicesView", model: "selectorDevicesModel", expanded: "expandedAllSelectorDevices",
                columns: "storedSelectorDevicesColumnRoles", defaults: "selectorDevicesColumnRoles",
                order: "storedSelectorDevicesColumnsOrder", widths: "storedSelectorDevicesManualColumnWidths",
                filter: "selectorDevicesFilter"
            }
        })

        // Runs `work` on the next event-loop turn, once however often asked.
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }

        // Whether a shown row of `tree` is expanded. The layout is applied to
        // trees just made, whose hidden rows have never been expanded.
        function anyRowExpanded(tree: var): bool {
            for (let row = 0; row < tree.rows; ++row)
                if (tree.isExpanded(row))
                    return true
            return false
        }

        // The revision of the user's rights is read first (it is never
        // negative), so that every binding that asks follows a change of them.
        function permitted(key: string): bool {
            return ctx.bridge.userRightsRevision >= 0 && ctx.bridge.isCurrentUserPermission(key)
        }

        // The page loaders in tab order.
        function loaders(): var {
            return [abonents_loader, groups_loader, autogroups_loader, selector_loader, selector_devices_loader,
                    proxy_groups_loader, dynamic_partners_loader, properties_loader]
        }

        // The tree view of a loaded tree or Free assignment page, else null.
        function treeViewOf(loader: ConnSideLoader): var {
            if (!loader || !loader.item)
                return null
            const keys = ctx.treeKeys[loader.areaType]
            const name = keys ? keys.view
                              : loader.areaType === ConnectionsSideArea.AreaType.DynamicPartners
                                ? "dynamicPartnersAreaView" : ""
            return name !== "" ? loader.item[name] ?? null : null
        }
        function currentTreeView(): var {
            const loader = ctx.shownLoader
            return loader && loader.areaType !== ConnectionsSideArea.AreaType.DynamicPartners ? ctx.treeViewOf(loader)
                                                                                              : null
        }

        function callPage(loader: ConnSideLoader, name: string) {
            const page = loader.item
            if (page && typeof page[name] === "function")
                page[name]()
        }
        function callTreePage(name: string) {
            const loader = ctx.shownLoader
            if (loader && ctx.currentTreeView())
                ctx.callPage(loader, name)
        }

        function publishSelection() {
            root.objectSelection = ctx.wantedSelection
            root.withCtrlModifier = ctx.wantedCtrl
        }

        // The unsaved-changes dialog, made when first wanted: most sessions
        // never see it.
        function unsavedDialog(): var {
            if (!ctx.unsavedDialogMade)
                ctx.unsavedDialogMade = unsaved_dialog_component.createObject(root)
            return ctx.unsavedDialogMade
        }
        function runContinuations() {
            const waiting = ctx.pendingContinuations
            ctx.pendingContinuations = []
            for (const then_cb of waiting)
                then_cb()
        }

        function followOppositeSelection() {
            const page = ctx.propertiesPage
            if (page && page.selection)
                page.selection.selectedObjects = root.oppositeSelectedObjects
        }

        // The stored tab when it is offered, else the first offered one.
        function chooseStoredTab() {
            const stored = root.settings.currentTabIndex
            if (bar.offers(stored))
                bar.showTab(stored)
            else
                ctx.selectFirstAvailable()
        }

        // With no page offered the side shows its empty frame.
        function selectFirstAvailable() {
            const count = ctx.loaders().length
            for (let index = 0; index < count; ++index) {
                if (!bar.offers(index))
                    continue
                bar.showTab(index)
                return
            }
            page_stack.currentItem = empty_page
        }
        // A page no longer offered sends the side to the first one still
        // offered; a page offered while the side shows its empty frame is
        // shown.
        function availabilityChanged(loader: ConnSideLoader) {
            if (ctx.completed && (!loader.isAvailable || page_stack.currentItem === empty_page))
                ctx.later(ctx.selectFirstAvailable)
        }

        function pageLoaded(loader: ConnSideLoader) {
            if (root.settings.initialized)
                ctx.applyTableSettings(loader)
        }

        // Stored role names to roles; none given, the page's default set,
        // else with the title column, which every table shows.
        function shownColumns(names: var, defaults: var): var {
            const roles = ctx.window.stringListToColumnRolesList(names)
            if (roles.length === 0)
                return Array.from(defaults)
            if (!roles.includes(Enums.Role.TreeTitleOrId))
                roles.push(Enums.Role.TreeTitleOrId)
            return roles
        }

        // A stored widths value that holds no width: missing, or an empty
        // list or map, whichever the settings file gives back.
        function noStoredWidths(stored: var): bool {
            if (stored === undefined || stored === null || typeof stored !== "object")
                return true
            return Array.isArray(stored) ? stored.length === 0 : Object.keys(stored).length === 0
        }
        function storedWidths(stored: var): var {
            return ctx.noStoredWidths(stored) ? ({}) : ctx.window.stringMapToColumnRolesMap(stored)
        }

        function applyTableSettings(loader: ConnSideLoader) {
            const page = loader.item
            if (!page)
                return
            const settings = root.settings
            if (loader.areaType === ConnectionsSideArea.AreaType.Selector) {
                const order = ctx.window.stringListToColumnRolesList(settings.storedSelectorColumnsOrder)
                page.model.columnsOrder = order.length > 0 ? order : page.getDefaultColumnsOrder()
                page.tableView.tableHeader.manualColumnWidths =
                    ctx.noStoredWidths(settings.storedSelectorManualColumnWidths)
                    ? page.getDefaultColumnWidths() : ctx.storedWidths(settings.storedSelectorManualColumnWidths)
                return
            }
            const keys = ctx.treeKeys[loader.areaType]
            if (!keys)
                return
            const view = page[keys.view]
            const model = page[keys.model]
            if (!view || !model)
                return
            const expanded = !!settings[keys.expanded]
            page.expandedAll = expanded
            model.columnsFilter = ctx.shownColumns(settings[keys.columns],
                                                   ctx.window.defaultConnectionsSideSettings[keys.defaults])
            model.columnsOrder = ctx.window.stringListToColumnRolesList(settings[keys.order])
            view.tableHeader.manualColumnWidths = ctx.storedWidths(settings[keys.widths])
            // Collapsing walks every row of the proxy, which then keeps the
            // children of every device mapped and filters them all again at
            // each change of the filter text: a tree with no expanded row
            // has nothing to collapse.
            ctx.later(() => {
                if (expanded)
                    view.expandAll()
                else if (ctx.anyRowExpanded(view.treeView))
                    view.collapseAll()
            })
            if (loader.areaType === ConnectionsSideArea.AreaType.Abonents)
                model.channelSlotsFilter = settings.channelSlotsFilter
            page.filterText = settings[keys.filter]
        }

        function storeTableSettings(loader: ConnSideLoader) {
            const page = loader.item
            if (!page)
                return
            const settings = root.settings
            const window = ctx.window
            if (loader.areaType === ConnectionsSideArea.AreaType.Selector) {
                settings.storedSelectorColumnsOrder = window.columnRolesListToStringList(page.model.columnsOrder)
                settings.storedSelectorManualColumnWidths =
                    window.columnRolesMapToStringMap(page.tableView.tableHeader.manualColumnWidths)
                return
            }
            const keys = ctx.treeKeys[loader.areaType]
            if (!keys)
                return
            const model = page[keys.model]
            if (!model || !page[keys.view])
                return
            settings[keys.columns] = window.columnRolesListToStringList(model.columnsFilter)
            settings[keys.order] = window.columnRolesListToStringList(model.columnsOrder)
            settings[keys.widths] = window.columnRolesMapToStringMap(page[keys.view].tableHeader.manualColumnWidths)
            settings[keys.filter] = page.filterText
            settings[keys.expanded] = page.expandedAll
            if (loader.areaType === ConnectionsSideArea.AreaType.Abonents)
                settings.channelSlotsFilter = model.channelSlotsFilter
        }
    }

    Connections {
        target: ctx.window

        function onCollapseExpandAllTableRowsShortcut() {
            if (root.withinFocus)
                ctx.callTreePage("collapseExpandAll")
        }
    }

    Connections {
        target: page_stack

        function onCurrentItemChanged() {
            if (root.withinFocus)
                root.forceFocusOnCurrentTable()
        }
    }

    // A click on free space gives the side the focus.
    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.leftMargin: root.leftMargin
        anchors.rightMargin: root.rightMargin
        clip: true

        CommonLazyTabBar {
            id: bar
            objectName: "connSideTabBar"
            stack: page_stack
            highlighted: root.withinFocus
            clip: true
            z: 1
            Layout.fillWidth: true
            // The tabs touch the frame below.
            Layout.bottomMargin: -column.spacing

            CommonLazyTabButton { text: qsTr("Abonents"); loader: abonents_loader }
            CommonLazyTabButton { text: qsTr("Groups"); loader: groups_loader }
            CommonLazyTabButton { text: qsTr("Autogroups"); loader: autogroups_loader }
            CommonLazyTabButton { text: qsTr("Selector groups"); loader: selector_loader }
            CommonLazyTabButton { text: qsTr("Selector devices"); loader: selector_devices_loader }
            CommonLazyTabButton { text: qsTr("Proxy"); loader: proxy_groups_loader }
            CommonLazyTabButton { text: qsTr("Free assignment"); loader: dynamic_partners_loader }
            CommonLazyTabButton { text: qsTr("Properties"); loader: properties_loader }
        }

        HighlightedFrame {
            objectName: "connSideFrame"
            highlighted: root.withinFocus
            Layout.fillWidth: true
            Layout.fillHeight: true

            CommonLazyStack {
                id: page_stack
                objectName: "connSidePageStack"
                anchors.fill: parent
                currentItem: empty_page
                unsavedChangesResolver: then_cb => root.resolveUnsavedChangesAndThen(then_cb)

                Item { id: empty_page }

                ConnSideLoader {
                    id: abonents_loader
                    objectName: "abonentsLoader"
                    areaType: ConnectionsSideArea.AreaType.Abonents
                    sideCurrent: root.isCurrent
                    offered: root.settings.showAbonentsTab && ctx.permitted("ConnectionsAbonents")
                    // qmllint disable unqualified
                    lazyComponent: Component {
                        AbonentsArea {
                            withinFocus: root.withinFocus && abonents_loader.isCurrent
                            toolbarMinHeight: root.toolbarMinHeight
                            sideSettings: root.settings
                            canCreateIcomConnection: root.canCreateIcomConnection
                            canCreateIcomConnectionWithAboName: root.canCreateIcomConnectionWithAboName
                            oppositeAreaType: root.oppositeAreaType
                            onPropertiesRequested: root.propertiesRequested()
                            onFollowRequested: obj => root.followRequested(obj)
                            onConnectRequested: root.connectRequested()
                            onDisconnectRequested: objects => root.disconnectRequested(objects)
                            onClearFilterRequested: root.clearAbonentsFilter()
                            onSearchRowHidden: root.forceFocusOnCurrentTable()
                        }
                    }
                    // qmllint enable unqualified
                    onLoaded: ctx.pageLoaded(abonents_loader)
                    onIsAvailableChanged: ctx.availabilityChanged(abonents_loader)
                }
                // The pages not built yet: no page, never offered.
                ConnSideLoader {
                    id: groups_loader
                    objectName: "groupsLoader"
                    areaType: ConnectionsSideArea.AreaType.Groups
                    sideCurrent: root.isCurrent
                    offered: root.settings.showGroupsTab && ctx.permitted("ConnectionsGroups")
                    lazyComponent: null
                    onLoaded: ctx.pageLoaded(groups_loader)
                    onIsAvailableChanged: ctx.availabilityChanged(groups_loader)
                }
                ConnSideLoader {
                    id: autogroups_loader
                    objectName: "autogroupsLoader"
                    areaType: ConnectionsSideArea.AreaType.Autogroups
                    sideCurrent: root.isCurrent
                    offered: root.settings.showAutogroupsTab && ctx.permitted("ConnectionsAutoGroups")
                    lazyComponent: null
                    onLoaded: ctx.pageLoaded(autogroups_loader)
                    onIsAvailableChanged: ctx.availabilityChanged(autogroups_loader)
                }
                ConnSideLoader {
                    id: selector_loader
                    objectName: "selectorLoader"
                    areaType: ConnectionsSideArea.AreaType.Selector
                    sideCurrent: root.isCurrent
                    offered: root.settings.showSelectorTab && ctx.permitted("ConnectionsSelector")
                    lazyComponent: null
                    onLoaded: ctx.pageLoaded(selector_loader)
                    onIsAvailableChanged: ctx.availabilityChanged(selector_loader)
                }
                ConnSideLoader {
                    id: selector_devices_loader
                    objectName: "selectorDevicesLoader"
                    areaType: ConnectionsSideArea.AreaType.SelectorDevices
                    sideCurrent: root.isCurrent
                    offered: root.settings.showSelectorDevicesTab && ctx.permitted("ConnectionsSelectorDevices")
                    lazyComponent: null
                    onLoaded: ctx.pageLoaded(selector_devices_loader)
                    onIsAvailableChanged: ctx.availabilityChanged(selector_devices_loader)
                }
                // Never offered: its tab stays hidden and its page is never made.
                ConnSideLoader {
                    id: proxy_groups_loader
                    objectName: "proxyGroupsLoader"
                    areaType: ConnectionsSideArea.AreaType.ProxyGroups
                    sideCurrent: root.isCurrent
                    lazyComponent: null
                }
                ConnSideLoader {
                    id: dynamic_partners_loader
                    objectName: "dynamicPartnersLoader"
                    areaType: ConnectionsSideArea.AreaType.DynamicPartners
                    sideCurrent: root.isCurrent
                    offered: root.settings.showDynamicPartnersTab && ctx.permitted("ConnectionsFreeAssigment")
                    lazyComponent: null
                    onIsAvailableChanged: ctx.availabilityChanged(dynamic_partners_loader)
                }
                ConnSideLoader {
                    id: properties_loader
                    objectName: "propertiesLoader"
                    areaType: ConnectionsSideArea.AreaType.Properties
                    sideCurrent: root.isCurrent
                    offered: root.settings.showPropertiesTab && ctx.permitted("ConnectionsProperties")
                    lazyComponent: null
                    onIsAvailableChanged: ctx.availabilityChanged(properties_loader)
                }
            }
        }
    }

    // Ok applies the Properties page's edits; Cancel and Escape drop them.
    // Either way the callers waiting go on. Made in this file's context,
    // where it finds the side's ids; the linter takes the ids seen from
    // inside a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: unsaved_dialog_component

        CommonApplyUnsavedDialog {
            id: unsaved_dialog
            objectName: "connSideUnsavedDialog"

            property bool answered: false

            onAccepted: {
                unsaved_dialog.answered = true
                ctx.propertiesPage?.applyChanges()
            }
            onRejected: {
                unsaved_dialog.answered = true
                root.resetChanges()
            }
            onClosed: {
                if (unsaved_dialog.answered)
                    return
                root.resetChanges()
                ctx.runContinuations()
            }
        }
    }
    // qmllint enable unqualified

    // The Abonents page: the tree of devices, their abonents and slots with
    // its text, type, state and custom attribute filters, the column menu and
    // the spreadsheet reports. Its connection work goes through the side.
    component AbonentsArea: ColumnLayout {
        id: page

        property bool withinFocus: false
        readonly property int type: ConnectionsSideArea.AreaType.Abonents
        property alias abonentsAreaView: abonents_view
        property alias abonentsAreaModel: abonents_model
        readonly property real toolbarImplicitHeight: toolbar.implicitHeight
        property real toolbarMinHeight: 30
        // All rows were last expanded (true) or collapsed (false).
        property bool expandedAll: false
        property alias filterText: filter_field.text
        // What the page takes from its side.
        required property var sideSettings
        property bool canCreateIcomConnection: false
        property string canCreateIcomConnectionWithAboName: ""
        property int oppositeAreaType: ConnectionsSideArea.AreaType.Empty

        signal propertiesRequested()
        signal followRequested(var obj)
        signal connectRequested()
        signal disconnectRequested(var objects)
        // The Clear filter button: the side clears the page's filter.
        signal clearFilterRequested()
        // The search field was hidden: the side's table takes the focus.
        signal searchRowHidden()

        function clearFilter() {
            filter_field.text = ""
            type_filter.resetAll()
            state_filter.resetAll()
        }
        function openHideSearchRow() {
            search_row.showSearchField = !search_row.showSearchField
        }
        function collapseExpandAll() {
            page.expandedAll = !page.expandedAll
            if (page.expandedAll)
                abonents_view.expandAll()
            else
                abonents_view.collapseAll()
        }
        function focusNextField() {
            if (abonents_view.treeView.activeFocus)
                filter_field.forceActiveFocus()
            else if (filter_field.activeFocus)
                abonents_view.forceActiveFocus()
        }

        spacing: 0

        Component.onCompleted: {
            abo_ctx.restoreFilters()
            columns_menu.channelSlotsFilter = abo_ctx.model.channelSlotsFilter
            columns_popup.selectedValues = Array.from(abo_ctx.model.columnsFilter)
            abo_ctx.completed = true
        }
        Component.onDestruction: abo_ctx.storeFilters()

        QtObject {
            id: abo_ctx

            // qmllint disable unqualified
            readonly property var bridge: _qml_bridge
            readonly property var dataManager: _icom_data_manager
            readonly property var treeModel: _dev_abo_slot_tree_model
            readonly property var window: appWindow
            // qmllint enable unqualified

            readonly property var model: abonents_model
            property bool completed: false
            // Never shown: devices of no known type and the VX-632 consoles.
            // (The lint of Qt 6.4 takes the enumerator None for a keyword.)
            // qmllint disable
            readonly property var excludedTypes: [OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.VX632]
            // qmllint enable
            readonly property var typeItems: OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept(abo_ctx.excludedTypes)
            readonly property var stateItems: OrvCommonUi.EnumConvert.getDeviceConnectionStatesSortedExcept(
                [OrvCommonUi.Enums.DeviceConnectionState.NotConfigured])
            // The columns the tree may show: {name, role} of the tree's
            // columns that the server makes available.
            readonly property var columnItems: {
                const available = Array.from(abo_ctx.dataManager.abonentsAvailableColumns)
                return Array.from(abo_ctx.treeModel.allColumns ?? []).filter(column => available.includes(column.role))
                    .map(column => ({ name: column.name, role: column.role }))
            }

            function numbersOf(items: var): var {
                return Array.from(items ?? []).map(item => item.number)
            }
            function sameSet(a: var, b: var): bool {
                const left = Array.from(a ?? [])
                const right = Array.from(b ?? [])
                return left.length === right.length && left.every(value => right.includes(value))
            }

            // The stored state filter: JSON text of an array of numbers;
            // anything else (a damaged file) is no filter.
            function storedStates(text: var): var {
                if (typeof text !== "string" || text === "")
                    return []
                let parsed
                try {
                    parsed = JSON.parse(text)
                } catch (error) {
                    return []
                }
                if (!Array.isArray(parsed) || !parsed.every(value => typeof value === "number" && isFinite(value)))
                    return []
                return parsed
            }
            // The stored type names; one name may come back from the file as
            // a bare text.
            function storedTypes(names: var): var {
                const list = typeof names === "string" ? [names] : Array.from(names ?? [])
                return list.map(name => abo_ctx.bridge.strToDeviceType(String(name)))
            }

            function restoreFilters() {
                const types = abo_ctx.storedTypes(page.sideSettings.typeFilterSelectedValues)
                if (types.length > 0) {
                    abo_ctx.model.includedDeviceTypes = types
                    type_filter.selectedValues = types
                }
                const states = abo_ctx.storedStates(page.sideSettings.stateFilterSelectedValues)
                if (states.length > 0) {
                    abo_ctx.model.includedDeviceConnectionStates = states
                    state_filter.selectedValues = states
                }
            }
            function storeFilters() {
                page.sideSettings.typeFilterSelectedValues = Array.from(abo_ctx.model.includedDeviceTypes)
                    .map(type => abo_ctx.bridge.deviceTypeToStr(type))
                page.sideSettings.stateFilterSelectedValues =
                    JSON.stringify(Array.from(abo_ctx.model.includedDeviceConnectionStates))
            }

            function typesChosen() {
                const chosen = Array.from(type_filter.selectedValues ?? [])
                abo_ctx.model.includedDeviceTypes = chosen.length > 0 ? chosen : abo_ctx.numbersOf(abo_ctx.typeItems)
                if (abo_ctx.completed && chosen.length > 0)
                    abo_ctx.later(abonents_view.selectLastRow)
            }
            function statesChosen() {
                const chosen = Array.from(state_filter.selectedValues ?? [])
                abo_ctx.model.includedDeviceConnectionStates =
                    chosen.length > 0 ? chosen : abo_ctx.numbersOf(abo_ctx.stateItems)
            }

            // The popup's choice is the shown columns; none chosen, all offered.
            function columnsChosen() {
                if (!abo_ctx.completed)
                    return
                const chosen = Array.from(columns_popup.selectedValues ?? [])
                const roles = chosen.length > 0 ? chosen : abo_ctx.columnItems.map(column => column.role)
                if (!abo_ctx.sameSet(roles, abo_ctx.model.columnsFilter))
                    abo_ctx.model.columnsFilter = roles
            }
            function columnsFilterChanged() {
                if (!abo_ctx.sameSet(columns_popup.selectedValues, abo_ctx.model.columnsFilter))
                    columns_popup.selectedValues = Array.from(abo_ctx.model.columnsFilter)
            }
            function hideColumn(role: int) {
                abo_ctx.model.columnsFilter = Array.from(abo_ctx.model.columnsFilter).filter(shown => shown !== role)
            }

            function openColumnsMenu(parent: Item, x: real, y: real, full: bool, column: int) {
                columns_menu.showChannelsMenu = full
                columns_menu.showXlsxSaveDialog = full
                columns_menu.hideColumnMenuItem.column = column
                columns_menu.popup(parent, x, y)
            }

            function later(work: var) {
                // qmllint disable type
                Qt.callLater(work)
                // qmllint enable type
            }
        }

        Connections {
            target: abo_ctx.window

            function onSwitchingBetweenAbonentsGroupsFiltersShortcut() {
                if (page.withinFocus)
                    page.focusNextField()
            }
            function onSetFocusToFilterTextFieldShortcut() {
                if (page.withinFocus)
                    filter_field.forceActiveFocus()
            }
        }

        // Columns the server no longer offers leave the table; a status the
        // server starts reporting brings its column.
        Connections {
            target: abo_ctx.dataManager

            function onAbonentsAvailableColumnsChanged() {
                const available = Array.from(abo_ctx.dataManager.abonentsAvailableColumns)
                const kept = Array.from(abo_ctx.model.columnsFilter).filter(role => available.includes(role))
                if (!abo_ctx.sameSet(kept, abo_ctx.model.columnsFilter))
                    abo_ctx.model.columnsFilter = kept
            }
            function onShowStatusColumn() {
                const shown = Array.from(abo_ctx.model.columnsFilter)
                if (!shown.includes(Enums.Role.Status))
                    abo_ctx.model.columnsFilter = shown.concat([Enums.Role.Status])
            }
        }

        // The lint of Qt 6.4 knows nothing of the proxy's base class: the
        // page reaches the model untyped (`abo_ctx.model`).
        // qmllint disable
        DevAboSlotSortFilterModel {
            id: abonents_model

            sourceDevAboSlotTreeModel: abo_ctx.treeModel
            filterText: filter_field.text
            excludeDevicesWithoutAbonents: true
            excludedDeviceTypes: abo_ctx.excludedTypes
        }
        // qmllint enable

        Connections {
            target: abo_ctx.model

            function onColumnsFilterChanged() { abo_ctx.columnsFilterChanged() }
            function onChannelSlotsFilterChanged() { columns_menu.channelSlotsFilter = abo_ctx.model.channelSlotsFilter }
        }

        RowLayout {
            id: toolbar
            objectName: "abonentsToolbar"

            clip: true
            spacing: 5
            Layout.fillWidth: true
            // A side narrower than the tools clips them; the tools never
            // widen the page, which would push the tree's right part out
            // of the side where no scrolling reaches it.
            Layout.minimumWidth: 0
            Layout.minimumHeight: page.toolbarMinHeight

            CommonIconButton {
                objectName: "abonentsExpandButton"
                icon.source: page.expandedAll ? Icons.collapseAll : Icons.expandAll
                ToolTip.text: page.expandedAll ? qsTr("Collapse rows") : qsTr("Expand rows")
                onClicked: page.collapseExpandAll()
            }
            CommonOrvTextField {
                id: filter_field
                objectName: "abonentsFilterField"

                placeholderText: qsTr("Filter")
                selectByMouse: true
                Layout.alignment: Qt.AlignLeft
                Layout.preferredWidth: 175
                bgColor: filter_field.text === "" ? filter_field.palette.base
                                                  : abo_ctx.model.count > 0 ? Style.filterFoundColor
                                                                             : Style.filterNotFoundColor
                background: Rectangle {
                    radius: 2
                    color: filter_field.bgColor
                    border.color: filter_field.activeFocus && page.withinFocus ? filter_field.palette.highlight
                                                                               : filter_field.palette.mid
                }

                Keys.onReturnPressed: {
                    if (page.withinFocus)
                        page.focusNextField()
                }
                Keys.onEnterPressed: {
                    if (page.withinFocus)
                        page.focusNextField()
                }

                CommonContextMenuMouseArea {}
            }
            FilterComboBox {
                id: type_filter
                objectName: "abonentsTypeFilter"

                allItems: abo_ctx.typeItems
                displayText: qsTr("Type")
                foundSome: abo_ctx.model.count > 0
                Layout.preferredWidth: 100
                onSelectedValuesChanged: abo_ctx.typesChosen()
            }
            FilterComboBox {
                id: state_filter
                objectName: "abonentsStateFilter"

                allItems: abo_ctx.stateItems
                displayText: qsTr("State")
                foundSome: abo_ctx.model.count > 0
                Layout.preferredWidth: 100
                onSelectedValuesChanged: abo_ctx.statesChosen()
            }
            CustomFilterControl {
                id: custom_filter
                objectName: "abonentsCustomFilter"

                readonly property var descriptions: abo_ctx.dataManager.devAboFilterCustomAttributesDescriptions

                sourceModel: abonents_model
                filterModel: custom_filter.descriptions
                clip: true
                visible: Array.from(custom_filter.descriptions ?? []).length > 0
                Layout.minimumWidth: 0
                Layout.fillWidth: custom_filter.visible
            }
            CommonIconButton {
                objectName: "abonentsClearFilterButton"
                icon.source: Icons.clearFilter
                ToolTip.text: qsTr("Clear filter")
                onClicked: {
                    page.clearFilterRequested()
                    custom_filter.resetFilter()
                }
            }
            CommonSearchRow {
                id: search_row
                objectName: "abonentsSearchRow"
                onShowSearchFieldChanged: {
                    if (!search_row.showSearchField)
                        page.searchRowHidden()
                }
            }
            Item {
                Layout.fillWidth: true
            }
            CommonIconButton {
                id: settings_button
                objectName: "abonentsSettingsButton"
                icon.source: Icons.settingsButton
                ToolTip.text: qsTr("Settings menu")
                onClicked: abo_ctx.openColumnsMenu(settings_button, 0, settings_button.height, true, -1)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Behind the tree, one pixel beyond it: the focus border.
            Rectangle {
                anchors.fill: parent
                color: page.palette.base
                border.color: abonents_view.treeView.activeFocus && page.withinFocus ? page.palette.highlight
                                                                                     : page.palette.mid
            }

            IntercomTreeView {
                id: abonents_view
                objectName: "abonentsView"

                anchors.fill: parent
                anchors.margins: 1
                focus: true
                model: abonents_model
                globalDragParent: abo_ctx.window.globalDragParentItem
                globalDraggedObjects: abo_ctx.window.globalDraggedObjects
                withinFocus: page.withinFocus
                canCreateIcomConnectionWithSelected: page.canCreateIcomConnection
                canCreateIcomConnectionWithAboName: page.canCreateIcomConnectionWithAboName
                currentAreaType: ConnectionsSideArea.AreaType.Abonents
                oppositeAreaType: page.oppositeAreaType
                searchText: search_row.searchText
                searchContains: search_row.searchContains
                searchIgnoreCase: search_row.searchIgnoreCase
                tableHeader.sortDisabledRoles: Array.from(abo_ctx.treeModel.allColumns ?? [])
                    .filter(column => !column.sortingEnabled).map(column => column.role)

                onDraggedObjectsChanged: abo_ctx.window.globalDraggedObjects = abonents_view.draggedObjects
                onPropertiesRequested: page.propertiesRequested()
                onFollowIcomAbonent: obj => page.followRequested(obj)
                onCreateIcomConnection: page.connectRequested()
                onDisconnectObjects: objects => page.disconnectRequested(objects)
                onHeaderRightClicked: (header_point, column) =>
                    abo_ctx.openColumnsMenu(abonents_view, header_point.x, header_point.y, false, column)
            }
        }

        TreeColumnsMenu {
            id: columns_menu
            objectName: "abonentsColumnsMenu"

            columnsDialog: columns_popup
            xlsxSaveDialog: xlsx_dialog
            onTriggered: {
                if (abo_ctx.model.channelSlotsFilter !== columns_menu.channelSlotsFilter)
                    abo_ctx.model.channelSlotsFilter = columns_menu.channelSlotsFilter
            }
            onHideColumnRequired: column => abo_ctx.hideColumn(column)
        }

        ItemSelectPopup {
            id: columns_popup
            objectName: "abonentsColumnsPopup"

            allItems: abo_ctx.columnItems
            textRole: "name"
            valueRole: "role"
            alwaysSelectedValues: abo_ctx.window.nonDisabledColumns
            onSelectedValuesChanged: abo_ctx.columnsChosen()
        }

        CommonXlsxFileDialog {
            id: xlsx_dialog
            objectName: "abonentsXlsxDialog"

            onAccepted: abo_ctx.model.exportToXlsx(String(xlsx_dialog.selectedFile), xlsx_dialog.entryType)
        }
    }
}
