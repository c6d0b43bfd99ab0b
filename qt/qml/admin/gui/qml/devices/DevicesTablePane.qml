// A table pane of the Devices tab: the action row (Devices pane only), the
// filter row (a DeviceFilterBar) and the table of devices over its own sort
// and filter proxy, with the table's column menu and popup, the spreadsheet
// report dialog and the rows' context menus (DevicesTableMenus); its cells
// are DevicesTableCells, and a KeptSelection keeps its selection over a
// reload of the server's data. The tab makes it twice, as the
// Devices and as the Services pane, and keeps its column layout and filter
// text; the pane restores its own Type and State choices from the tab's
// settings at creation. The actions and dialogs it calls are the tab's
// pieces.
//
// Reads the root-context names `_qml_bridge`, `_icom_data_manager` and
// `_dev_abo_slot_tree_model`, and of the main window its column defaults,
// the search rule and its filter shortcut signals, and hands the window to
// the context menus for the trunk navigation.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

ColumnLayout {
    id: pane

    enum PaneType {
        Devices = 0,
        Services = 1
    }

    required property int type
    required property DeviceActions actions
    required property DevicesTabDialogs dialogs
    // The tab's stored settings (`typeFilterSelectedValues`,
    // `stateFilterSelectedValues`), read at creation.
    required property var settings
    // Where the RTP cells place their hover labels.
    required property Item labelParent
    // The tab is the main area's current one: the window's filter
    // shortcuts reach this pane.
    property bool isCurrent: false
    property int rowHeight: 26

    property alias deviceTable: dev_table
    property alias deviceModel: devices_model
    property alias filterText: filter_bar.filterText
    property alias stateFilterSelectedValues: filter_bar.selectedStates
    property alias typeFilterSelectedValues: filter_bar.selectedTypes
    // The object whose context menu is open, as an object and as a device.
    readonly property alias contextMenuObject: device_menus.contextMenuObject
    readonly property alias contextDeviceObj: device_menus.contextMenuObject

    // The model was reset or its rows came or went (the tab shows the
    // Services tab by them).
    signal modelRowsChanged(int type)

    function resolveConnectionStateColor(state: int, deviceEnabled: bool): color {
        return Style.deviceConnectionStateColor(state, deviceEnabled)
    }
    function resolveDiagnosticTestStateColor(value: int): color { return cells.resolveDiagnosticTestStateColor(value) }

    // The device the tab asked to create, once its row is there.
    function checkIndex() {
        const id = pane.actions.switchToCreatedId
        if (id === null || id === undefined || id === "")
            return
        const idx = pane_ctx.model.getDevicePersistentModelIndex(String(id))
        if (!idx.valid)
            return
        dev_table.tableView.clearSelectionAndSetCurrentSelectedIndex(idx)
        pane.actions.switchToCreatedId = null
    }

    function openContextMenu(menu: var, position: point) { device_menus.open(menu, position) }
    function openContextObjectMenu(position: point, object: var, is_selection: bool) {
        device_menus.openFor(position, object, is_selection)
    }
    function onContextMenuClosed() { device_menus.closed() }

    spacing: 0

    Component.onCompleted: {
        // The type choice is the Devices pane's alone (the Services pane
        // hides its box and never writes it): taken here it would hide the
        // service devices behind a filter the user cannot see.
        filter_bar.restore(pane_ctx.devicesPane ? pane.settings.typeFilterSelectedValues : [],
                           pane.settings.stateFilterSelectedValues)
        devices_columns_popup.selectedValues = Array.from(pane_ctx.model.columnsFilter)
        pane_ctx.completed = true
    }

    QtObject {
        id: pane_ctx

        // qmllint disable unqualified
        readonly property var bridge: _qml_bridge
        readonly property var dataManager: _icom_data_manager
        readonly property var treeModel: _dev_abo_slot_tree_model
        readonly property var window: appWindow
        // qmllint enable unqualified

        readonly property var model: devices_model
        readonly property bool devicesPane: pane.type === DevicesTablePane.PaneType.Devices
        property bool completed: false
        // qmllint disable
        readonly property var typeItems: OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept(
            [OrvCommonUi.Enums.DeviceType.None], Qt.uiLanguage)
        // qmllint enable
        readonly property var stateItems: OrvCommonUi.EnumConvert.getDeviceConnectionStatesSortedExcept(
            [OrvCommonUi.Enums.DeviceConnectionState.NotConfigured], Qt.uiLanguage)
        readonly property var columnItems: {
            const available = Array.from(pane_ctx.dataManager.devicesAvailableColumns)
            return Array.from(pane_ctx.treeModel.allColumns ?? []).filter(column => available.includes(column.role))
                .map(column => ({ name: column.name, role: column.role }))
        }

        // The id of the device of a row, "" for none.
        function deviceIdAt(idx: var): string {
            if (!idx || !idx.valid)
                return ""
            const entry = Number(pane_ctx.model.data(idx, Enums.Role.EntryPtr) ?? 0)
            const object = entry !== 0 ? pane_ctx.dataManager.getObject(entry) : null
            return object && object.valid ? String(object.deviceId ?? "") : ""
        }
        function sameSet(a: var, b: var): bool {
            const left = Array.from(a ?? [])
            const right = Array.from(b ?? [])
            return left.length === right.length && left.every(value => right.includes(value))
        }

        function columnsChosen() {
            if (!pane_ctx.completed)
                return
            const chosen = Array.from(devices_columns_popup.selectedValues ?? [])
            const roles = chosen.length > 0 ? chosen : pane_ctx.columnItems.map(column => column.role)
            if (!pane_ctx.sameSet(roles, pane_ctx.model.columnsFilter))
                pane_ctx.model.columnsFilter = roles
        }
        function columnsFilterChanged() {
            if (!pane_ctx.sameSet(devices_columns_popup.selectedValues, pane_ctx.model.columnsFilter))
                devices_columns_popup.selectedValues = Array.from(pane_ctx.model.columnsFilter)
        }
        function hideColumn(role: int) {
            pane_ctx.model.columnsFilter = Array.from(pane_ctx.model.columnsFilter).filter(shown => shown !== role)
        }
        // From a header: "Hide column" for its role, no reports; from the
        // settings button the reverse.
        function openColumnsMenu(parent: Item, x: real, y: real, fromHeader: bool, role: int) {
            column_context_menu.showXlsxSaveDialog = !fromHeader
            column_context_menu.hideColumnMenuItem.column = fromHeader ? role : -1
            column_context_menu.popup(parent, x, y)
        }

        function initColumnWidths() {
            const widths = Object.assign({}, dev_table.getDefaultTextColumnWidths())
            widths[Enums.Role.VuIndicator] = 40
            widths[Enums.Role.DeviceDiagTestState] = 40
            widths[Enums.Role.RtpState] = 45
            for (const role of [Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
                                Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2])
                widths[role] = 20
            dev_table.defaultColumnWidths = widths
            dev_table.updateColumnWidthsLater()
        }

        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        function rowsChanged() {
            pane_ctx.later(() => pane.modelRowsChanged(pane.type))
            pane_ctx.later(pane.checkIndex)
        }
    }

    Connections {
        target: pane_ctx.window
        ignoreUnknownSignals: true

        function onSetFocusToFilterTextFieldShortcut() {
            if (pane.isCurrent)
                filter_bar.field.forceActiveFocus()
        }
        function onToggleSearchBarShortcut() {
            if (pane.isCurrent)
                filter_bar.searchRow.showSearchField = !filter_bar.searchRow.showSearchField
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class: the pane
    // reaches the model untyped (`pane_ctx.model`).
    // qmllint disable
    DevAboSlotSortFilterModel {
        id: devices_model

        sourceDevAboSlotTreeModel: pane_ctx.treeModel
        filterText: filter_bar.filterText
        excludeDevicesWithoutAbonents: false
        conditionFilter: pane_ctx.devicesPane ? DevAboSlotSortFilterModel.IncludeOnlyDevices
                                              : DevAboSlotSortFilterModel.IncludeOnlyServices
    }
    // qmllint enable

    Connections {
        target: pane_ctx.model

        function onColumnsFilterChanged() { pane_ctx.columnsFilterChanged() }
        function onModelReset() { pane_ctx.rowsChanged() }
        function onRowsInserted() { pane_ctx.rowsChanged() }
        function onRowsRemoved() { pane_ctx.rowsChanged() }
        function onRowsMoved() { pane_ctx.later(pane.checkIndex) }
        function onLayoutChanged() {
            pane_ctx.later(pane.checkIndex)
            dev_table.forceLayoutLater()
        }
    }

    DeviceActionsRow {
        objectName: "deviceActionsRow"
        visible: pane_ctx.devicesPane
        actions: pane.actions
        dialogs: pane.dialogs
        selection: dev_table.objectSelection
    }

    DeviceFilterBar {
        id: filter_bar
        objectName: "devicesFilterRow"

        model: pane_ctx.model
        bridge: pane_ctx.bridge
        typeItems: pane_ctx.typeItems
        stateItems: pane_ctx.stateItems
        customAttributes: pane_ctx.dataManager.devAboFilterCustomAttributesDescriptions
        namePrefix: "devices"
        showsTypeFilter: pane_ctx.devicesPane
        onClearClicked: {
            filter_bar.clear()
            filter_bar.customFilter.resetFilter()
        }
        onSearchRowHidden: dev_table.forceActiveFocus()
        onSettingsClicked: button => pane_ctx.openColumnsMenu(button, 0, button.height, false, -1)
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        // Behind the table, one pixel beyond it: the focus border.
        Rectangle {
            anchors.fill: parent
            color: pane.palette.base
            border.color: dev_table.tableView.activeFocus && dev_table.activeFocus ? pane.palette.highlight
                                                                                    : pane.palette.dark
        }

        BaseTableArea {
            id: dev_table
            objectName: "devicesTable"

            anchors.fill: parent
            anchors.margins: 1
            focus: true
            model: devices_model
            rowHeight: pane.rowHeight
            tableHeader.resizeDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.DeviceConnectionStateA1,
                Enums.Role.DeviceConnectionStateA2, Enums.Role.DeviceConnectionStateB1,
                Enums.Role.DeviceConnectionStateB2, Enums.Role.DeviceDiagTestState, Enums.Role.RtpState]
            tableHeader.sortDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.RtpState]

            // A reload of the server's data keeps the selected devices
            // (kept_selection).
            selectFirstRowAfterReset: false

            Component.onCompleted: pane_ctx.initColumnWidths()
            onHeaderRightClicked: (point, role) => pane_ctx.openColumnsMenu(dev_table, point.x, point.y, true, role)
            // On a selected row the selection's menu; any other row first
            // becomes the current and only selected one, so that the menu,
            // the side pages and the buttons all speak of the device
            // clicked. The selection marks a row's first column only.
            onDelegateRightClicked: (point, idx) => {
                const entry = Number(pane_ctx.model.data(idx, Enums.Role.EntryPtr) ?? 0)
                if (entry === 0)
                    return
                const row = pane_ctx.model.index(idx.row, 0)
                const onSelection = idx.valid && dev_table.isSelected(row)
                if (!onSelection)
                    dev_table.tableView.clearSelectionAndSetCurrentSelectedIndex(row)
                pane.openContextObjectMenu(point, pane_ctx.dataManager.getObject(entry), onSelection)
                dev_table.forceActiveFocus()
            }

            tableView.delegate: cells
        }
    }

    // A device is kept by its id: a reload makes its rows and objects anew.
    KeptSelection {
        id: kept_selection
        view: dev_table.tableView
        selectionModel: dev_table.tableView.selectionModel
        model: pane_ctx.model
        rowsModel: pane_ctx.treeModel
        keyOf: idx => pane_ctx.deviceIdAt(idx)
        indexOf: id => pane_ctx.model.getDevicePersistentModelIndex(id)
    }

    DevicesTableCells {
        id: cells

        pane: pane
        table: dev_table
        labelParent: pane.labelParent
        rowHeight: pane.rowHeight
        searchRow: filter_bar.searchRow
        window: pane_ctx.window
    }

    TreeColumnsMenu {
        id: column_context_menu
        objectName: "devicesColumnsMenu"

        columnsDialog: devices_columns_popup
        xlsxSaveDialog: xlsx_file_dialog
        onHideColumnRequired: role => pane_ctx.hideColumn(role)
    }
    ItemSelectPopup {
        id: devices_columns_popup
        objectName: "devicesColumnsPopup"

        visible: false
        allItems: pane_ctx.columnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: pane_ctx.window.nonDisabledColumns
        onSelectedValuesChanged: pane_ctx.columnsChosen()
    }
    CommonXlsxFileDialog {
        id: xlsx_file_dialog
        objectName: "devicesXlsxDialog"

        onAccepted: pane_ctx.model.exportToXlsx(String(xlsx_file_dialog.selectedFile), xlsx_file_dialog.entryType)
    }

    DevicesTableMenus {
        id: device_menus
        objectName: "devicesTableMenus"

        actions: pane.actions
        dialogs: pane.dialogs
        table: dev_table
        window: pane_ctx.window
        Layout.maximumHeight: 0
    }
}
