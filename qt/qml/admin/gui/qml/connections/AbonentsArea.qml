// The Abonents page of a Connections side: the tree of devices, their
// abonents and slots with its text, type, state and custom attribute
// filters, the column menu and the spreadsheet reports. Its connection work
// goes through the side, which makes it in one of its page loaders and
// stores its table layout; the page restores and stores its own type and
// state filters in the side's settings.
//
// One piece past 400 lines: its tool bar, filters, tree, menus and the
// popup drive each other through their ids (the filter field colours from
// the model's count, the menus open over the header and the tool bar's
// settings button, the popup and the model keep the shown columns equal).
// Its texts belong to the side's translation context.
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

        function restoreFilters() {
            filter_store.restore(abo_ctx.model, type_filter, state_filter, page.sideSettings.typeFilterSelectedValues,
                                 page.sideSettings.stateFilterSelectedValues)
        }
        function storeFilters() {
            page.sideSettings.typeFilterSelectedValues = filter_store.typeNames(abo_ctx.model.includedDeviceTypes)
            page.sideSettings.stateFilterSelectedValues =
                filter_store.statesText(abo_ctx.model.includedDeviceConnectionStates)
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

    DeviceFilterStore {
        id: filter_store
        bridge: abo_ctx.bridge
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
            ToolTip.text: page.expandedAll ? qsTranslate("ConnectionsSideArea", "Collapse rows")
                                           : qsTranslate("ConnectionsSideArea", "Expand rows")
            onClicked: page.collapseExpandAll()
        }
        CommonOrvTextField {
            id: filter_field
            objectName: "abonentsFilterField"

            placeholderText: qsTranslate("ConnectionsSideArea", "Filter")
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
            displayText: qsTranslate("ConnectionsSideArea", "Type")
            foundSome: abo_ctx.model.count > 0
            Layout.preferredWidth: 100
            onSelectedValuesChanged: abo_ctx.typesChosen()
        }
        FilterComboBox {
            id: state_filter
            objectName: "abonentsStateFilter"

            allItems: abo_ctx.stateItems
            displayText: qsTranslate("ConnectionsSideArea", "State")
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
            ToolTip.text: qsTranslate("ConnectionsSideArea", "Clear filter")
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
            ToolTip.text: qsTranslate("ConnectionsSideArea", "Settings menu")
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
