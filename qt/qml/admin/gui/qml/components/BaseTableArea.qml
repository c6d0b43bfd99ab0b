// The flat table most pages put their lists in: the sortable, movable and
// resizable header over a table view of the page's sort and filter proxy,
// rows selected as a desktop list selects them (click, Shift+click,
// Ctrl+click, Up and Down), column widths kept by column role (the user's,
// else a fitted one, else the page's default, else the table's; columns
// fitted to their values when rows first show, the free width to the title
// column), and the selected rows turned into the selected entry objects of
// `objectSelection`.
// The table holds no data and saves nothing: the page keeps the header's
// manual widths and the model's column set and order.
//
// Pages make their own cells from the two cells of components/table/
// (`BaseTableDelegate`, `BaseTableTextDelegate`; `BaseTableArea.BaseDelegate`
// and `BaseTableArea.TextDelegate` name them for QML outside the module);
// the default cell is a text cell. The table reads two names the program
// fixes: the main window (`appWindow`: its starting widths in characters and
// its `resetSelection` signal) and the data manager (`_icom_data_manager`:
// the objects of the selected rows). Its column widths and its selection are
// pieces of components/table/, one of each per table. The file leaves out
// the bound component behaviour: Qt refuses to make a bound inline
// component in another file.

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // False: clicks never select and the selected objects stay empty.
    property bool selectionAvailable: true
    // The default cells show a cut-off text in full in a tool tip.
    property bool showTextToolTip: false
    // False: the bar is never forced on and keeps no margin (it then shows
    // only as needed, over the cells).
    property bool showVerticalScrollBar: true
    property bool showHorizontalScrollBar: true
    // False: a page that keeps its own selection over a model reset
    // chooses the rows after it; otherwise the first row is selected.
    property bool selectFirstRowAfterReset: true
    property alias model: table_view.model
    property alias objectSelection: object_selection
    property alias tableView: table_view
    property alias rowHeight: table_view.rowHeight
    property alias tableHeader: header
    // Role to width in pixels of every shown column; a fitted width lives
    // only here.
    property var columnWidths: ({})
    // Role to width in pixels that the page starts columns with.
    property var defaultColumnWidths: ({})
    // The width of a column that has no other.
    property int defaultColumnWidth: Style.defaultTableTextWidth * table_font.averageCharacterWidth
    // The role of the column that takes the width the others leave free,
    // unless the user has sized it: the objects' titles where the table
    // shows them; -1 for none.
    property int titleRole: Enums.Role.TreeTitleOrId
    // The title column gives way to the others where they would leave the
    // table (BaseTableColumnWidths.titleGivesWay).
    property bool titleGivesWay: false
    // Columns the user has not sized start as wide as their heading and the
    // values first shown, and widen for wider values of rows shown later;
    // false keeps the page's defaults.
    property bool fitColumnsAtFirstShow: true

    // `column` is the clicked column's role. Points are in this item.
    signal headerRightClicked(point root_point, int column)
    signal delegateLeftClicked(point root_point, var model_idx)
    signal delegateRightClicked(point root_point, var model_idx)

    // Runs `work` at the end of this event-loop turn, once however often
    // asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    // Column widths: BaseTableColumnWidths.
    function updateColumnWidths() { widths.update() }
    function updateColumnWidthsLater() { root.later(root.updateColumnWidths) }
    function fitContent(column: int, header_width: int, role: int) { widths.fitContent(column, header_width, role) }
    function forceLayout() {
        table_view.forceLayout()
        header.forceLayout()
    }
    function forceLayoutLater() { root.later(root.forceLayout) }
    function fitAtFirstShowLater() {
        if (root.fitColumnsAtFirstShow)
            root.later(root.fitToShownRows)
    }
    // The rows just come get their cells first, so that they are measured.
    function fitToShownRows() {
        table_view.forceLayout()
        widths.fitAtFirstShow()
    }
    function getDefaultTextColumnWidths(): var { return widths.defaultTextWidths(ctx.window.defaultTableTextWidths) }
    function isSelected(model_idx: var): bool { return selection_model.isSelected(model_idx) }

    // The cells pages make theirs from (components/table/).
    component BaseDelegate: BaseTableDelegate {}
    component TextDelegate: BaseTableTextDelegate {}

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    FontMetrics {
        id: table_font
        font.pixelSize: Style.tableTextPixelSize
    }

    // The table's pieces, one of each per table.
    BaseTableColumnWidths {
        id: widths
        area: root
        tableView: table_view
        header: header
        fontMetrics: table_font
        titleGivesWay: root.titleGivesWay
    }
    BaseTableSelection {
        id: selection
        area: root
        tableView: table_view
        selectionModel: selection_model
        objectSelection: object_selection
        dataManager: ctx.dataManager
        rowHeight: table_view.rowHeight
    }

    ItemSelectionModel {
        id: selection_model
    }
    Binding {
        target: selection_model
        property: "model"
        value: table_view.model
        when: table_view.model !== undefined && table_view.model !== null
        restoreMode: Binding.RestoreNone
    }

    ObjectSelection {
        id: object_selection

        // An increment builds the list again: after a model reset the
        // selection model does not report the emptied selection by itself.
        property int updateCounter: 0
    }
    Binding {
        target: object_selection
        property: "selectedObjects"
        delayed: true
        // qmllint disable
        value: {
            // The dependencies the list is built again on.
            void object_selection.updateCounter
            void selection_model.selectedIndexes
            return selection.selectedObjects()
        }
        // qmllint enable
    }

    Connections {
        target: ctx.window
        function onResetSelection() {
            if (root.activeFocus)
                selection_model.clearSelection()
        }
    }
    // The proxy's signals; any model may lack some of them.
    Connections {
        target: table_view.model
        ignoreUnknownSignals: true
        function onColumnsFilterChanged() { root.updateColumnWidthsLater() }
        function onLayoutChanged() { root.forceLayoutLater() }
        function onModelReset() {
            if (root.selectFirstRowAfterReset)
                root.later(table_view.selectFirstRow)
        }
    }

    onColumnWidthsChanged: root.forceLayoutLater()
    Connections {
        target: widths
        function onFreeWidthChanged() { root.forceLayoutLater() }
    }

    // The grid lines: the 1-pixel spacings between the cells show this
    // colour, over the filled part of the table only.
    Rectangle {
        objectName: "tableGrid"
        x: layout.x
        y: layout.y + header.height
        width: Math.min(table_view.width, table_view.contentItem.x + table_view.contentWidth + table_view.columnSpacing)
        height: layout.spacing + Math.min(table_view.height,
                                          table_view.contentItem.y + table_view.contentHeight + table_view.rowSpacing)
        color: root.palette.midlight
        visible: table_view.rows > 0
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: table_view.rowSpacing

        SortTableHorizontalHeaderView {
            id: header
            objectName: "tableHeader"
            Layout.fillWidth: true
            syncView: table_view
            rightMargin: table_view.rightMargin
            textPixelSize: Style.tableTextPixelSize
            shortText: true

            onManualColumnWidthsChanged: root.updateColumnWidthsLater()
            onResetDefaultWidthRequested: role => widths.resetDefault(role)
            onFitContentRequested: (column, header_width, role) => root.fitContent(column, header_width, role)
            onHeaderRightClicked: (header_point, column) => {
                root.headerRightClicked(header.mapToItem(root, header_point), column)
            }
        }

        TableView {
            id: table_view
            objectName: "tableView"

            property int rowHeight: 26

            // Selection: BaseTableSelection.
            function clearSelectionAndSetCurrentSelectedIndex(idx: var) { selection.clearAndSetCurrent(idx) }
            function clearSelectionAndSetCurrentSelectedRow(row: int) {
                selection.clearAndSetCurrent(selection.rowIndex(row))
            }
            function selectFirstRow() { table_view.clearSelectionAndSetCurrentSelectedRow(0) }
            function extendSelectionToRow(row: int) { selection.extendToRow(row) }
            function toggleSelectionAndSetCurrentRow(row: int) { selection.toggleRow(row) }
            function onDelegateLeftClicked(table_point: point, idx: var) {
                root.delegateLeftClicked(table_view.mapToItem(root, table_point), idx)
            }
            function onDelegateRightClicked(table_point: point, idx: var) {
                root.delegateRightClicked(table_view.mapToItem(root, table_point), idx)
            }
            // Once the right-most visible column has its cells, header and
            // cells are laid out again, so that they line up.
            function checkRightColumn() {
                const column = table_view.rightColumn
                if (column < 0)
                    return
                if (table_view.isColumnLoaded(column)) {
                    root.fitAtFirstShowLater()
                    root.forceLayoutLater()
                } else {
                    root.later(table_view.checkRightColumn)
                }
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 700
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
            rowHeightProvider: () => table_view.rowHeight
            columnWidthProvider: column => {
                const role = table_view.model ? table_view.model.getColumnRole(column) : -1
                return widths.shownWidth(role)
            }

            onColumnsChanged: root.updateColumnWidthsLater()
            // Rows that come may hold wider values (scrolling fits nothing:
            // it would cost every page).
            onRowsChanged: root.fitAtFirstShowLater()
            // A hidden table (a page not shown) loads no more than its first
            // row: the rows it shows once shown, or grown taller, count too.
            onVisibleChanged: root.fitAtFirstShowLater()
            onHeightChanged: root.fitAtFirstShowLater()
            onWidthChanged: root.forceLayoutLater()
            onRightColumnChanged: root.later(table_view.checkRightColumn)

            // Every key press that reaches the table stays here.
            Keys.onPressed: event => {
                event.accepted = true
                if (event.key === Qt.Key_Down)
                    selection.stepCurrentRow(1)
                else if (event.key === Qt.Key_Up)
                    selection.stepCurrentRow(-1)
            }

            // A click beside the cells gives the table the focus.
            TapHandler {
                onTapped: (eventPoint, button) => {
                    const at = table_view.mapToItem(table_view.contentItem, eventPoint.position)
                    const cell = table_view.cellAtPosition(at, true)
                    if (cell.x < 0 || cell.y < 0)
                        table_view.forceActiveFocus()
                }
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

            delegate: BaseTableTextDelegate {
                tableView: table_view
                showTextToolTip: root.showTextToolTip
                selectionAvailable: root.selectionAvailable
            }
        }
    }
    // Delayed: each bar's margin narrows the room the other one measures.
    Binding {
        target: vertical_bar
        property: "needed"
        delayed: true
        value: root.showVerticalScrollBar && table_view.contentHeight > table_view.height - table_view.bottomMargin
    }
    Binding {
        target: horizontal_bar
        property: "needed"
        delayed: true
        value: root.showHorizontalScrollBar && table_view.contentWidth > table_view.width - table_view.rightMargin
    }
}
