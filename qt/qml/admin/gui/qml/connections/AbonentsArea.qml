// The Abonents page of a Connections side: the tree of devices, their
// abonents and slots with its text, type, state and custom attribute
// filters (a DeviceFilterBar led by the expand button), the column menu and
// the spreadsheet reports. Its connection work goes through the side, which
// makes it in one of its page loaders and stores its table layout; the page
// restores and stores its own type and state filters in the side's
// settings. Its own texts belong to the side's translation context.
//
// Reads the root-context names `_qml_bridge`, `_icom_data_manager` and
// `_dev_abo_slot_tree_model`, and of the main window the drag members,
// `nonDisabledColumns` and its filter shortcut signals.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

ColumnLayout {
    id: page

    property bool withinFocus: false
    readonly property int type: ConnectionsSideArea.AreaType.Abonents
    property alias abonentsAreaView: abonents_view
    property alias abonentsAreaModel: abonents_model
    readonly property real toolbarImplicitHeight: toolbar.implicitHeight
    property real toolbarMinHeight: 30
    // All rows were last expanded (true) or collapsed (false).
    property bool expandedAll: false
    property alias filterText: toolbar.filterText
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
        toolbar.clear()
    }
    function openHideSearchRow() {
        toolbar.searchRow.showSearchField = !toolbar.searchRow.showSearchField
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
            toolbar.field.forceActiveFocus()
        else if (toolbar.field.activeFocus)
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
        readonly property var typeItems: OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept(abo_ctx.excludedTypes, Qt.uiLanguage)
        readonly property var stateItems: OrvCommonUi.EnumConvert.getDeviceConnectionStatesSortedExcept(
            [OrvCommonUi.Enums.DeviceConnectionState.NotConfigured], Qt.uiLanguage)
        // The columns the tree may show: {name, role} of the tree's
        // columns that the server makes available.
        readonly property var columnItems: {
            const available = Array.from(abo_ctx.dataManager.abonentsAvailableColumns)
            return Array.from(abo_ctx.treeModel.allColumns ?? []).filter(column => available.includes(column.role))
                .map(column => ({ name: column.name, role: column.role }))
        }

        function sameSet(a: var, b: var): bool {
            const left = Array.from(a ?? [])
            const right = Array.from(b ?? [])
            return left.length === right.length && left.every(value => right.includes(value))
        }

        function restoreFilters() {
            toolbar.restore(page.sideSettings.typeFilterSelectedValues, page.sideSettings.stateFilterSelectedValues)
        }
        function storeFilters() {
            page.sideSettings.typeFilterSelectedValues = toolbar.storedTypeNames()
            page.sideSettings.stateFilterSelectedValues = toolbar.storedStatesText()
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
                toolbar.field.forceActiveFocus()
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
        filterText: toolbar.filterText
        excludeDevicesWithoutAbonents: true
        excludedDeviceTypes: abo_ctx.excludedTypes
    }
    // qmllint enable

    Connections {
        target: abo_ctx.model

        function onColumnsFilterChanged() { abo_ctx.columnsFilterChanged() }
        function onChannelSlotsFilterChanged() { columns_menu.channelSlotsFilter = abo_ctx.model.channelSlotsFilter }
    }

    DeviceFilterBar {
        id: toolbar
        objectName: "abonentsToolbar"

        model: abo_ctx.model
        bridge: abo_ctx.bridge
        typeItems: abo_ctx.typeItems
        stateItems: abo_ctx.stateItems
        customAttributes: abo_ctx.dataManager.devAboFilterCustomAttributesDescriptions
        namePrefix: "abonents"
        withinFocus: page.withinFocus
        Layout.minimumHeight: page.toolbarMinHeight
        onTypesChosen: chosen => {
            if (abo_ctx.completed && chosen.length > 0)
                abo_ctx.later(abonents_view.selectLastRow)
        }
        onReturnPressed: {
            if (page.withinFocus)
                page.focusNextField()
        }
        onClearClicked: {
            page.clearFilterRequested()
            toolbar.customFilter.resetFilter()
        }
        onSearchRowHidden: page.searchRowHidden()
        onSettingsClicked: button => abo_ctx.openColumnsMenu(button, 0, button.height, true, -1)

        CommonIconButton {
            objectName: "abonentsExpandButton"
            icon.source: page.expandedAll ? Icons.collapseAll : Icons.expandAll
            ToolTip.text: page.expandedAll ? qsTranslate("ConnectionsSideArea", "Collapse rows")
                                           : qsTranslate("ConnectionsSideArea", "Expand rows")
            onClicked: page.collapseExpandAll()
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
            fitColumnsAtFirstShow: true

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
            searchText: toolbar.searchRow.searchText
            searchContains: toolbar.searchRow.searchContains
            searchIgnoreCase: toolbar.searchRow.searchIgnoreCase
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
