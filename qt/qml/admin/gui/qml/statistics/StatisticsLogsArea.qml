// The Actions page of the logging area: the intercom event log the chosen
// event-log query service answers ("/logs"), one row per changed device,
// abonent or connection variable, narrowed by the filters (each one request
// header), shown in the logging table with the last outcome under it.
// Request and Export are the frame's buttons.
//
// Two filters are built from several controls: "SlotPattern" joins the
// chosen free-channel slot types and the button slots of the slot field
// into one JSON array, rebuilt whenever either changes and again just
// before every request; "VariableTypes" is the JSON array of the chosen
// variables' wire names, in the order they were chosen.
//
// The table section: the sort model over `_logs_model` shows the columns
// the chooser holds (the event time always); the column menu opens from the
// settings button and from the header; column order, manual widths and the
// chosen columns are kept in the settings category "Logs"
// (LogTableLayout), the defaults written on the first start.
//
// One file past 400 lines: the filters' controls and the clearing, the
// slot pattern and the request bar read one another's ids and the page's
// `filters`, which a split into files would break; the column
// layout, which needs none of that, is a file of its own.
//
// Reads the root-context name `_logs_model`, and the frame's service
// chooser `url_combobox` of the tab area that creates the page. The page
// hands the frame's request buttons and text filters its `filters`,
// `filterNames`, `loadedCount` and that chooser.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Qt.labs.settings
import admin.gui
import orvanel_common.gui as OrvCommonUi

FocusScope {
    id: root

    // The active filters: {key: a request header, value: its value}, at most
    // one per key, in the order they were last set.
    property var filters: []
    readonly property var filterNames: ["AbonentTitlePattern", "DeviceIdPattern", "ConnectionIdPattern",
        "ConnectionTitlePattern", "SlotPattern", "VariableTypes", "IntervalStart", "IntervalEnd",
        "DoRequestInternalEvents"]
    readonly property int loadedCount: ctx.model.loadedCount
    property string resultMsg: ""
    property alias model: sort_model
    readonly property var defaultColumnRoles: [Enums.LogsModelRole.EventTimestamp, Enums.LogsModelRole.EventAbonent,
        Enums.LogsModelRole.ConnectionInfo, Enums.LogsModelRole.ConnectButton, Enums.LogsModelRole.VariableType,
        Enums.LogsModelRole.VariableValue, Enums.LogsModelRole.EventAuthor, Enums.LogsModelRole.PartnerName]

    signal clearFilters()

    // Rebuilds the "SlotPattern" entry from the slot types and the slots
    // chosen; the request buttons call it before they set the headers.
    function updateSlotFilterPattern() {
        const types = Array.from(slot_types_filter.selectedValues ?? [])
        const pattern = ctx.slotTypes.filter(entry => types.includes(entry.number))
            .map(entry => ({ "FreeChannelSlotType": entry.role }))
        for (const chosen of Array.from(slot_filter.selectedSlotsFilter ?? []))
            pattern.push({ "Button": { "DeviceType": chosen.device, "Page": chosen.page,
                                       "ButtonNumber": chosen.button } })
        ctx.replaceFilter("SlotPattern", pattern.length > 0 ? JSON.stringify(pattern) : undefined)
    }

    // The frame's list filters over the page's one list: they start from it,
    // hand their new list back to it, and start again from it whenever the
    // page's list is assigned anew (another filter or "Clear filter"). The
    // frame's pieces are inline components of another file, which this Qt's
    // lint does not resolve.
    // qmllint disable
    component ComboFilterPattern: StatisticsCommon.ComboFilterPattern {
        id: combo_filter

        required property var page

        Layout.fillWidth: true
        sourceFilters: combo_filter.page.filters
        onNewFilters: newFilters => combo_filter.page.filters = newFilters
    }
    component DateTimeFilterPattern: StatisticsCommon.DateTimeFilterPattern {
        id: date_filter

        required property var page

        Layout.fillWidth: true
        filters: date_filter.page.filters
        onNewFilters: newFilters => date_filter.page.filters = newFilters
    }
    component CheckFilterPattern: StatisticsCommon.CheckFilterPattern {
        id: check_filter

        required property var page

        filters: check_filter.page.filters
        onNewFilters: newFilters => check_filter.page.filters = newFilters
    }
    // qmllint enable
    onClearFilters: {
        root.filters = []
        interval_end_filter.text = ""
        interval_start_filter.text = ""
        variable_types_filter.selectedValues = []
        slot_filter.clear()
        slot_types_filter.selectedValues = []
        connection_title_filter.currentIndex = 0
        connection_id_filter.text = ""
        device_id_filter.text = ""
        abonent_title_filter.currentIndex = 0
        internal_events_filter.checked = false
    }

    Component.onCompleted: {
        // The function itself, for the request buttons to call: assigned
        // as a value rather than bound.
        // qmllint disable
        request_buttons.updateFilterPatternCallback = root.updateSlotFilterPattern
        // qmllint enable
        layout.restore()
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var model: _logs_model
        readonly property var serviceChooser: url_combobox
        // qmllint enable unqualified

        readonly property var fixedRoles: [Enums.LogsModelRole.EventTimestamp]
        readonly property var defaultWidths: {
            const widths = {}
            widths[Enums.LogsModelRole.EventTimestamp] = 160
            widths[Enums.LogsModelRole.EventAbonent] = 150
            widths[Enums.LogsModelRole.ConnectionInfo] = 220
            widths[Enums.LogsModelRole.ConnectButton] = 200
            widths[Enums.LogsModelRole.VariableType] = 200
            widths[Enums.LogsModelRole.VariableValue] = 300
            widths[Enums.LogsModelRole.EventAuthor] = 110
            widths[Enums.LogsModelRole.PartnerName] = 150
            return widths
        }
        // The chooser's entries: the model's columns it lets the views offer
        // (never the event id).
        readonly property var columnItems: {
            const available = Array.from(ctx.model.availableColumns ?? [])
            return Array.from(ctx.model.allColumns ?? []).filter(column => available.includes(column.role))
                .map(column => ({ name: column.name, role: column.role }))
        }
        readonly property string serviceUrl: {
            const chooser = ctx.serviceChooser
            if (!chooser || chooser.currentIndex < 0)
                return ""
            const url = chooser.valueAt(chooser.currentIndex)
            return url === undefined || url === null ? "" : String(url)
        }
        // The permanent and the temporary slot types, {string, number, role}.
        // qmllint disable
        readonly property var slotTypes: Array.from(OrvCommonUi.EnumTranslator.getFreeChannelSlotTypesExcept(
            [OrvCommonUi.Enums.EFreeChannelSlotType.Invisible], Qt.uiLanguage))
        readonly property var variableTypes: Array.from(OrvCommonUi.EnumTranslator.getAllCombinedVariableType(Qt.uiLanguage))
        // qmllint enable
        // What the two multi-choice boxes show: the chosen entries' texts in
        // the order they were chosen, "All" for no choice.
        readonly property string slotTypesText: ctx.chosenText(ctx.slotTypes, "number",
                                                               slot_types_filter.selectedValues)
        readonly property string variableTypesText: ctx.chosenText(ctx.variableTypes, "role",
                                                                   variable_types_filter.selectedValues)

        // `filters` without the entry of `key`, and with {key, value} last
        // unless `value` is undefined.
        function replaceFilter(key: string, value: var) {
            const kept = Array.from(root.filters ?? []).filter(entry => entry.key !== key)
            if (value !== undefined)
                kept.push({ key: key, value: value })
            root.filters = kept
        }
        // An entry whose wire name is empty stands for every value.
        function chosenText(entries: var, valueRole: string, chosen: var): string {
            const texts = Array.from(chosen ?? []).map(value => {
                const entry = entries.find(item => item[valueRole] === value)
                if (!entry)
                    return ""
                return entry.role === "" ? qsTr("All") : entry.string
            }).filter(text => text !== "")
            return texts.length > 0 ? texts.join("; ") : qsTr("All")
        }
        function variableTypesChosen() {
            const chosen = Array.from(variable_types_filter.selectedValues ?? [])
            ctx.replaceFilter("VariableTypes", chosen.length > 0 ? JSON.stringify(chosen) : undefined)
        }

        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        function relayout() { logs_table.forceLayout() }
        function selectFirstRow() { logs_table.selectFirstRow() }
    }

    LogTableLayout {
        id: layout

        settings: logs_settings
        sortModel: sort_model
        table: logs_table
        columnsPopup: columns_popup
        columnsMenu: columns_menu
        defaultRoles: root.defaultColumnRoles
        columnItems: ctx.columnItems
    }

    Connections {
        target: ctx.model

        function onLayoutChanged() { ctx.later(ctx.relayout) }
        function onColumnsMoved() { ctx.later(ctx.relayout) }
        function onModelReset() { ctx.later(ctx.selectFirstRow) }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    LogsSortModel {
        id: sort_model

        sourceLogsModel: ctx.model
        columnsFilter: root.defaultColumnRoles

        onModelReset: logs_table.updateColumnWidthsLater()
        onColumnsFilterChanged: {
            logs_table.updateColumnWidthsLater()
            layout.columnsFilterChanged()
        }
        onColumnsOrderChanged: layout.columnsOrderChanged()
    }
    // qmllint enable

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        // qmllint disable
        StatisticsCommon.RequestButtons {
            id: request_buttons
            filters: root.filters
            filterNames: root.filterNames
            loadedCount: root.loadedCount
            serviceChooser: ctx.serviceChooser
            objectName: "logsRequestButtons"
            columnsMenuName: "logsSettingsButton"
            Layout.fillWidth: true
            url: ctx.serviceUrl === "" ? "" : ctx.serviceUrl + "/logs"
            model: ctx.model
            filtersValid: interval_start_filter.validDateTime && interval_end_filter.validDateTime

            onResultMsgChanged: root.resultMsg = request_buttons.resultMsg
            onColumnsMenuRequested: button => layout.openColumnsMenu(button, 0, button.height, -1)
        }
        // qmllint enable

        GroupBox {
            objectName: "logsFilters"
            Layout.fillWidth: true
            title: qsTr("Filters")

            // The filters are the frame's pieces (see above).
            // qmllint disable
            RowLayout {
                anchors.fill: parent

                GridLayout {
                    id: filters_grid

                    Layout.maximumWidth: filters_grid.implicitWidth
                    flow: GridLayout.TopToBottom
                    rows: 2

                    Label { text: qsTr("Abonent Title") }
                    ComboFilterPattern {
                        id: abonent_title_filter
                        objectName: "abonentTitleFilter"
                        page: root
                        filterName: "AbonentTitlePattern"
                        editable: true
                        model: ctx.model.abonentsTitles
                    }

                    Label { text: qsTr("Device Id") }
                    StatisticsCommon.TextFilterPattern {
                        id: device_id_filter
                        objectName: "deviceIdFilter"
                        Layout.fillWidth: true
                        filterName: "DeviceIdPattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }

                    Label { text: qsTr("Connection Id") }
                    StatisticsCommon.TextFilterPattern {
                        id: connection_id_filter
                        objectName: "connectionIdFilter"
                        Layout.fillWidth: true
                        filterName: "ConnectionIdPattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }

                    Label { text: qsTr("Connection Title") }
                    ComboFilterPattern {
                        id: connection_title_filter
                        objectName: "connectionTitleFilter"
                        page: root
                        filterName: "ConnectionTitlePattern"
                        editable: true
                        model: ctx.model.connectionsTitles
                    }

                    Label { text: qsTr("Slot types") }
                    FilterComboBox {
                        id: slot_types_filter
                        objectName: "slotTypesFilter"
                        Layout.fillWidth: true
                        allItems: ctx.slotTypes
                        textRole: "string"
                        valueRole: "number"
                        foundSome: true
                        displayText: ctx.slotTypesText
                        // An emptied choice is rebuilt too: "Clear filter"
                        // empties the types last, after the slots.
                        onSelectedValuesChanged: root.updateSlotFilterPattern()
                    }

                    Label { text: qsTr("Slots") }
                    StatisticsCommon.SlotFilterTextField {
                        id: slot_filter
                        objectName: "slotFilter"
                        slotsPerPage: ctx.model.slotsPerPage
                        onSelectedSlotsFilterChanged: root.updateSlotFilterPattern()
                    }

                    Label { text: qsTr("Variable Types") }
                    FilterComboBox {
                        id: variable_types_filter
                        objectName: "variableTypesFilter"
                        Layout.fillWidth: true
                        allItems: ctx.variableTypes
                        textRole: "string"
                        valueRole: "role"
                        maximumPopupWidth: 350
                        foundSome: root.loadedCount > 0
                        displayText: ctx.variableTypesText
                        onSelectedValuesChanged: ctx.variableTypesChosen()
                    }

                    Label { text: qsTr("Interval Start ") }
                    DateTimeFilterPattern {
                        id: interval_start_filter
                        objectName: "intervalStartFilter"
                        page: root
                        filterName: "IntervalStart"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }

                    Label { text: qsTr("Interval End ") }
                    DateTimeFilterPattern {
                        id: interval_end_filter
                        objectName: "intervalEndFilter"
                        page: root
                        filterName: "IntervalEnd"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }

                    Item { implicitWidth: 1; implicitHeight: 1 }
                    CheckFilterPattern {
                        id: internal_events_filter
                        objectName: "internalEventsFilter"
                        page: root
                        filterName: "DoRequestInternalEvents"
                        text: qsTr("Fetch internal event")
                        spacing: 1
                        leftPadding: 1
                    }

                    Item { implicitWidth: 1; implicitHeight: 1 }
                    CommonIconButton {
                        objectName: "clearFilterButton"
                        icon.source: Icons.clearFilter
                        ToolTip.text: qsTr("Clear filter")
                        onPressed: root.clearFilters()
                    }
                }

                Item { Layout.fillWidth: true }
            }
            // qmllint enable
        }

        StatisticsTable {
            id: logs_table
            objectName: "logsTable"

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: sort_model
            loadedCount: root.loadedCount
            defaultColumnWidths: ctx.defaultWidths
            // Nothing loaded yet: the default columns keep their widths.
            headerResizeDisabledRoles: root.loadedCount > 0 ? [] : root.defaultColumnRoles

            onHeaderRightClicked: (header_point, column) =>
                layout.openColumnsMenu(logs_table.tableHeader, header_point.x, header_point.y, column)
            onHeaderManualColumnWidthsChanged: layout.manualWidthsChanged()
        }

        GroupBox {
            objectName: "logsResult"
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                spacing: 60

                Label {
                    id: result_label
                    objectName: "resultLabel"

                    Layout.fillWidth: true
                    Layout.minimumWidth: 100
                    leftPadding: 4
                    rightPadding: 4
                    elide: Text.ElideRight
                    text: root.resultMsg
                    background: Rectangle {
                        implicitWidth: 150
                        color: result_label.palette.button
                        border.color: result_label.palette.button
                    }
                }
            }
        }
    }

    ItemSelectPopup {
        id: columns_popup
        objectName: "logsColumnsPopup"

        allItems: ctx.columnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: ctx.fixedRoles

        onSelectedValuesChanged: layout.columnsChosen()
    }

    StatColumnsMenu {
        id: columns_menu
        objectName: "logsColumnsMenu"

        columnsDialog: columns_popup
        nonDisabledColumns: ctx.fixedRoles

        onHideColumnRequired: column => layout.hideColumn(column)
    }

    Settings {
        id: logs_settings

        category: "Logs"
        property bool initialized: false
        property string manualColumnWidths: ""
        property string storedColumnsOrder: ""
        property var storedColumnRoles: []
    }
}
