// The table every logging page puts under its filters: the rows of the
// page's sort proxy under a sortable, movable and resizable header, each
// cell one line of text or a short list of texts, rows (or one cell, after a
// double click) selected with the mouse and the keys, and Ctrl+C copying the
// selection. Column widths are kept by role: the user's dragged width (the
// header's, which the page stores), else the width the table grew the
// column to (never past the table's width), else the page's default, else
// the table's; the page's title column (a message) takes the width the
// others leave rather than growing to its longest text.
//
// The proxy offers `getColumnRole`; `getRowHeight`, `getRowLines`,
// `getCell`, `getRecords` and `sortDisabledRoles` only where it has them
// (the system log's proxy has no row heights and copies nothing). The table
// reads the main window by its id, `appWindow`, for its text match rule
// while a search row is set.
// Its column widths and its selection are pieces of their own
// (StatisticsTableWidths, StatisticsTableSelection), one of each per table.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import admin.gui

FocusScope {
    id: root

    property alias model: table_view.model
    readonly property alias table: table_view
    readonly property alias tableHeader: header
    readonly property alias selectionTableModel: selection_model
    property alias headerResizeDisabledRoles: header.resizeDisabledRoles
    // Role to width in pixels, as the user dragged the borders.
    property alias headerManualColumnWidths: header.manualColumnWidths
    // Role to width in pixels: the page's starting widths.
    property var defaultColumnWidths: ({})
    // Role to width in pixels of each shown column without a manual width.
    property var columnWidths: ({})
    readonly property int defaultColumnWidth: Style.defaultTableTextWidth * table_font.averageCharacterWidth + 50
    property int rowHeight: 24
    // The height of one text of a list cell; a row is at least as high as
    // its longest list cell's texts and the cell's margins.
    readonly property int listLineHeight: Style.tableTextPixelSize + 1
    property bool autoGrowNonManualColumnWidths: true
    // The role of the column that takes the free width (and is not grown
    // to its texts) unless the user has sized it; -1 for none.
    property int titleRole: -1
    property bool autoScroll: false
    property bool sortEnable: true
    // A search row (`searchText`, `searchContains`, `searchIgnoreCase`)
    // whose matches the text cells mark; null for none.
    property var searchRow: null
    // The page's row count; the table itself does not read it.
    property int loadedCount: 0
    // The anchor of Shift moves: the index selected last, null before any.
    property var lastSelectedIdx: null

    // `column` is the role of the heading under the pointer, -1 beside the
    // headings; the point is in the header's coordinates.
    signal headerRightClicked(point header_point, int column)

    // Runs `work` at the end of this event-loop turn, once however often
    // asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    // Column widths: StatisticsTableWidths.
    function updateColumnWidths() { widths.update() }
    function updateColumnWidth(column: int): int { return widths.updateOne(column) }
    function updateColumnWidthsLater() { root.later(root.updateColumnWidths) }
    function checkGrowColumnWidth(column: int, width: real) { widths.checkGrow(column, width) }
    function fitContent(column: int, header_width: int, role: int) { widths.fitContent(column, header_width, role) }
    function forceLayout() {
        table_view.forceLayout()
        header.forceLayout()
    }
    function forceLayoutLater() { root.later(root.forceLayout) }

    // Selection: StatisticsTableSelection.
    function selectFirstRow() { selection.selectRow(0) }
    function selectRow(row: int) { selection.selectRow(row) }
    function changeSelection(index: var) { selection.changeSelection(index) }
    function onLeftMouseClicked(mouse: var, row: int, column: int) { selection.leftClicked(mouse, row, column) }
    function onDoubleMouseClicked(mouse: var, row: int, column: int) { selection.doubleClicked(mouse, row, column) }
    // A cell's left click: a second one on the same cell within 250 ms is a
    // double click, otherwise the click counts once the time is up.
    function cellClicked(mouse: var, row: int, column: int) { click_timer.clicked(mouse, row, column) }
    // Whether a cell at (row, column) is drawn as selected: its row's
    // column 0 in row mode, the cell itself in cell mode. Reading
    // `hasSelection`, `currentIndex` and the mode makes a binding ask again
    // on every change.
    function isHighlighted(row: int, column: int): bool {
        const model = table_view.model
        if (!model || !selection_model.hasSelection)
            return false
        void selection_model.currentIndex
        return selection_model.cellSelected ? selection_model.isSelected(model.index(row, column))
                                            : selection_model.isSelected(model.index(row, 0))
    }
    // The search row's match of a cell's text.
    function textMatches(text: string): bool {
        const search = root.searchRow
        if (!search)
            return false
        return ctx.window.textFound(text, search.searchText, search.searchContains, search.searchIgnoreCase)
    }
    function scrollToEnd() { selection.showRowAtBottom(table_view.rows - 1) }
    function copyToClipboard(text: string) { clipboard_helper.copyText(text) }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    FontMetrics {
        id: table_font
        font.pixelSize: Style.tableTextPixelSize
    }

    StatisticsTableWidths {
        id: widths
        table: root
        tableView: table_view
        header: header
        freeWidths: free_widths
    }
    // The free width and the title column that takes it: the base tables'
    // rule.
    BaseTableColumnWidths {
        id: free_widths
        area: root
        tableView: table_view
        header: header
    }
    Connections {
        target: free_widths
        function onFreeWidthChanged() { root.forceLayoutLater() }
    }
    StatisticsTableSelection {
        id: selection
        table: root
        tableView: table_view
        selectionModel: selection_model
    }

    ItemSelectionModel {
        id: selection_model

        // True while the selection is one cell chosen by a double click.
        property bool cellSelected: false
    }
    Binding {
        target: selection_model
        property: "model"
        value: table_view.model
        when: table_view.model !== undefined && table_view.model !== null
        restoreMode: Binding.RestoreNone
    }

    Timer {
        id: click_timer

        property var pending: null

        function clicked(mouse: var, row: int, column: int) {
            const at = { "modifiers": mouse.modifiers, "x": mouse.x, "y": mouse.y }
            if (click_timer.running && click_timer.pending
                    && click_timer.pending.row === row && click_timer.pending.column === column) {
                click_timer.stop()
                click_timer.pending = null
                root.onDoubleMouseClicked(at, row, column)
                return
            }
            if (click_timer.running)
                click_timer.flush()
            click_timer.pending = { "mouse": at, "row": row, "column": column }
            click_timer.restart()
        }
        function flush() {
            click_timer.stop()
            const click = click_timer.pending
            click_timer.pending = null
            if (click)
                root.onLeftMouseClicked(click.mouse, click.row, click.column)
        }

        interval: 250
        onTriggered: click_timer.flush()
    }

    // The proxy's signals; a proxy may lack some of them.
    Connections {
        target: table_view.model
        ignoreUnknownSignals: true
        function onColumnsFilterChanged() { root.updateColumnWidthsLater() }
        function onLayoutChanged() { root.forceLayoutLater() }
        function onModelReset() {
            root.lastSelectedIdx = null
            selection_model.cellSelected = false
            root.updateColumnWidthsLater()
        }
    }

    // Copies through a text editor: QML has no clipboard of its own.
    TextEdit {
        id: clipboard_helper
        visible: false
        function copyText(text: string) {
            clipboard_helper.text = text
            clipboard_helper.selectAll()
            clipboard_helper.copy()
            clipboard_helper.text = ""
        }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        color: root.palette.alternateBase
        border.width: 1
        border.color: table_view.activeFocus ? root.palette.highlight : root.palette.dark
    }

    // A right click on the header beside the headings (the headings take
    // their own clicks above it).
    MouseArea {
        id: strip_mouse
        objectName: "headerStripMouse"
        x: header.x + layout.x
        y: header.y + layout.y
        width: header.width
        height: header.height
        acceptedButtons: Qt.RightButton
        onClicked: mouse => root.headerRightClicked(strip_mouse.mapToItem(header, mouse.x, mouse.y), -1)
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 2
        }

        SortTableHorizontalHeaderView {
            id: header
            objectName: "statisticsTableHeader"
            Layout.fillWidth: true
            syncView: table_view
            rightMargin: vertical_bar.needed ? vertical_bar.width : 0
            textPixelSize: Style.tableTextPixelSize
            columnMinimumWidth: 100
            shortText: true
            sortEnable: root.sortEnable
            sortDisabledRoles: table_view.model?.sortDisabledRoles ?? []
            moveDisabledRoles: []

            onManualColumnWidthsChanged: root.updateColumnWidthsLater()
            onResetDefaultWidthRequested: role => widths.resetDefault(role)
            onFitContentRequested: (column, header_width, role) => root.fitContent(column, header_width, role)
            onHeaderWidthChanged: (column, header_width) => {
                if (root.autoGrowNonManualColumnWidths)
                    root.checkGrowColumnWidth(column, header_width)
            }
            onHeaderRightClicked: (header_point, column) => root.headerRightClicked(header_point, column)
        }

        TableView {
            id: table_view
            objectName: "statisticsTableView"

            // The resolved width of a column, recorded; the list cells ask.
            function resolveColumnWidths(column: int): int { return root.updateColumnWidth(column) }

            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 700
            // The keys and the end of the rows jump there at once.
            animate: false
            // The cells select; the view's own taps and keys would move its
            // current index past the table's rules.
            pointerNavigationEnabled: false
            keyNavigationEnabled: false
            selectionBehavior: TableView.SelectionDisabled
            selectionModel: selection_model
            rowSpacing: 1
            columnSpacing: 1
            rightMargin: vertical_bar.needed ? vertical_bar.width : 0
            bottomMargin: horizontal_bar.needed ? horizontal_bar.height : 0
            rowHeightProvider: row => selection.heightOfRow(row)
            columnWidthProvider: column => widths.shown(column)

            onColumnsChanged: root.updateColumnWidthsLater()
            onWidthChanged: root.forceLayoutLater()
            onRowsChanged: {
                if (root.autoScroll)
                    root.later(root.scrollToEnd)
            }

            // Every key that reaches the table stays here.
            Keys.onPressed: event => {
                event.accepted = true
                selection.keyPressed(event.key, event.modifiers)
            }
            Keys.onReleased: event => {
                event.accepted = true
                if (event.key === Qt.Key_Home)
                    selection.keyPressed(event.key, event.modifiers)
            }

            ScrollBar.vertical: ScrollBar {
                id: vertical_bar
                property bool needed: false
                policy: vertical_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            ScrollBar.horizontal: ScrollBar {
                id: horizontal_bar
                property bool needed: false
                policy: horizontal_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            delegate: DelegateChooser {
                role: "visualType"

                DelegateChoice {
                    roleValue: Enums.StatisticsVisualType.Text
                    StatTextColumnDelegate {
                        id: text_cell
                        // The row's roles: `display` names the button's own
                        // property here.
                        required property var model
                        tableItem: root
                        modelData: text_cell.model.display
                        textFound: root.searchRow !== null && root.textMatches(text_cell.text)
                    }
                }
                DelegateChoice {
                    roleValue: Enums.StatisticsVisualType.Array
                    StatArrayColumnDelegate {
                        id: array_cell
                        required property var model
                        tableItem: root
                        object: array_cell.model.display
                    }
                }
                // Other kinds draw nothing.
                DelegateChoice {
                    Item {}
                }
            }
        }
    }
    // Delayed: each bar's margin narrows the room the other one measures.
    Binding {
        target: vertical_bar
        property: "needed"
        delayed: true
        value: table_view.contentHeight > table_view.height - table_view.bottomMargin
    }
    Binding {
        target: horizontal_bar
        property: "needed"
        delayed: true
        value: table_view.contentWidth > table_view.width - table_view.rightMargin
    }
}
