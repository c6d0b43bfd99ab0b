// What the Devices tab keeps of its two tables in the application settings:
// the left tab shown, each table's columns, order, manual widths and filter
// text, and the Devices table's Type and State choices (which its pane
// restores itself). A first start writes the defaults. Restoring keeps only
// the columns the table-column settings allow in device tables; nothing
// left gives the default columns, and the title-or-id column is always
// there.
import QtQuick
import admin.gui

QtObject {
    id: store

    // The main window (its role-name conversions).
    required property var window
    // The bridge (device type names).
    required property var bridge
    // The roles allowed in device tables.
    required property var availableColumns
    required property var defaultColumns

    // The stored values: a settings object writes every property it has.
    readonly property DevicesTabStoredValues values: DevicesTabStoredValues {}

    // The keys of each table.
    readonly property var devicesKeys: ({ columns: "storedDeviceColumnRoles", order: "storedDeviceColumnsOrder",
                                          widths: "storedManualColumnWidths", filter: "devicesFilter" })
    readonly property var servicesKeys: ({ columns: "storedServicesColumnRoles", order: "storedServicesColumnsOrder",
                                           widths: "storedServicesManualColumnWidths", filter: "servicesFilter" })

    // On the first start: the default columns, no order, widths or
    // choices.
    function initialize() {
        if (store.values.initialized)
            return
        const names = store.window.columnRolesListToStringList(store.defaultColumns)
        store.values.storedDeviceColumnRoles = names
        store.values.storedServicesColumnRoles = names
        store.values.storedDeviceColumnsOrder = []
        store.values.storedServicesColumnsOrder = []
        store.values.storedManualColumnWidths = {}
        store.values.storedServicesManualColumnWidths = {}
        store.values.stateFilterSelectedValues = ""
        store.values.typeFilterSelectedValues = []
        store.values.initialized = true
    }

    // The stored names as a list, whichever form the settings file gives
    // back (one name comes back as a bare text).
    function namesOf(stored: var): var {
        if (typeof stored === "string")
            return stored === "" ? [] : [stored]
        return Array.from(stored ?? [])
    }
    function widthsOf(stored: var): var {
        if (stored === undefined || stored === null || typeof stored !== "object" || Array.isArray(stored))
            return {}
        return store.window.stringMapToColumnRolesMap(stored)
    }
    // The shown columns of the stored names.
    function shownColumns(names: var): var {
        const available = Array.from(store.availableColumns ?? [])
        const roles = store.window.stringListToColumnRolesList(store.namesOf(names))
            .filter(role => available.includes(role))
        if (roles.length === 0)
            return Array.from(store.defaultColumns)
        if (!roles.includes(Enums.Role.TreeTitleOrId))
            roles.push(Enums.Role.TreeTitleOrId)
        return roles
    }

    function restore(pane: DevicesTablePane, services: bool) {
        const keys = services ? store.servicesKeys : store.devicesKeys
        const model = pane.deviceModel
        model.columnsFilter = store.shownColumns(store.values[keys.columns])
        model.columnsOrder = store.window.stringListToColumnRolesList(store.namesOf(store.values[keys.order]))
        pane.deviceTable.tableHeader.manualColumnWidths = store.widthsOf(store.values[keys.widths])
        pane.filterText = store.values[keys.filter]
    }

    function save(pane: DevicesTablePane, services: bool) {
        const keys = services ? store.servicesKeys : store.devicesKeys
        const model = pane.deviceModel
        store.values[keys.columns] = store.window.columnRolesListToStringList(Array.from(model.columnsFilter))
        store.values[keys.order] = store.window.columnRolesListToStringList(Array.from(model.columnsOrder))
        store.values[keys.widths] = store.window.columnRolesMapToStringMap(pane.deviceTable.tableHeader.manualColumnWidths)
        store.values[keys.filter] = pane.filterText
        if (services)
            return
        store.values.stateFilterSelectedValues = JSON.stringify(Array.from(pane.stateFilterSelectedValues ?? []))
        store.values.typeFilterSelectedValues = Array.from(pane.typeFilterSelectedValues ?? [])
            .map(type => store.bridge.deviceTypeToStr(type))
    }
}
