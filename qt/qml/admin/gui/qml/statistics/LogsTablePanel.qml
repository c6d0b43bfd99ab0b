// One server's panel of the System page: its title ("Server A", "Server
// B"), its view filters and the logging table over a sort model of the
// system log that shows that server's rows only. The table scrolls to its
// last row whenever rows come in, and its header never sorts.
//
// The table section as the other logging pages have it: the columns the
// chooser holds (Event Timestamp always), the column menu from a right
// click on the header, the column order, manual widths and chosen columns
// kept in the panel's own settings category, the defaults written on the
// first start.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

FocusScope {
    id: root

    // The server whose rows the panel shows: A on the left, B on the right.
    required property int server
    // The panel's stored column layout (SystemLogSideAreaSettings).
    required property var settings
    // The system log model and the page's row count.
    required property var sourceModel
    required property int loadedCount
    // The panel's share of the split view's width.
    property real ratio: 0.5
    property alias table: log_table
    property alias sortModel: sort_model
    readonly property var defaultColumnRoles: [Enums.SystemLogModelRole.EventTimestamp,
        Enums.SystemLogModelRole.Message]

    Component.onCompleted: ctx.restoreLayout()

    QtObject {
        id: ctx

        // The proxy untyped: the lint of Qt 6.4 knows no type of its shown
        // columns.
        readonly property var sortModel: sort_model
        readonly property var fixedRoles: [Enums.SystemLogModelRole.EventTimestamp]
        readonly property var defaultWidths: {
            const widths = {}
            widths[Enums.SystemLogModelRole.EventTimestamp] = 140
            widths[Enums.SystemLogModelRole.ThreadId] = 100
            widths[Enums.SystemLogModelRole.Message] = 500
            return widths
        }
        // The chooser's entries: the model's columns it lets the views offer.
        readonly property var columnItems: {
            const model = root.sourceModel
            if (!model)
                return []
            const available = Array.from(model.availableColumns ?? [])
            return Array.from(model.allColumns ?? []).filter(column => available.includes(column.role))
                .map(column => ({ name: column.name, role: column.role }))
        }
        // The stored layout is applied: from now on the panel's changes are
        // stored, never the proxy's own start-up values.
        property bool completed: false

        // A stored JSON text, or `fallback` when it cannot be read.
        function parsed(text: var, fallback: var): var {
            if (typeof text !== "string" || text === "")
                return fallback
            try {
                return JSON.parse(text)
            } catch (error) {
                return fallback
            }
        }
        // A stored role list back as numbers: the settings store may give
        // texts, one text or nothing for an empty list.
        function roleNumbers(stored: var): var {
            if (stored === undefined || stored === null || stored === "")
                return []
            const values = typeof stored === "string" ? stored.split(",") : Array.from(stored)
            return values.map(value => Number(value)).filter(value => Number.isInteger(value))
        }
        function sameSet(a: var, b: var): bool {
            const left = Array.from(a ?? [])
            const right = Array.from(b ?? [])
            return left.length === right.length && left.every(value => right.includes(value))
        }

        // The first start writes the defaults into the panel's category;
        // then the stored order, widths and columns are applied.
        function restoreLayout() {
            const stored = root.settings
            if (!stored.initialized) {
                stored.storedColumnRoles = root.defaultColumnRoles
                stored.storedColumnsOrder = JSON.stringify(root.defaultColumnRoles)
                stored.manualColumnWidths = JSON.stringify(ctx.defaultWidths)
                stored.initialized = true
            }
            const order = ctx.parsed(stored.storedColumnsOrder, null)
            if (Array.isArray(order))
                sort_model.columnsOrder = order.map(value => Number(value))
            const widths = ctx.parsed(stored.manualColumnWidths, null)
            if (widths !== null && typeof widths === "object" && !Array.isArray(widths))
                log_table.headerManualColumnWidths = widths
            columns_popup.selectedValues = ctx.roleNumbers(stored.storedColumnRoles)
            ctx.completed = true
            ctx.columnsChosen()
        }

        function columnsChosen() {
            if (!ctx.completed)
                return
            const chosen = Array.from(columns_popup.selectedValues ?? [])
            const roles = chosen.length > 0 ? chosen : ctx.columnItems.map(column => column.role)
            if (!ctx.sameSet(roles, ctx.sortModel.columnsFilter))
                ctx.sortModel.columnsFilter = roles
            root.settings.storedColumnRoles = chosen
        }
        function columnsFilterChanged() {
            if (ctx.completed && !ctx.sameSet(columns_popup.selectedValues, ctx.sortModel.columnsFilter))
                columns_popup.selectedValues = Array.from(ctx.sortModel.columnsFilter)
        }
        function hideColumn(role: int) {
            ctx.sortModel.columnsFilter = Array.from(ctx.sortModel.columnsFilter).filter(shown => shown !== role)
        }
        function openColumnsMenu(x: real, y: real, role: int) {
            columns_menu.hideColumnMenuItem.column = role
            columns_menu.popup(log_table.tableHeader, x, y)
        }
        function updateWidths() { log_table.updateColumnWidths() }
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    SystemLogSortModel {
        id: sort_model

        sourceSystemLogModel: root.sourceModel
        serverRoleFilter: root.server
        columnsFilter: root.defaultColumnRoles
        filterText: filters.filterText
        logLevelFilter: filters.logLevel
        showNoLevelFilter: filters.showNoLevel

        onModelReset: log_table.updateColumnWidthsLater()
        onColumnsFilterChanged: {
            ctx.later(ctx.updateWidths)
            ctx.columnsFilterChanged()
        }
        onColumnsOrderChanged: {
            if (ctx.completed)
                root.settings.storedColumnsOrder = JSON.stringify(Array.from(sort_model.columnsOrder))
        }
    }
    // qmllint enable

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: root.server === OrvCommonUi.Enums.ServerRedundancyRole.B ? Style.defaultMargin : 0
        anchors.rightMargin: root.server === OrvCommonUi.Enums.ServerRedundancyRole.A ? Style.defaultMargin : 0

        Label {
            objectName: "panelTitle"
            Layout.leftMargin: Style.defaultMargin
            text: qsTranslate("SystemLogsArea", "Server") + " " + OrvCommonUi.EnumConvert.serverRoleToStr(root.server)
        }

        SystemLogPanelFilters {
            id: filters
            objectName: "panelFilters"
            Layout.fillWidth: true
            panelWidth: root.width
            // qmllint disable
            shownCount: sort_model.count
            // qmllint enable
        }

        StatisticsTable {
            id: log_table
            objectName: "panelTable"

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: sort_model
            loadedCount: root.loadedCount
            autoScroll: true
            sortEnable: false
            searchRow: filters.searchRow
            defaultColumnWidths: ctx.defaultWidths
            // Nothing loaded yet: the default columns keep their widths.
            headerResizeDisabledRoles: root.loadedCount > 0 ? [] : root.defaultColumnRoles

            onHeaderRightClicked: (header_point, column) => ctx.openColumnsMenu(header_point.x, header_point.y, column)
            onHeaderManualColumnWidthsChanged: {
                if (ctx.completed)
                    root.settings.manualColumnWidths = JSON.stringify(log_table.headerManualColumnWidths)
            }
        }
    }

    ItemSelectPopup {
        id: columns_popup
        objectName: "panelColumnsPopup"

        allItems: ctx.columnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: ctx.fixedRoles

        onSelectedValuesChanged: ctx.columnsChosen()
    }

    StatColumnsMenu {
        id: columns_menu
        objectName: "panelColumnsMenu"

        columnsDialog: columns_popup
        nonDisabledColumns: ctx.fixedRoles

        onHideColumnRequired: column => ctx.hideColumn(column)
    }
}
