// The Statistics page of the logging area: the connection statistics the
// chosen event-log query service answers ("/statistics"), one row per
// intercom connection, narrowed by the filters (each one request header),
// shown in the logging table with the totals and the last outcome under it.
// Request and Export are the frame's buttons.
//
// The table section: the sort model over `_statistics_model` shows the
// columns the chooser holds (the fixed ones, Abonents and Creation
// timestamp, always); the column menu opens from the settings button and
// from the header; column order, manual widths and the chosen columns are
// kept in the settings category "Statistics", the defaults written on the
// first start.
//
// One file past 400 lines: the filters' controls, their clearing and the
// request bar read one another's ids and the page's `filters`, which a
// split into files would break; the column layout and the totals, which
// need none of that, are files of their own.
//
// Reads the root-context name `_statistics_model`, and the frame's service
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
    readonly property var filterNames: ["ConnectionTitlePattern", "AbonentTitlePattern", "DeviceIdPattern",
        "UserCreatedPattern", "UserDeletedPattern", "CommutationType", "StatisticsIntervalStart",
        "StatisticsIntervalEnd"]
    readonly property int loadedCount: ctx.model.totalConnections
    readonly property int totalConnectionsCreated: ctx.model.totalConnectionsCreated
    readonly property int totalConnectionsDeleted: ctx.model.totalConnectionsDeleted
    readonly property string totalActiveTime: ctx.model.totalActiveTime
    property string resultMsg: ""
    property alias model: sort_model
    readonly property var defaultColumnRoles: [Enums.StatisticsModelRole.Abonents,
        Enums.StatisticsModelRole.CommutationType, Enums.StatisticsModelRole.ReplicationMasters,
        Enums.StatisticsModelRole.CreationTimestamp, Enums.StatisticsModelRole.CreationAuthor,
        Enums.StatisticsModelRole.DeletionTimestamp, Enums.StatisticsModelRole.DeletionAuthor,
        Enums.StatisticsModelRole.ExistenceTimeS, Enums.StatisticsModelRole.IntervalExistenceTimeS,
        Enums.StatisticsModelRole.ActiveTimeS, Enums.StatisticsModelRole.IsBlocked]

    signal clearFilters()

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
    // qmllint enable
    // A filter's column: its label, then its control (the cell's children).
    component FilterCell: ColumnLayout {
        property alias title: cell_label.text

        spacing: 5

        Label { id: cell_label }
    }
    onClearFilters: {
        root.filters = []
        commutation_type_box.currentIndex = ctx.allCommutationTypes
        connection_title_filter.text = ""
        abonent_title_filter.currentIndex = 0
        device_id_filter.text = ""
        user_created_filter.currentIndex = 0
        user_deleted_filter.currentIndex = 0
        interval_end_filter.text = ""
        interval_start_filter.text = ""
    }

    Component.onCompleted: layout.restore()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var model: _statistics_model
        readonly property var serviceChooser: url_combobox
        // qmllint enable unqualified

        // The commutation type entry that stands for every type.
        readonly property int allCommutationTypes: 2
        // The commutation type entries hold their texts, built again on a new
        // language: the entry chosen stays, the filters are not set again.
        readonly property string language: Qt.uiLanguage
        property bool fillingCommutationTypes: false
        readonly property var fixedRoles: [Enums.StatisticsModelRole.Abonents,
            Enums.StatisticsModelRole.CreationTimestamp]
        readonly property var defaultWidths: {
            const widths = {}
            widths[Enums.StatisticsModelRole.Abonents] = 100
            widths[Enums.StatisticsModelRole.CommutationType] = 200
            widths[Enums.StatisticsModelRole.ReplicationMasters] = 200
            widths[Enums.StatisticsModelRole.CreationTimestamp] = 100
            widths[Enums.StatisticsModelRole.CreationAuthor] = 200
            widths[Enums.StatisticsModelRole.DeletionTimestamp] = 120
            widths[Enums.StatisticsModelRole.DeletionAuthor] = 100
            widths[Enums.StatisticsModelRole.ExistenceTimeS] = 100
            widths[Enums.StatisticsModelRole.IntervalExistenceTimeS] = 100
            widths[Enums.StatisticsModelRole.ActiveTimeS] = 220
            widths[Enums.StatisticsModelRole.IsBlocked] = 100
            return widths
        }
        // The chooser's entries: the model's columns it lets the views offer.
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

        // `filters` without the entry of `key`, and with {key, value} last
        // unless `value` is undefined.
        function replaceFilter(key: string, value: var) {
            const kept = Array.from(root.filters ?? []).filter(entry => entry.key !== key)
            if (value !== undefined)
                kept.push({ key: key, value: value })
            root.filters = kept
        }
        function fillCommutationTypes() {
            const box = commutation_type_box
            const chosen = box.currentIndex >= 0 ? box.currentValue : ctx.allCommutationTypes
            ctx.fillingCommutationTypes = true
            box.model = Array.from(OrvCommonUi.EnumTranslator.getAllIntercomCommutationType(Qt.uiLanguage))
                .concat([{ "string": qsTr("All"), "number": ctx.allCommutationTypes, "role": "All" }])
            box.currentIndex = box.indexOfValue(chosen)
            ctx.fillingCommutationTypes = false
        }
        function commutationTypeChosen(index: int) {
            const entries = Array.from(commutation_type_box.model ?? [])
            const entry = entries.find(item => item.number === index)
            ctx.replaceFilter("CommutationType", entry && entry.role !== "All" ? entry.role : undefined)
        }

        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        function relayout() { stat_table.forceLayout() }
        function selectFirstRow() { stat_table.selectFirstRow() }
        onLanguageChanged: ctx.fillCommutationTypes()
    }

    Connections {
        target: ctx.model

        function onLayoutChanged() { ctx.later(ctx.relayout) }
        function onColumnsMoved() { ctx.later(ctx.relayout) }
        function onModelReset() { ctx.later(ctx.selectFirstRow) }
        // A load leaves both user filters on "All".
        function onCreationUsersChanged() {
            if (Array.from(ctx.model.creationUsers ?? []).length > 0)
                user_created_filter.currentIndex = 0
        }
        function onDeletionUsersChanged() {
            if (Array.from(ctx.model.deletionUsers ?? []).length > 0)
                user_deleted_filter.currentIndex = 0
        }
    }

    LogTableLayout {
        id: layout

        settings: stat_settings
        sortModel: sort_model
        table: stat_table
        columnsPopup: columns_popup
        columnsMenu: columns_menu
        defaultRoles: root.defaultColumnRoles
        columnItems: ctx.columnItems
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    StatisticsSortModel {
        id: sort_model

        sourceStatisticsModel: ctx.model
        columnsFilter: root.defaultColumnRoles

        onModelReset: stat_table.updateColumnWidthsLater()
        onColumnsFilterChanged: {
            stat_table.updateColumnWidthsLater()
            layout.columnsFilterChanged()
        }
        onColumnsOrderChanged: {
            layout.columnsOrderChanged()
        }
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
            objectName: "statisticsRequestButtons"
            columnsMenuName: "statisticsSettingsButton"
            Layout.fillWidth: true
            url: ctx.serviceUrl === "" ? "" : ctx.serviceUrl + "/statistics"
            model: ctx.model
            filtersValid: interval_start_filter.validDateTime && interval_end_filter.validDateTime

            onResultMsgChanged: root.resultMsg = request_buttons.resultMsg
            onColumnsMenuRequested: button => layout.openColumnsMenu(button, 0, button.height, -1)
        }
        // qmllint enable

        GroupBox {
            objectName: "statisticsFilters"
            Layout.fillWidth: true
            title: qsTr("Filters")

            // The filters are the frame's pieces (see above). Each is a
            // column, its label above its control, as wide as both need; a
            // page too narrow for them all wraps the rest onto further lines.
            // qmllint disable
            Flow {
                width: parent.width
                spacing: 5

                FilterCell {
                    title: qsTr("Commutation Type")
                    ComboBox {
                        id: commutation_type_box
                        objectName: "commutationTypeFilter"

                        Layout.fillWidth: true
                        textRole: "string"
                        valueRole: "number"

                        Component.onCompleted: ctx.fillCommutationTypes()
                        onCurrentIndexChanged: {
                            if (!ctx.fillingCommutationTypes)
                                ctx.commutationTypeChosen(commutation_type_box.currentIndex)
                        }
                    }
                }
                FilterCell {
                    title: qsTr("Connection Title")
                    StatisticsCommon.TextFilterPattern {
                        id: connection_title_filter
                        objectName: "connectionTitleFilter"
                        Layout.fillWidth: true
                        filterName: "ConnectionTitlePattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }
                }
                FilterCell {
                    title: qsTr("Abonent Title")
                    ComboFilterPattern {
                        id: abonent_title_filter
                        objectName: "abonentTitleFilter"
                        page: root
                        filterName: "AbonentTitlePattern"
                        editable: true
                        model: ctx.model.abonentsTitles
                    }
                }
                FilterCell {
                    title: qsTr("DeviceId")
                    StatisticsCommon.TextFilterPattern {
                        id: device_id_filter
                        objectName: "deviceIdFilter"
                        Layout.fillWidth: true
                        filterName: "DeviceIdPattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }
                }
                FilterCell {
                    title: qsTr("User Created")
                    ComboFilterPattern {
                        id: user_created_filter
                        objectName: "userCreatedFilter"
                        page: root
                        filterName: "UserCreatedPattern"
                        model: ctx.model.creationUsers
                    }
                }
                FilterCell {
                    title: qsTr("User Deleted")
                    ComboFilterPattern {
                        id: user_deleted_filter
                        objectName: "userDeletedFilter"
                        page: root
                        filterName: "UserDeletedPattern"
                        model: ctx.model.deletionUsers
                    }
                }
                FilterCell {
                    title: qsTr("Interval Start ")
                    DateTimeFilterPattern {
                        id: interval_start_filter
                        objectName: "intervalStartFilter"
                        page: root
                        filterName: "StatisticsIntervalStart"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }
                }
                FilterCell {
                    title: qsTr("Interval End ")
                    DateTimeFilterPattern {
                        id: interval_end_filter
                        objectName: "intervalEndFilter"
                        page: root
                        filterName: "StatisticsIntervalEnd"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }
                }
                // An empty label keeps the button on its controls' line.
                FilterCell {
                    CommonIconButton {
                        objectName: "clearFilterButton"
                        icon.source: Icons.clearFilter
                        ToolTip.text: qsTr("Clear filter")
                        onClicked: root.clearFilters()
                    }
                }
            }
            // qmllint enable
        }

        StatisticsTable {
            id: stat_table
            objectName: "statisticsTable"

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: sort_model
            loadedCount: root.loadedCount
            defaultColumnWidths: ctx.defaultWidths
            // Nothing loaded yet: the default columns keep their widths.
            headerResizeDisabledRoles: root.loadedCount > 0 ? [] : root.defaultColumnRoles

            onHeaderRightClicked: (header_point, column) =>
                layout.openColumnsMenu(stat_table.tableHeader, header_point.x, header_point.y, column)
            onHeaderManualColumnWidthsChanged: {
                layout.manualWidthsChanged()
            }
        }

        StatisticsAreaTotals {
            objectName: "statisticsTotals"
            Layout.fillWidth: true
            created: root.totalConnectionsCreated
            deleted: root.totalConnectionsDeleted
            activeTime: root.totalActiveTime
            resultMsg: root.resultMsg
        }
    }

    ItemSelectPopup {
        id: columns_popup
        objectName: "statisticsColumnsPopup"

        allItems: ctx.columnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: ctx.fixedRoles

        onSelectedValuesChanged: layout.columnsChosen()
    }

    StatColumnsMenu {
        id: columns_menu
        objectName: "statisticsColumnsMenu"

        columnsDialog: columns_popup
        nonDisabledColumns: ctx.fixedRoles

        onHideColumnRequired: column => layout.hideColumn(column)
    }

    Settings {
        id: stat_settings

        category: "Statistics"
        property bool initialized: false
        property string manualColumnWidths: ""
        property string storedColumnsOrder: ""
        property var storedColumnRoles: []
    }
}
