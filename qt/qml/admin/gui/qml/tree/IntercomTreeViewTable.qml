// The tree of the intercom tree view, which the view gives its cells: rows
// of one height, columns as wide as the view's widths by role, the answers
// the cells ask of it (the selected rows, the hovered, pressed and menu
// rows), its scroll bars, and the keys, which the view's keys handle. It
// follows its model's signals, and its selection follows its model.
import QtQuick
import QtQuick.Controls
import admin.gui

TreeView {
    id: table

    // The IntercomTreeView holding the tree: its row height, widths, layout
    // and model calls. Untyped: the view makes this item, and a property of
    // the view's own type would make a cycle of types.
    required property var view
    required property ItemSelectionModel selectionModel
    required property IntercomTreeViewKeys keys
    required property IntercomTreeViewCurrentRowFrame frame

    property bool hasSelection: table.selectionModel.hasSelection
    // Whether the tree-column index of a row is selected, by row, as the
    // cells asked: every cell of a row asks, and each answer is a walk
    // through the proxy. A new, empty one whenever the selection (once for a
    // burst of changes) or the rows change; the cells read it, so they ask
    // again then.
    property var selectedRows: ({})
    property bool withCtrlModifier: false
    property int tooltipLastHoveredRow: -1
    property int tooltipLastHoveredCol: -1
    property int hoveredRow: -1
    property int hoveredIndicatorRow: -1
    property int downRow: -1
    property int contextMenuRow: -1
    // The cells' locale. A control made or moved looks for its locale in
    // each ancestor's "locale" property, by name, up to the first control or
    // the window: for a cell a walk through the whole page. Found here it
    // stops at the view. The cells format nothing by it.
    property var locale: Qt.locale()
    readonly property real verticalBarWidth: vertical_bar.width

    function forgetSelectedRows() { table.selectedRows = {} }
    // Rows came, went or moved: the cells' answers and the current row's
    // frame follow.
    function rowsShifted() {
        table.forgetSelectedRows()
        table.frame.updateLater()
    }
    function isRowSelected(row: int): bool {
        const known = table.selectedRows
        let selected = known[row]
        if (selected === undefined) {
            selected = table.selectionModel.isSelected(table.modelIndex(0, row))
            known[row] = selected
        }
        return selected
    }
    // Chooses, fills and opens the menu of the row or of the selection at
    // `root_pos`, in the view's coordinates.
    function openContextMenu(root_pos: point, is_selection: bool, single_object: var, row: int) {
        table.view.menus().openContextMenu(root_pos, is_selection, single_object, row)
    }

    objectName: "treeView"
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    maximumFlickVelocity: 700
    clip: true
    selectionBehavior: TableView.SelectionDisabled
    selectionModel: table.selectionModel
    rowSpacing: 1
    columnSpacing: 1
    rightMargin: vertical_bar.needed ? vertical_bar.width : 0
    bottomMargin: horizontal_bar.needed ? horizontal_bar.height : 0
    rowHeightProvider: () => table.view.rowHeight
    columnWidthProvider: column => table.view.shownColumnWidth(table.model ? table.model.getColumnRole(column) : -1)

    onColumnsChanged: table.view.updateColumnWidthsLater()
    onRightColumnChanged: table.view.layoutRightColumnLater()
    onExpanded: table.rowsShifted()
    onCollapsed: table.rowsShifted()
    onModelChanged: {
        table.forgetSelectedRows()
        table.view.onModelReset()
    }
    onRowsChanged: table.forgetSelectedRows()

    // The view selects by itself: the tree's own keys and taps would move
    // its current index past the view's rules.
    keyNavigationEnabled: false
    pointerNavigationEnabled: false
    // Every key press that reaches the tree stays here, handled or not.
    Keys.onPressed: event => {
        event.accepted = true
        table.keys.pressed(event)
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Control)
            table.withCtrlModifier = false
    }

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

    // The model's signals; the selection and these follow the tree's model,
    // and a tree without one keeps the last (a model taken away reads as
    // undefined, which neither can take).
    Connections {
        id: model_connections
        ignoreUnknownSignals: true

        function onColumnsFilterChanged() { table.view.updateColumnWidthsLater() }
        function onColumnsMoved() { table.view.later(table.view.forceLayout) }
        function onLayoutChanged() {
            table.forgetSelectedRows()
            table.view.forceLayoutNowAndLater()
            table.frame.updateLater()
        }
        function onModelReset() {
            table.forgetSelectedRows()
            table.view.onModelReset()
        }
        function onRowsInserted() { table.rowsShifted() }
        function onRowsRemoved() { table.rowsShifted() }
        function onRowsMoved() { table.rowsShifted() }
    }
    Binding {
        target: table.selectionModel
        property: "model"
        value: table.model
        when: table.model !== undefined && table.model !== null
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: model_connections
        property: "target"
        value: table.model
        when: table.model !== undefined && table.model !== null
        restoreMode: Binding.RestoreNone
    }
}
