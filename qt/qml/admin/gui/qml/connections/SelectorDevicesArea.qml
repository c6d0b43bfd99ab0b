// The Selector devices page of a Connections side: the tree of the devices,
// abonents and slots seen as selector devices, with a filter field and no
// tools of its own. Its Clear filter button has the side clear the filter.
// The side makes it in its page loaders and stores its table layout.
//
// Reads the root-context names `_icom_data_manager`,
// `_dev_abo_slot_tree_model` and `_icom_conns_tree_model` (whose columns
// the column popup offers where the server makes them available).
import QtQuick
import admin.gui

ConnectionsTreePage {
    id: selector_devices_page

    readonly property var selectorDevicesView: selector_devices_page.treeView
    property alias selectorDevicesModel: selector_devices_model

    // The Clear filter button: the side clears the page's filter.
    signal clearFilterRequested()

    type: ConnectionsSideArea.AreaType.SelectorDevices
    namePrefix: "selectorDevices"
    treeModel: selector_devices_model
    columnItems: {
        const available = Array.from(selector_devices_ctx.dataManager.selectorDevicesAvailableColumns ?? [])
        return Array.from(selector_devices_ctx.connectionsTree.allColumns ?? [])
            .filter(column => available.includes(column.role)).map(column => ({ name: column.name, role: column.role }))
    }
    sortDisabledRoles: Array.from(selector_devices_ctx.deviceTree.allColumns ?? [])
        .filter(column => !column.sortingEnabled).map(column => column.role)

    onClearFilterClicked: selector_devices_page.clearFilterRequested()

    QtObject {
        id: selector_devices_ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        readonly property var deviceTree: _dev_abo_slot_tree_model
        readonly property var connectionsTree: _icom_conns_tree_model
        // qmllint enable unqualified
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    DevAboSlotSortFilterModel {
        id: selector_devices_model

        sourceDevAboSlotTreeModel: selector_devices_ctx.deviceTree
        selectorDeviceView: true
        filterText: selector_devices_page.filterText
    }
    // qmllint enable
}
