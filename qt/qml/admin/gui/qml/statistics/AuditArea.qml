// The Audit page of the logging area: the audit records the chosen
// event-log query service answers ("/audit_logs"), one row per action of an
// administrator (signing in and out, users created, removed, renamed, their
// roles and passwords changed, an abonent's database logging switched, a
// panel signing in in another's place), narrowed by the filters (each one
// request header) and shown in the logging table with the last outcome
// under it. Request and Export are the frame's buttons.
//
// The table section: the sort model over `_audit_model` shows the columns
// the chooser holds (the fixed one, Event Timestamp, always); the column
// menu opens from the settings button and from the header; column order,
// manual widths and the chosen columns are kept in the settings category
// "Audit", the defaults written on the first start. Unlike the other pages
// this one follows none of its data model's signals: a load neither lays
// the table out again nor selects a row.
//
// Reads the root-context name `_audit_model`, and the frame's service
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
    readonly property var filterNames: ["AuthorNamePattern", "WorkstationIdPattern", "TaggedUserPattern",
        "ActionTypesPattern", "IntervalStart", "IntervalEnd"]
    readonly property int loadedCount: ctx.model.loadedCount
    property string resultMsg: ""
    property alias model: sort_model
    readonly property var defaultColumnRoles: [Enums.AuditModelRole.EventTimestamp, Enums.AuditModelRole.UserName,
        Enums.AuditModelRole.EventDescription, Enums.AuditModelRole.Details]

    signal clearFilters()

    // The frame's date filter over the page's one list: it starts from it,
    // hands its new list back to it, and starts again from it whenever the
    // page's list is assigned anew (another filter or "Clear filter"). The
    // frame's pieces are inline components of another file, which this Qt's
    // lint does not resolve.
    // qmllint disable
    component DateTimeFilterPattern: StatisticsCommon.DateTimeFilterPattern {
        id: date_filter

        required property var page

        Layout.fillWidth: true
        filters: date_filter.page.filters
        onNewFilters: newFilters => date_filter.page.filters = newFilters
    }
    // qmllint enable
    // A filter's column: its label above its control, both as wide as the
    // column.
    component FilterColumn: ColumnLayout {
        id: filter_column

        required property string title

        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop

        Label {
            Layout.fillWidth: true
            text: filter_column.title
            elide: Text.ElideRight
        }
    }

    onClearFilters: {
        root.filters = []
        author_name_filter.text = ""
        workstation_id_filter.text = ""
        tagged_user_filter.text = ""
        interval_end_filter.text = ""
        interval_start_filter.text = ""
        action_types_filter.selectedValues = []
    }

    Component.onCompleted: layout.restore()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var model: _audit_model
        readonly property var serviceChooser: url_combobox
        // qmllint enable unqualified

        readonly property var fixedRoles: [Enums.AuditModelRole.EventTimestamp]
        readonly property var defaultWidths: {
            const widths = {}
            widths[Enums.AuditModelRole.EventTimestamp] = 160
            widths[Enums.AuditModelRole.UserName] = 150
            widths[Enums.AuditModelRole.EventDescription] = 500
            widths[Enums.AuditModelRole.Details] = 200
            return widths
        }
        // The action types offered: {string: the text shown, number, role:
        // the name the service knows}, in the types' order.
        readonly property var actionTypes: Array.from(OrvCommonUi.EnumTranslator.getAllAuditActionsType(Qt.uiLanguage) ?? [])
        // The chosen action types' texts in the order chosen, "All" for none.
        readonly property string actionTypesText: {
            const chosen = Array.from(action_types_filter.selectedValues ?? [])
            if (chosen.length === 0)
                return qsTr("All")
            return chosen.map(value => {
                const entry = ctx.actionTypes.find(item => item.role === value)
                return entry ? entry.string : String(value)
            }).join("; ")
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
        // The chosen types' names as one JSON array, in the order chosen.
        function actionTypesChosen() {
            const chosen = Array.from(action_types_filter.selectedValues ?? [])
            ctx.replaceFilter("ActionTypesPattern", chosen.length > 0 ? JSON.stringify(chosen) : undefined)
        }
    }

    LogTableLayout {
        id: layout

        settings: audit_settings
        sortModel: sort_model
        table: audit_table
        columnsPopup: columns_popup
        columnsMenu: columns_menu
        defaultRoles: root.defaultColumnRoles
        columnItems: ctx.columnItems
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    AuditSortModel {
        id: sort_model

        sourceAuditModel: ctx.model
        columnsFilter: root.defaultColumnRoles

        onModelReset: audit_table.updateColumnWidthsLater()
        onColumnsFilterChanged: {
            audit_table.updateColumnWidthsLater()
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
            objectName: "auditRequestButtons"
            columnsMenuName: "auditSettingsButton"
            Layout.fillWidth: true
            url: ctx.serviceUrl === "" ? "" : ctx.serviceUrl + "/audit_logs"
            model: ctx.model
            filtersValid: interval_start_filter.validDateTime && interval_end_filter.validDateTime

            onResultMsgChanged: root.resultMsg = request_buttons.resultMsg
            onColumnsMenuRequested: button => layout.openColumnsMenu(button, 0, button.height, -1)
        }
        // qmllint enable

        GroupBox {
            objectName: "auditFilters"
            Layout.fillWidth: true
            title: qsTr("Filters")

            // The filters are the frame's pieces (see above).
            // qmllint disable
            RowLayout {
                anchors.fill: parent

                FilterColumn {
                    title: qsTr("Author name")
                    StatisticsCommon.TextFilterPattern {
                        id: author_name_filter
                        objectName: "auditAuthorNameFilter"
                        filterName: "AuthorNamePattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }
                }
                FilterColumn {
                    title: qsTr("Workstation ID")
                    StatisticsCommon.TextFilterPattern {
                        id: workstation_id_filter
                        objectName: "auditWorkstationIdFilter"
                        filterName: "WorkstationIdPattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }
                }
                FilterColumn {
                    title: qsTr("Tagged user")
                    StatisticsCommon.TextFilterPattern {
                        id: tagged_user_filter
                        objectName: "auditTaggedUserFilter"
                        filterName: "TaggedUserPattern"
                        filters: root.filters
                        onNewFilters: newFilters => root.filters = newFilters
                    }
                }
                FilterColumn {
                    title: qsTr("Action Types")
                    FilterComboBox {
                        id: action_types_filter
                        objectName: "auditActionTypesFilter"

                        Layout.fillWidth: true
                        Layout.minimumWidth: 50
                        Layout.maximumWidth: 250
                        maximumPopupWidth: 350
                        allItems: ctx.actionTypes
                        textRole: "string"
                        valueRole: "role"
                        foundSome: root.loadedCount > 0
                        displayText: ctx.actionTypesText

                        onSelectedValuesChanged: ctx.actionTypesChosen()
                    }
                }
                FilterColumn {
                    title: qsTr("Interval Start ")
                    DateTimeFilterPattern {
                        id: interval_start_filter
                        objectName: "auditIntervalStartFilter"
                        page: root
                        filterName: "IntervalStart"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }
                }
                FilterColumn {
                    title: qsTr("Interval End ")
                    DateTimeFilterPattern {
                        id: interval_end_filter
                        objectName: "auditIntervalEndFilter"
                        page: root
                        filterName: "IntervalEnd"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }
                }
                FilterColumn {
                    title: ""
                    Layout.fillWidth: false
                    CommonIconButton {
                        objectName: "auditClearFilterButton"
                        icon.source: Icons.clearFilter
                        ToolTip.text: qsTr("Clear filter")
                        onPressed: root.clearFilters()
                    }
                }
            }
            // qmllint enable
        }

        StatisticsTable {
            id: audit_table
            objectName: "auditTable"

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: sort_model
            loadedCount: root.loadedCount
            defaultColumnWidths: ctx.defaultWidths
            titleRole: Enums.AuditModelRole.EventDescription
            // Nothing loaded yet: the default columns keep their widths.
            headerResizeDisabledRoles: root.loadedCount > 0 ? [] : root.defaultColumnRoles

            onHeaderRightClicked: (header_point, column) =>
                layout.openColumnsMenu(audit_table.tableHeader, header_point.x, header_point.y, column)
            onHeaderManualColumnWidthsChanged: {
                layout.manualWidthsChanged()
            }
        }

        // The outcome of the last request.
        GroupBox {
            objectName: "auditResult"
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                spacing: 60

                Label {
                    id: result_label
                    objectName: "auditResultLabel"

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
        objectName: "auditColumnsPopup"

        allItems: ctx.columnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: ctx.fixedRoles

        onSelectedValuesChanged: layout.columnsChosen()
    }

    StatColumnsMenu {
        id: columns_menu
        objectName: "auditColumnsMenu"

        columnsDialog: columns_popup
        nonDisabledColumns: ctx.fixedRoles

        onHideColumnRequired: column => layout.hideColumn(column)
    }

    Settings {
        id: audit_settings

        category: "Audit"
        property bool initialized: false
        property string manualColumnWidths: ""
        property string storedColumnsOrder: ""
        property var storedColumnRoles: []
    }
}
