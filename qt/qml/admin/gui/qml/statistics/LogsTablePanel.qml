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

    Component.onCompleted: layout.restore()

    QtObject {
        id: ctx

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

        function updateWidths() { log_table.updateColumnWidths() }
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
    }

    LogTableLayout {
        id: layout

        settings: root.settings
        sortModel: sort_model
        table: log_table
        columnsPopup: columns_popup
        columnsMenu: columns_menu
        defaultRoles: root.defaultColumnRoles
        columnItems: ctx.columnItems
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
            layout.columnsFilterChanged()
        }
        onColumnsOrderChanged: {
            layout.columnsOrderChanged()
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
            text: qsTranslate("SystemLogsArea", "Server") + " " + OrvCommonUi.EnumConvert.serverRoleToStr(root.server, Qt.uiLanguage)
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
            titleRole: Enums.SystemLogModelRole.Message
            // Nothing loaded yet: the default columns keep their widths.
            headerResizeDisabledRoles: root.loadedCount > 0 ? [] : root.defaultColumnRoles

            onHeaderRightClicked: (header_point, column) =>
                layout.openColumnsMenu(log_table.tableHeader, header_point.x, header_point.y, column)
            onHeaderManualColumnWidthsChanged: {
                layout.manualWidthsChanged()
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

        onSelectedValuesChanged: layout.columnsChosen()
    }

    StatColumnsMenu {
        id: columns_menu
        objectName: "panelColumnsMenu"

        columnsDialog: columns_popup
        nonDisabledColumns: ctx.fixedRoles

        onHideColumnRequired: column => layout.hideColumn(column)
    }
}
