// The operator's button field of one matrix layout: a grid of large buttons,
// each bound to an abonent (or one channel slot of it), with the toolbar
// above. The operator selects buttons and connects, blocks or disconnects
// them; the administrator creates and edits layouts in the same view. An
// empty `currentLayoutId` makes a new layout.
//
// The operator's selection rules live in `MatrixLayoutSelection`, the
// toolbar in `MatrixLayoutToolbar`, the editing controls in
// `MatrixLayoutEditBar` and `MatrixLayoutEditMenu`, the operator's toolbar
// group, context menu and properties column in their own files; the view
// holds the state they share and forwards its functions to them. The grid's
// cell, the rules it draws by and the search are `MatrixLayoutFieldCells`
// (made once for the view), a button's face `MatrixLayoutFieldButton`; the
// table itself is laid out here: the cells' sizes, the scroll bars, and the
// hover description.
//
// Reads the root-context name `_icom_data_manager` and the window's
// `generalSettings`, `textFound`, `visibility`, `resetSelection`; writes the
// window's `toolBarHelpTextOperator` while it exists.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    required property bool isCurrent
    property bool onlyOperatorMode: false
    property bool forcedOperatorFullscreen: false
    property string currentLayoutId: ""

    enum GroupCreateMode {
        None,
        WithReplicationMaster,
        WithoutReplicationMaster
    }
    enum EffectState {
        WithoutEffect,
        Static,
        Flashing
    }
    enum SearchState {
        NoSearch,
        SearchNotFound,
        SearchFound
    }

    readonly property bool layoutsListExpanded: toolbar.layoutsListChecked
    readonly property bool propertiesExpanded: toolbar.propertiesChecked && !root.isEditingLayout
    property bool editLocked: true
    readonly property bool inLayoutCreateMode: root.currentLayoutId === ""
    readonly property bool canCreateLayout: root.inLayoutCreateMode && buttons_model.layoutTitle !== ""
    readonly property bool isEditingLayout: (root.inLayoutCreateMode || !root.editLocked) && !root.onlyOperatorMode

    property string currentConnectionId: ""
    readonly property var currentConnectionObject: ctx.manager && root.currentConnectionId !== ""
                                                   ? ctx.manager.getIcomConnectionObjectById(root.currentConnectionId)
                                                   : null
    property int connectUpdateCounter: 0
    // Both follow the selection rules; writable so that a host (a test of
    // the faces) can pin them without a selection that would produce them.
    property bool canConnect: selection.canConnect
    property int groupCreateMode: MatrixLayoutButtonsArea.GroupCreateMode.None
    property var groupReplicationMasterButtonPersistentIndex: null
    property bool canBeginCreateGroup: selection.canBeginCreateGroup

    readonly property int managerMatrixButtonsHeight: Style.managerMatrixButtonsHeight
    property color iconColor: Style.managerMatrixButtonsIconColor

    property var buttonPersistentIndexForProperties: null
    property var abonentObjectForProperties: null
    property var icomAbonentObjectForProperties: null

    property int currentHoveredButtonIndexNumber: -1
    property string currentHoveredButtonDescription: ""

    // The shared pieces the helper files reach through the view.
    readonly property MatrixButtonsTableModel buttonsModel: buttons_model
    readonly property ItemSelectionModel selectionModel: selection_model
    readonly property TableView table: buttons_table
    // The table's automatic cell size (before the user's sizes apply): the
    // layout's columns and its rows of one screen share the table, less the
    // scroll bars whether they are shown or not, none below 80 pixels, less
    // the spacing. The size fields show it while their boxes are unchecked.
    readonly property int autoColumnWidth: ctx.autoSize(buttons_table.width - vertical_bar.width,
                                                        buttons_model.buttonColumnCount)
    readonly property int autoRowHeight: ctx.autoSize(buttons_table.height - horizontal_bar.height,
                                                      buttons_model.buttonRowCount)

    // A cell the model reported changed, with the roles it named; a change
    // of several cells is reported by its top-left cell only.
    signal buttonDataChanged(var cell_index, var roles)

    // Settles unsaved edits of the shown layout (and the properties shown),
    // then calls `then_cb`.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        toolbar.resolveUnsavedChangesAndThen(then_cb)
    }
    function assignToButton(button_model_index: var, target_entry_ptr: var) {
        buttons_model.assignToButton(button_model_index, target_entry_ptr)
    }
    function checkConnect(check_only: bool): bool {
        return selection.checkConnect(check_only)
    }
    function doConnect() {
        selection.doConnect()
    }
    function resetGroupCreateMode() {
        selection.resetGroupCreateMode()
    }
    function clearSelection() {
        selection.clearSelection()
    }
    function clearAndSelectAllButtonsFromConnection(conn_id: string) {
        selection.clearAndSelectAllButtonsFromConnection(conn_id)
    }
    function updateTimer() {
        selection.updateTimer()
    }
    function updateAbonentObjectForProperties(abo_e_ptr: var) {
        selection.updateAbonentObjectForProperties(abo_e_ptr)
    }
    function updateIcomAbonentObjectForProperties(iabo_e_ptr: var) {
        selection.updateIcomAbonentObjectForProperties(iabo_e_ptr)
    }
    function updatePropertiesObjects() {
        selection.updatePropertiesObjects()
    }
    function checkUnsavedProperties() {
        selection.checkUnsavedProperties()
    }
    // Opens the properties column (the properties toggle checked).
    function showProperties() {
        toolbar.showProperties()
    }
    // Back to no selection and no properties button.
    function reset() {
        root.clearSelection()
        root.buttonPersistentIndexForProperties = null
    }
    // A left click on a cell that has a button (`cell_index`: its model
    // index).
    function buttonLeftClicked(cell_index: var) {
        selection.buttonLeftClicked(cell_index)
    }
    // A right click at (x, y) of `item`: the edit menu while editing, the
    // operator menu otherwise.
    function buttonRightClicked(cell_index: var, item: Item, x: real, y: real) {
        const entry_ptr = buttons_model.data(cell_index, MatrixButtonsTableModel.Role.EntryPtr)
        const pindex = buttons_model.getPersistentModelIndex(entry_ptr)
        if (root.isEditingLayout) {
            edit_menu.openFor(pindex, item, x, y)
            return
        }
        const title = buttons_model.data(cell_index, MatrixButtonsTableModel.Role.AbonentTitleOrId)
        if (title)
            operator_menu.openFor(pindex, item, x, y)
    }
    // The pointer entered or left the face of the button at `index_number`
    // (row * columns + column). A leave counts only while that button is
    // still the hovered one: moving straight onto a neighbour may report
    // the neighbour's enter before this leave.
    function buttonHoverChanged(index_number: int, entry_ptr: var, hovered: bool) {
        if (hovered) {
            root.currentHoveredButtonIndexNumber = index_number
            root.currentHoveredButtonDescription = buttons_model.getButtonDescription(entry_ptr)
        } else if (root.currentHoveredButtonIndexNumber === index_number) {
            root.currentHoveredButtonIndexNumber = -1
            root.currentHoveredButtonDescription = ""
        }
    }

    onCurrentLayoutIdChanged: root.reset()
    onButtonPersistentIndexForPropertiesChanged: root.updatePropertiesObjects()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var manager: _icom_data_manager
        readonly property var window: appWindow
        // qmllint enable unqualified
        readonly property var settings: ctx.window.generalSettings

        property bool alive: true
        readonly property int spacing: 2

        // Every cell has the user's size while it is enabled, else the
        // automatic one.
        readonly property int columnWidth: ctx.settings.operatorLayoutButtonsUserWidthEnabled
                                           ? ctx.settings.operatorLayoutButtonsUserWidth : root.autoColumnWidth
        readonly property int rowHeight: ctx.settings.operatorLayoutButtonsUserHeightEnabled
                                         ? ctx.settings.operatorLayoutButtonsUserHeight : root.autoRowHeight

        // The table's rows and columns as the model has them now.
        property int tableRows: 0
        property int tableColumns: 0
        readonly property real contentWidth: ctx.extent(ctx.tableColumns, ctx.columnWidth)
        readonly property real contentHeight: ctx.extent(ctx.tableRows, ctx.rowHeight)
        // A bar is needed when the content does not fit beside the other
        // bar; while it is, it is always shown and the content keeps clear
        // of it.
        readonly property bool verticalBarNeeded: ctx.contentHeight > buttons_table.height - horizontal_bar.height
        readonly property bool horizontalBarNeeded: ctx.contentWidth > buttons_table.width - vertical_bar.width

        function autoSize(room: real, count: int): int {
            return Math.floor(Math.max(room / Math.max(count, 1), 80) - ctx.spacing)
        }
        function extent(count: int, size: int): real {
            return count > 0 ? count * size + (count - 1) * ctx.spacing : 0
        }
        function updateTableSize() {
            ctx.tableRows = buttons_model.rowCount()
            ctx.tableColumns = buttons_model.columnCount()
            ++cells.titlesRevision
        }

        // The table asks every cell's size again; not while the model
        // resets (the new layout's size arrives inside the reset), whose
        // end rebuilds the table anyway: a layout then would build the
        // cells over the half-reset model only to throw them away.
        property bool modelResetting: false
        onColumnWidthChanged: {
            if (!ctx.modelResetting)
                buttons_table.forceLayout()
        }
        onRowHeightChanged: {
            if (!ctx.modelResetting)
                buttons_table.forceLayout()
        }
    }

    // The window's help line shows the hovered button's description while
    // the view exists, and what it showed before once the view goes.
    Binding {
        target: ctx.window
        property: "toolBarHelpTextOperator"
        value: root.currentHoveredButtonDescription
        when: ctx.alive
        restoreMode: Binding.RestoreBindingOrValue
    }
    Component.onDestruction: ctx.alive = false

    MatrixButtonsTableModel {
        id: buttons_model
        intercomDataManager: ctx.manager
        layoutId: root.currentLayoutId

        onModelAboutToBeReset: ctx.modelResetting = true
        onModelReset: {
            ctx.modelResetting = false
            ctx.updateTableSize()
            root.reset()
        }
        onRowsInserted: ctx.updateTableSize()
        onRowsRemoved: ctx.updateTableSize()
        onColumnsInserted: ctx.updateTableSize()
        onColumnsRemoved: ctx.updateTableSize()
        onLayoutChanged: ctx.updateTableSize()
        Component.onCompleted: ctx.updateTableSize()
    }

    Connections {
        target: buttons_model

        // The model reports one cell at a time.
        function onDataChanged(top_left: var, bottom_right: var, roles: var) {
            if (top_left.row !== bottom_right.row || top_left.column !== bottom_right.column)
                console.log("Unsupported dataChanged from MatrixButtonsTableModel: topLeft != bottomRight")
            if (roles.length === 0 || roles.indexOf(MatrixButtonsTableModel.Role.AbonentTitleOrId) >= 0)
                ++cells.titlesRevision
            root.buttonDataChanged(top_left, roles)
        }
    }

    ItemSelectionModel {
        id: selection_model
        model: buttons_model
    }

    MatrixLayoutSelection {
        id: selection
        area: root
    }

    MatrixLayoutEditMenu {
        id: edit_menu
        area: root
    }

    MatrixLayoutOperatorMenu {
        id: operator_menu
        area: root
    }

    MatrixLayoutFieldCells {
        id: cells
        table: buttons_table
        model: buttons_model
        toolbar: toolbar
        window: ctx.window
        settings: ctx.settings
        spacing: ctx.spacing
        currentConnectionId: root.currentConnectionId
        groupCreateMode: root.groupCreateMode
        groupReplicationMasterButtonPersistentIndex: root.groupReplicationMasterButtonPersistentIndex
        canConnect: root.canConnect
        canBeginCreateGroup: root.canBeginCreateGroup
        propertiesExpanded: root.propertiesExpanded
        abonentObjectForProperties: root.abonentObjectForProperties
        buttonPersistentIndexForProperties: root.buttonPersistentIndexForProperties

        onButtonHovered: (index_number, entry_ptr, hovered) => root.buttonHoverChanged(index_number, entry_ptr, hovered)
        onButtonLeftClicked: cell_index => root.buttonLeftClicked(cell_index)
        onButtonRightClicked: (cell_index, item, x, y) => root.buttonRightClicked(cell_index, item, x, y)
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.window
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MatrixLayoutToolbar {
            id: toolbar
            area: root
            hostWindow: ctx.window
            searching: cells.searchText !== ""
            foundCount: cells.searchFoundCount
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TableView {
                id: buttons_table
                objectName: "matrixLayoutButtonsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: buttons_model
                selectionModel: selection_model
                interactive: true
                keyNavigationEnabled: false
                pointerNavigationEnabled: false
                columnSpacing: ctx.spacing
                rowSpacing: ctx.spacing
                rightMargin: ctx.verticalBarNeeded ? vertical_bar.width : 0
                bottomMargin: ctx.horizontalBarNeeded ? horizontal_bar.height : 0
                columnWidthProvider: function (column) { return ctx.columnWidth }
                rowHeightProvider: function (row) { return ctx.rowHeight }

                ScrollBar.vertical: ScrollBar {
                    id: vertical_bar
                    objectName: "matrixLayoutVerticalBar"
                    policy: ctx.verticalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                ScrollBar.horizontal: ScrollBar {
                    id: horizontal_bar
                    objectName: "matrixLayoutHorizontalBar"
                    policy: ctx.horizontalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                delegate: cells.cell
            }

            MatrixLayoutPropertiesColumn {
                id: properties_column
                area: root
                visible: root.propertiesExpanded
                Layout.fillHeight: true
            }
        }
    }
}
