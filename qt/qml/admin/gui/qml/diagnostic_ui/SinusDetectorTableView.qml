// The sine detectors in a table, one row per abonent detector: its running
// time, a state lamp, the On switch, the abonent id, the board type, the
// error count, the Log switch and the generator and listen buttons. The
// table only shows and forwards: every switch and button asks the detector
// model, and the cells change when the server's answer reaches the model.
//
// The row selection is the table's own (a click on a text cell of another
// row makes it current, a tap beside the cells clears it); the page reads
// `currentSinusDetectorIndex` and `currentAbonentId`. The current row is the
// detector the user chose, followed by its abonent id while rows come, go
// or sort; when the server removes it nothing is current until the user
// chooses again (the selection model would hand the current row on to a
// neighbour, and Delete would then take a detector nobody chose). Only the
// free columns (Id, Board type, Errors) sort and resize; their dragged
// widths are kept in the settings category "SinusDetectorTableView". While
// the page is the current tab the Time cells are refreshed every second.
//
// One file past 400 lines: the four kinds of cell stay inline, as a
// file-level component would cost a creation context per cell.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Qt.labs.qmlmodels
import Qt.labs.settings
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: root

    required property bool isCurrent
    // The sine detector model the proxy shows, and the data manager whose
    // listening parameters the Listen buttons show.
    required property var detectorModel
    required property var dataManager
    // The table's proxy over the detector model.
    readonly property alias model: proxy
    // Role to width in pixels of the shown columns: the dragged one, else
    // the one fitted to the column's heading and texts, else the default.
    property var columnWidths: ({})
    readonly property int defaultColumnWidth: 100
    // The pictures' and switches' columns keep these; Time starts (and is
    // fitted) wide enough for a run of up to 999 days with the cell's margins.
    readonly property var defaultColumnWidths: ({
        [DiagnosticEnums.SinusDetectorModelRole.Time]: Math.max(80, Math.ceil(time_metrics.advanceWidth) + 8),
        [DiagnosticEnums.SinusDetectorModelRole.State]: 50,
        [DiagnosticEnums.SinusDetectorModelRole.Enabled]: 40,
        [DiagnosticEnums.SinusDetectorModelRole.TextLog]: 40,
        [DiagnosticEnums.SinusDetectorModelRole.TestMode]: 3 * root.defaultRowHeight + 2
    })
    // The abonent id takes the width the other columns leave.
    readonly property int titleRole: DiagnosticEnums.SinusDetectorModelRole.AbonentId
    readonly property int defaultRowHeight: 24
    // The current row's index of the proxy, or null.
    property var currentSinusDetectorIndex: null
    // The abonent id of the detector the user chose, "" for none.
    property string currentAbonentId: ""
    readonly property alias tableView: table
    readonly property alias tableHeader: header

    readonly property var fixedWidthRoles: [DiagnosticEnums.SinusDetectorModelRole.Time,
        DiagnosticEnums.SinusDetectorModelRole.State, DiagnosticEnums.SinusDetectorModelRole.Enabled,
        DiagnosticEnums.SinusDetectorModelRole.TextLog, DiagnosticEnums.SinusDetectorModelRole.TestMode]

    // Runs `work` at the end of this event-loop turn, once however often
    // asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    // The abonent id of a row of the proxy; "" outside the rows.
    function abonentIdAt(row: int): string {
        if (row < 0 || row >= proxy.rowCount())
            return ""
        // qmllint disable
        const id = proxy.data(proxy.index(row, 0), DiagnosticEnums.SinusDetectorModelRole.AbonentId)
        // qmllint enable
        return id === undefined || id === null ? "" : String(id)
    }
    // The row of the proxy that shows the abonent's detector, or -1.
    function rowOfAbonent(abonentId: string): int {
        if (abonentId === "")
            return -1
        const rows = proxy.rowCount()
        for (let row = 0; row < rows; ++row) {
            if (root.abonentIdAt(row) === abonentId)
                return row
        }
        return -1
    }

    // The user chooses a row; row -1 clears the selection and the current
    // row.
    function selectRow(row: int) {
        selection_model.clearSelection()
        if (row < 0 || row >= proxy.rowCount()) {
            root.currentAbonentId = ""
            selection_model.clearCurrentIndex()
            root.currentSinusDetectorIndex = null
            return
        }
        root.currentAbonentId = root.abonentIdAt(row)
        selection_model.setCurrentIndex(proxy.index(row, 0), ItemSelectionModel.NoUpdate)
    }
    // The current row after any change of the rows or of the selection
    // model's current index: the chosen detector's row wherever it is now,
    // none once it has gone.
    function takeCurrentIndex() {
        const row = root.rowOfAbonent(root.currentAbonentId)
        if (row < 0) {
            root.currentAbonentId = ""
            if (selection_model.currentIndex.valid)
                selection_model.clearCurrentIndex()
            if (root.currentSinusDetectorIndex !== null)
                root.currentSinusDetectorIndex = null
            return
        }
        const current = selection_model.currentIndex
        if (!current.valid || current.row !== row)
            selection_model.setCurrentIndex(proxy.index(row, 0), ItemSelectionModel.NoUpdate)
        // Taken afresh: an index kept from before the change may name
        // another row by now.
        root.currentSinusDetectorIndex = proxy.index(row, 0)
    }

    function widthOfRole(role: int): int {
        return sinus_widths.shownWidth(role)
    }
    function updateColumnWidths() { sinus_widths.update() }
    function updateColumnWidthsLater() { root.later(root.updateColumnWidths) }
    function forceLayout() { table.forceLayout() }
    function forceLayoutLater() { root.later(root.forceLayout) }

    // A column coming into view is laid out once it is loaded; a column
    // that never loads stops the checks after a while.
    property int rightColumnChecks: 0
    function checkRightColumn() {
        if (table.rightColumn < 0 || table.isColumnLoaded(table.rightColumn)) {
            root.rightColumnChecks = 0
            table.forceLayout()
        } else if (++root.rightColumnChecks < 100) {
            root.later(root.checkRightColumn)
        }
    }

    // A left tap at `position` of the table beside the cells clears the
    // selection; taps on cells are the cells' own.
    function tapAt(position: point) {
        if (position.x >= table.width - table.rightMargin || position.y >= table.height - table.bottomMargin)
            return
        const at = table.contentItem.mapFromItem(table, position.x, position.y)
        if (at.x < 0 || at.y < 0 || at.x >= table.contentWidth || at.y >= table.contentHeight)
            root.selectRow(-1)
    }

    function stateColor(state: int): color {
        switch (state) {
        case DiagnosticEnums.ESinusDetectorCheckState.Starting:
            return "gray"
        case DiagnosticEnums.ESinusDetectorCheckState.Pure:
            return "green"
        case DiagnosticEnums.ESinusDetectorCheckState.Dirty:
            return "red"
        case DiagnosticEnums.ESinusDetectorCheckState.NotConnected:
            return "orange"
        default:
            return "black"
        }
    }
    function listened(abonentId: string): bool {
        // The data manager's C++ types are outside the lint's view.
        // qmllint disable
        const params = root.dataManager ? root.dataManager.pflParams : null
        return !!params && abonentId !== "" && params.abonentId === abonentId
                && params.pflType === OrvCommonUi.Enums.PflType.Listen
        // qmllint enable
    }

    Component.onCompleted: {
        header.manualColumnWidths = Object.assign({}, table_settings.manualColumnWidths)
        root.updateColumnWidthsLater()
    }
    Component.onDestruction: {
        table_settings.manualColumnWidths = Object.assign({}, header.manualColumnWidths)
        table_settings.sync()
    }
    onColumnWidthsChanged: root.forceLayoutLater()

    // The text columns fitted to their headings and texts; the pictures'
    // and switches' columns keep their widths.
    BaseTableColumnWidths {
        id: sinus_widths
        area: root
        tableView: table
        header: header
        keptRoles: [DiagnosticEnums.SinusDetectorModelRole.State, DiagnosticEnums.SinusDetectorModelRole.Enabled,
            DiagnosticEnums.SinusDetectorModelRole.TextLog, DiagnosticEnums.SinusDetectorModelRole.TestMode]
        followsTable: true
    }

    Settings {
        id: table_settings
        category: "SinusDetectorTableView"
        // Role to width in pixels, as the user dragged them.
        property var manualColumnWidths: ({})
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    BaseSortFilterProxyModel {
        id: proxy
        sourceBaseItemModel: root.detectorModel
    }
    // qmllint enable

    ItemSelectionModel {
        id: selection_model
        model: proxy

        onSelectionChanged: root.later(root.takeCurrentIndex)
        onCurrentChanged: root.later(root.takeCurrentIndex)
    }
    // Rows that come, go or move carry the chosen detector along, or away.
    Connections {
        target: proxy
        function onRowsInserted() { root.later(root.takeCurrentIndex) }
        function onRowsRemoved() { root.later(root.takeCurrentIndex) }
        function onRowsMoved() { root.later(root.takeCurrentIndex) }
        function onModelReset() { root.later(root.takeCurrentIndex) }
        function onLayoutChanged() { root.later(root.takeCurrentIndex) }
    }

    // The time cells count while the page is the current tab.
    TextMetrics {
        id: time_metrics
        font.pixelSize: Style.tableTextPixelSize
        text: "000.00:00:00"
    }

    Timer {
        id: time_timer
        objectName: "sinusDetectorTimeTimer"
        interval: 1000
        repeat: true
        running: root.isCurrent
        // qmllint disable
        onTriggered: root.detectorModel.updateInWorkTime()
        // qmllint enable
    }

    Rectangle {
        id: background
        objectName: "sinusDetectorTableBackground"
        anchors.fill: parent
        border.width: 1
        border.color: root.palette.midlight
        color: root.palette.base

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: background.border.width
            spacing: table.rowSpacing

            SortTableHorizontalHeaderView {
                id: header
                objectName: "sinusDetectorHeader"
                Layout.fillWidth: true
                syncView: table
                textPixelSize: Style.tableTextPixelSize
                columnMinimumWidth: 100
                sortDisabledRoles: root.fixedWidthRoles
                moveEnable: false
                resizeDisabledRoles: root.fixedWidthRoles

                onManualColumnWidthsChanged: root.updateColumnWidthsLater()
            }

            TableView {
                id: table
                objectName: "sinusDetectorTable"

                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                columnSpacing: 1
                rowSpacing: 1
                rightMargin: vertical_bar.needed ? 2 + vertical_bar.width : 0
                bottomMargin: horizontal_bar.needed ? horizontal_bar.height : 0
                model: proxy
                selectionModel: selection_model
                columnWidthProvider: column => root.widthOfRole(proxy.getColumnRole(column))
                rowHeightProvider: () => root.defaultRowHeight

                onColumnsChanged: root.updateColumnWidthsLater()
                onRightColumnChanged: root.later(root.checkRightColumn)

                ScrollBar.vertical: ScrollBar {
                    id: vertical_bar
                    readonly property bool needed: table.contentHeight > table.height - vertical_bar.width
                    policy: vertical_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                ScrollBar.horizontal: ScrollBar {
                    id: horizontal_bar
                    readonly property bool needed: table.contentWidth > table.width - horizontal_bar.height
                    policy: horizontal_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                // Below the cells, over the whole view: taps that no cell
                // takes.
                Item {
                    objectName: "sinusDetectorTapArea"
                    z: -2
                    width: Math.max(table.width, table.contentWidth)
                    height: Math.max(table.height, table.contentHeight)

                    TapHandler {
                        acceptedButtons: Qt.LeftButton
                        onTapped: eventPoint => {
                            const at = table.contentItem.mapToItem(table, eventPoint.position.x, eventPoint.position.y)
                            root.tapAt(at)
                        }
                    }
                }
                // The lines between the cells.
                Rectangle {
                    objectName: "sinusDetectorGrid"
                    z: -1
                    width: Math.min(table.width, table.contentWidth + table.columnSpacing)
                    height: Math.min(table.height, table.contentHeight + table.rowSpacing)
                    color: root.palette.midlight
                    visible: table.rows > 0
                }

                delegate: DelegateChooser {
                    role: "visualType"

                    DelegateChoice {
                        roleValue: DiagnosticEnums.SinusDetectorVisualType.State
                        Rectangle {
                            id: state_cell

                            required property var display

                            objectName: "sinusDetectorStateCell"
                            implicitHeight: root.defaultRowHeight
                            color: root.stateColor(Number(state_cell.display ?? 0))
                        }
                    }
                    DelegateChoice {
                        roleValue: DiagnosticEnums.SinusDetectorVisualType.Button
                        Item {
                            id: button_cell

                            required property int column
                            required property var display
                            required property var abonentId

                            implicitHeight: root.defaultRowHeight

                            CommonCheckableButton {
                                objectName: "sinusDetectorSwitch"
                                anchors.fill: parent
                                // The button shows the model's value; a click
                                // only asks for the other one.
                                checkable: false
                                checked: button_cell.display === true
                                text: qsTr("On")
                                // qmllint disable
                                onClicked: root.detectorModel.activate(String(button_cell.abonentId ?? ""),
                                                                       button_cell.column,
                                                                       !(button_cell.display === true))
                                // qmllint enable
                            }
                        }
                    }
                    DelegateChoice {
                        roleValue: DiagnosticEnums.SinusDetectorVisualType.TestMode
                        Item {
                            id: mode_cell

                            required property var display
                            required property var abonentId
                            readonly property int mode: Number(mode_cell.display ?? 0)
                            readonly property string aboId: String(mode_cell.abonentId ?? "")

                            implicitHeight: root.defaultRowHeight

                            Row {
                                spacing: 1

                                OrvCommonUi.PflControlIconButton {
                                    objectName: "sinusDetectorToneButton"
                                    control: mode_cell
                                    width: 24
                                    height: 24
                                    checkable: false
                                    ToolTip.text: qsTr("Tone")
                                    icon.source: Icons.tone1Control
                                    checked: appWindow.tone1Enabled(mode_cell.mode)
                                    // qmllint disable
                                    onClicked: root.detectorModel.setAndResolveGeneratorMode(
                                                   mode_cell.aboId, OrvCommonUi.Enums.ETestMode.Tone)
                                    // qmllint enable
                                }
                                OrvCommonUi.PflControlIconButton {
                                    objectName: "sinusDetectorLoopButton"
                                    control: mode_cell
                                    width: 24
                                    height: 24
                                    checkable: false
                                    ToolTip.text: qsTr("Loop")
                                    icon.source: Icons.loopControl
                                    checked: appWindow.loopEnabled(mode_cell.mode)
                                    // qmllint disable
                                    onClicked: root.detectorModel.setAndResolveGeneratorMode(
                                                   mode_cell.aboId, OrvCommonUi.Enums.ETestMode.Loop)
                                    // qmllint enable
                                }
                                OrvCommonUi.PflControlIconButton {
                                    objectName: "sinusDetectorListenButton"
                                    control: mode_cell
                                    width: 24
                                    height: 24
                                    checkable: false
                                    ToolTip.text: qsTr("Listen")
                                    icon.source: Icons.listeningControl
                                    checked: root.listened(mode_cell.aboId)
                                    // qmllint disable
                                    onClicked: root.detectorModel.listenAbonent(mode_cell.aboId)
                                    // qmllint enable
                                }
                            }
                        }
                    }
                    // Text, and any kind without a cell of its own.
                    DelegateChoice {
                        Rectangle {
                            id: text_cell

                            required property int row
                            required property int column
                            required property var display
                            readonly property bool current: text_cell.row === table.currentRow

                            // The width the text needs within its margins; a
                            // Time cell keeps room for a run of up to 999 days.
                            function getDesiredWidth(): real {
                                const time = proxy.getColumnRole(text_cell.column) === DiagnosticEnums.SinusDetectorModelRole.Time
                                return Math.max(cell_text.implicitWidth, time ? time_metrics.advanceWidth + 2 : 0) + 6
                            }

                            objectName: "sinusDetectorTextCell"
                            implicitHeight: root.defaultRowHeight
                            color: text_cell.current ? root.palette.highlight : root.palette.light

                            Text {
                                id: cell_text
                                anchors.fill: parent
                                anchors.margins: 3
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                font.pixelSize: Style.tableTextPixelSize
                                text: text_cell.display === undefined || text_cell.display === null
                                      ? "" : String(text_cell.display)
                                color: text_cell.current ? root.palette.light : root.palette.text
                            }
                            TapHandler {
                                acceptedButtons: Qt.LeftButton
                                onTapped: {
                                    if (!text_cell.current)
                                        root.selectRow(text_cell.row)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
