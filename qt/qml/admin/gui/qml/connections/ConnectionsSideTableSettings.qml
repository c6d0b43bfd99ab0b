// How a Connections side keeps its pages' table layouts in its settings: on
// a page's first making the stored layout (shown columns, order, manual
// widths, the expanded flag, the filter text, the Abonents page's channel
// slots) is applied, and when the side goes it is stored again. A first
// start writes the defaults before anything is applied.
//
// Reads of the main window the role-name conversions and the default
// column sets.
import QtQuick
import admin.gui

QtObject {
    id: root

    // The side's settings (ConnectionsSideAreaSettings).
    required property var settings

    // qmllint disable unqualified
    readonly property var window: appWindow
    // qmllint enable unqualified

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

    // On the first start: the defaults, then every made page's layout from
    // them.
    function initialize(loaders: var) {
        if (root.settings.initialized)
            return
        root.settings.resetDefaults()
        root.settings.initialized = true
        for (const loader of loaders)
            root.applyTableSettings(loader)
    }

    // A page just made takes the stored layout once the settings exist.
    function pageLoaded(loader: ConnectionsSideLoader) {
        if (root.settings.initialized)
            root.applyTableSettings(loader)
    }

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

    // Stored role names to roles; none given, the page's default set,
    // else with the title column, which every table shows.
    function shownColumns(names: var, defaults: var): var {
        const roles = root.window.stringListToColumnRolesList(names)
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
        return root.noStoredWidths(stored) ? ({}) : root.window.stringMapToColumnRolesMap(stored)
    }

    function applyTableSettings(loader: ConnectionsSideLoader) {
        const page = loader.item
        if (!page)
            return
        const settings = root.settings
        if (loader.areaType === ConnectionsSideArea.AreaType.Selector) {
            const order = root.window.stringListToColumnRolesList(settings.storedSelectorColumnsOrder)
            page.model.columnsOrder = order.length > 0 ? order : page.getDefaultColumnsOrder()
            page.tableView.tableHeader.manualColumnWidths =
                root.noStoredWidths(settings.storedSelectorManualColumnWidths)
                ? page.getDefaultColumnWidths() : root.storedWidths(settings.storedSelectorManualColumnWidths)
            return
        }
        const keys = root.treeKeys[loader.areaType]
        if (!keys)
            return
        const view = page[keys.view]
        const model = page[keys.model]
        if (!view || !model)
            return
        const expanded = !!settings[keys.expanded]
        page.expandedAll = expanded
        model.columnsFilter = root.shownColumns(settings[keys.columns],
                                                root.window.defaultConnectionsSideSettings[keys.defaults])
        model.columnsOrder = root.window.stringListToColumnRolesList(settings[keys.order])
        view.tableHeader.manualColumnWidths = root.storedWidths(settings[keys.widths])
        // Collapsing walks every row of the proxy, which then keeps the
        // children of every device mapped and filters them all again at
        // each change of the filter text: a tree with no expanded row
        // has nothing to collapse.
        root.later(() => {
            if (expanded)
                view.expandAll()
            else if (root.anyRowExpanded(view.treeView))
                view.collapseAll()
        })
        if (loader.areaType === ConnectionsSideArea.AreaType.Abonents)
            model.channelSlotsFilter = settings.channelSlotsFilter
        page.filterText = settings[keys.filter]
    }

    function storeTableSettings(loader: ConnectionsSideLoader) {
        const page = loader.item
        if (!page)
            return
        const settings = root.settings
        const window = root.window
        if (loader.areaType === ConnectionsSideArea.AreaType.Selector) {
            settings.storedSelectorColumnsOrder = window.columnRolesListToStringList(page.model.columnsOrder)
            settings.storedSelectorManualColumnWidths =
                window.columnRolesMapToStringMap(page.tableView.tableHeader.manualColumnWidths)
            return
        }
        const keys = root.treeKeys[loader.areaType]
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
