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
// The tab indexes are what the settings store ("currentTabIndex"); the
// Proxy page keeps its place but is never offered.
//
// Its pieces in this folder: the page stack with the loaders
// (ConnectionsSidePages), the tab bar (ConnectionsSideTabBar), the table
// layouts kept in the settings (ConnectionsSideTableSettings), the private
// helper (ConnectionsSideHelper) and the unsaved-edits question
// (ConnectionsSideUnsavedDialog).
//
// Reads of the main window its general settings and its shortcut signals.
import QtQuick
import QtQuick.Layouts
import admin.gui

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
    property alias objectSelection: ctx.publishedSelection
    readonly property int currentAreaType: ctx.currentAreaType
    required property int oppositeAreaType
    // Ctrl held in the current page's table, published after the current event.
    property alias withCtrlModifier: ctx.publishedCtrl
    readonly property var objectSelectionForCheckConnect:
        root.currentAreaType === ConnectionsSideArea.AreaType.Selector
        ? (page_stack.selectorLoader.item?.objectSelectionForCheckConnect ?? null)
        : root.currentAreaType === ConnectionsSideArea.AreaType.DynamicPartners ? null : root.objectSelection
    readonly property var oppositeConnectRequestHandler:
        root.currentAreaType === ConnectionsSideArea.AreaType.DynamicPartners
        ? (page_stack.dynamicPartnersLoader.item?.oppositeConnectRequestHandler ?? null) : null

    readonly property var abonentsView: page_stack.abonentsLoader.item?.abonentsAreaView ?? null
    readonly property var abonentsModel: page_stack.abonentsLoader.item?.abonentsAreaModel ?? null
    readonly property var groupsView: page_stack.groupsLoader.item?.groupsAreaView ?? null
    readonly property var groupsModel: page_stack.groupsLoader.item?.groupsAreaModel ?? null
    readonly property var autogroupsView: page_stack.autogroupsLoader.item?.groupsAreaView ?? null
    readonly property var autogroupsModel: page_stack.autogroupsLoader.item?.groupsAreaModel ?? null
    readonly property var proxyGroupsView: page_stack.proxyGroupsLoader.item?.groupsAreaView ?? null
    readonly property var proxyGroupsModel: page_stack.proxyGroupsLoader.item?.groupsAreaModel ?? null
    readonly property var dynamicPartnersView: page_stack.dynamicPartnersLoader.item?.dynamicPartnersAreaView ?? null
    readonly property var dynamicPartnersModel: page_stack.dynamicPartnersLoader.item?.dynamicPartnersAreaModel ?? null
    readonly property var selectorDevicesView: page_stack.selectorDevicesLoader.item?.selectorDevicesView ?? null
    readonly property var selectorDevicesModel: page_stack.selectorDevicesLoader.item?.selectorDevicesModel ?? null

    property real leftMargin: 0
    property real rightMargin: 0
    required property real toolbarMinHeight
    readonly property real maxToolbarImplicitHeight: Math.max(
        page_stack.abonentsLoader.item?.toolbarImplicitHeight ?? 0,
        page_stack.groupsLoader.item?.toolbarImplicitHeight ?? 0,
        page_stack.autogroupsLoader.item?.toolbarImplicitHeight ?? 0,
        page_stack.proxyGroupsLoader.item?.toolbarImplicitHeight ?? 0)
    required property var oppositeSelectedObjects
    readonly property bool abonentsTabSelected: page_stack.currentItem === page_stack.abonentsLoader
    readonly property bool groupsTabSelected: page_stack.currentItem === page_stack.groupsLoader
    readonly property bool hasUnsavedChanges: page_stack.propertiesLoader.item?.modifiedByUser ?? false
    // The side's settings (ConnectionsSideAreaSettings).
    required property var settings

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
        ctx.unsavedDialog().askAndThen(then_cb)
    }

    function selectAbonentsTab() { tab_bar.checkSetCurrentIndex(ctx.abonentsTab) }
    function selectGroupsTab() { tab_bar.checkSetCurrentIndex(ctx.groupsTab) }
    function selectAutogroupsTab() { tab_bar.checkSetCurrentIndex(ctx.autogroupsTab) }
    function selectPropertiesTab() { tab_bar.checkSetCurrentIndex(ctx.propertiesTab) }

    // The next offered page after the current one, the first after the last.
    function selectNextTab() {
        const count = ctx.loaders().length
        for (let step = 1; step <= count; ++step) {
            const index = (tab_bar.currentIndex + step + count) % count
            if (tab_bar.offers(index)) {
                tab_bar.checkSetCurrentIndex(index)
                return
            }
        }
    }

    function clearAbonentsFilter() { ctx.callPage(page_stack.abonentsLoader, "clearFilter") }
    function clearGroupsFilter() { ctx.callPage(page_stack.groupsLoader, "clearFilter") }
    function clearAutogroupsFilter() { ctx.callPage(page_stack.autogroupsLoader, "clearFilter") }
    function clearSelectorDevicesFilter() { ctx.callPage(page_stack.selectorDevicesLoader, "clearFilter") }

    function forceFocusOnCurrentTable() {
        const view = ctx.currentTreeView()
        if (view)
            view.forceActiveFocus()
    }
    function toggleSearchBar() { ctx.callTreePage("openHideSearchRow") }

    Component.onCompleted: {
        table_settings.initialize(ctx.loaders())
        ctx.chooseStoredTab()
        ctx.completed = true
        ctx.publishSelection()
    }
    Component.onDestruction: {
        for (const loader of ctx.loaders())
            table_settings.storeTableSettings(loader)
        root.settings.currentTabIndex = tab_bar.currentIndex
    }

    onActiveFocusChanged: {
        if (root.activeFocus)
            ctx.later(root.forceFocusOnCurrentTable)
    }

    // The Properties page edits what the other side selects: its edits are
    // resolved before the new selection reaches it.
    onOppositeSelectedObjectsChanged: root.resolveUnsavedChangesAndThen(() => ctx.later(ctx.followOppositeSelection))

    ConnectionsSideHelper {
        id: ctx

        pages: page_stack
        bar: tab_bar
        tableSettings: table_settings
        settings: root.settings
        dialogParent: root
        oppositeSelectedObjects: root.oppositeSelectedObjects
    }

    ConnectionsSideTableSettings {
        id: table_settings

        settings: root.settings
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

        ConnectionsSideTabBar {
            id: tab_bar
            objectName: "connSideTabBar"
            pages: page_stack
            highlighted: root.withinFocus
            clip: true
            z: 1
            Layout.fillWidth: true
            // The tabs touch the frame below.
            Layout.bottomMargin: -column.spacing
        }

        HighlightedFrame {
            objectName: "connSideFrame"
            highlighted: root.withinFocus
            Layout.fillWidth: true
            Layout.fillHeight: true

            ConnectionsSidePages {
                id: page_stack
                objectName: "connSidePageStack"
                anchors.fill: parent
                settings: root.settings
                sideCurrent: root.isCurrent
                withinFocus: root.withinFocus
                toolbarMinHeight: root.toolbarMinHeight
                canCreateIcomConnection: root.canCreateIcomConnection
                canCreateIcomConnectionWithAboName: root.canCreateIcomConnectionWithAboName
                oppositeAreaType: root.oppositeAreaType
                oppositeSelectedObjects: root.oppositeSelectedObjects
                unsavedChangesResolver: then_cb => root.resolveUnsavedChangesAndThen(then_cb)

                onPropertiesRequested: root.propertiesRequested()
                onFollowRequested: obj => root.followRequested(obj)
                onConnectRequested: root.connectRequested()
                onDisconnectRequested: objects => root.disconnectRequested(objects)
                onAbonentsClearFilterRequested: root.clearAbonentsFilter()
                onSelectorDevicesClearFilterRequested: root.clearSelectorDevicesFilter()
                onCreateGroupRequested: is_selector => root.createGroupRequested(is_selector)
                onDeleteGroupRequested: group_obj => ctx.window.deleteGroupsWithConfirm([group_obj])
                onSearchRowHidden: root.forceFocusOnCurrentTable()
                onPageLoaded: loader => table_settings.pageLoaded(loader)
                onPageAvailabilityChanged: loader => ctx.availabilityChanged(loader)
            }
        }
    }
}
