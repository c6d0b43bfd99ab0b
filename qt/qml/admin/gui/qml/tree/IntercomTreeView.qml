// The tree table of the connections area: devices with their abonents and
// slots, or intercom groups with their members, over a sort and filter
// proxy that decides the columns, their order and the kind of each cell.
// The view only draws: widths by role, the five kinds of cell, hover and
// press feedback shared by a whole row, the current-row frame, the label
// the VU and status cells share, and the cells a search text highlights.
// Its tree, header, cells, selection and keys, drag and drop, column
// widths, shortcuts, current-row frame, hover texts, menus and the cells'
// rules are pieces of this folder, one of each per view; the view holds
// them together and keeps the calls its owners make.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    // The common parent of the dragged labels of every tree between which
    // rows can be dragged: the label is not clipped by the tree and survives
    // its scrolling.
    required property Item globalDragParent
    // Objects being dragged anywhere in the window: rows that cannot take
    // them are drawn disabled.
    required property var globalDraggedObjects
    // Rows of this view may be dragged.
    property bool dragEnabled: true
    // Role to width in pixels, of the shown columns.
    property var columnWidths: ({})
    // Role to starting width, filled on completion.
    property var defaultColumnWidths: ({})
    readonly property int defaultColumnWidth: Style.defaultTableTextWidth * fontMetrics.averageCharacterWidth
    // The expand indicator's parts, one component for all the cells: a
    // loader given the file's URL makes a component of it at each loading.
    // Made from the file, not declared here: this file's components are
    // bound to its context, and the cells' loaders are not in it.
    readonly property Component expandIndicatorComponent: Qt.createComponent("IntercomTreeViewExpandIndicator.qml")
    readonly property int rowHeight: 20
    // The view is on the page holding the keyboard focus of its window half.
    property bool withinFocus: false
    property alias model: tree_view.model
    property alias treeView: tree_view
    property alias tableHeader: header
    property alias objectSelection: object_selection
    // Objects being dragged from this view.
    property alias draggedObjects: draggable.draggedObjects
    property alias withCtrlModifier: tree_view.withCtrlModifier
    property bool dbgLogEnabled: false
    // The index last made current or selected.
    property var lastSelectedIdx: null
    property string searchText: ""
    property bool searchIgnoreCase: false
    property bool searchContains: true
    // Widen columns without a manual width to their content.
    property bool autoGrowNonManualColumnWidths: false
    // Columns the user has not sized start as wide as their heading and the
    // rows first shown (and widen for wider rows shown later), the title
    // column taking the width the others leave: the base tables' rule.
    property bool fitColumnsAtFirstShow: false
    // The column that takes the free width while columns are fitted.
    readonly property int titleRole: root.fitColumnsAtFirstShow ? Enums.Role.TreeTitleOrId : -1
    // Set by the owner: the selection can be connected with the other half,
    // so its menus offer Connect ("Connect with" and this name when set).
    property bool canCreateIcomConnectionWithSelected: false
    property string canCreateIcomConnectionWithAboName: ""
    // The kind of side page holding the view and the kind shown in the other
    // half, as the Connections area numbers them (Empty is 8).
    required property int currentAreaType
    property int oppositeAreaType: 8
    // The object menus, for the owner to add entries to when their object
    // is set; null until the view's menus are first needed.
    readonly property Menu deviceMenu: root.contextMenus?.deviceMenu ?? null
    readonly property Menu abonentMenu: root.contextMenus?.abonentMenu ?? null
    readonly property Menu defaultMenu: root.contextMenus?.defaultMenu ?? null
    // The context menus, their pop-ups and the page-name dialog, made at
    // their first use.
    readonly property IntercomTreeViewMenus contextMenus: menus_loader.item as IntercomTreeViewMenus

    // The user toggled a row by its expand indicator; `expanded` is the new state.
    signal rowExpandedChangedByUser(int row, bool expanded, var model)
    // `column` is the clicked column's role, -1 right of the last column.
    signal headerRightClicked(point header_point, int column)
    signal propertiesRequested()
    // Go to the object on the other half of the window.
    signal followIcomAbonent(var obj)
    // Connect the selection with the other half.
    signal createIcomConnection()
    // Disconnect or remove the objects.
    signal disconnectObjects(var objects)

    // Runs `work` on the next event-loop turn, once however often asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }
    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log("IntercomTreeView: " + str)
    }

    // Column widths: IntercomTreeViewColumnWidths.
    function updateColumnWidths() { widths.update() }
    function updateColumnWidthsLater() { widths.updateLater() }
    function setColumnWidth(role: int, width: var) { widths.set(role, width) }
    function fitContent(column: int, header_width: int, role: int) { widths.fitContent(column, header_width, role) }
    function checkGrowColumnWidth(column: int, width: int) { widths.checkGrow(column, width) }
    // The width the tree gives a role: its own, and the free width besides
    // for the title column.
    function shownColumnWidth(role: int): real {
        const width = root.columnWidths[role] ?? root.defaultColumnWidth
        return role !== -1 && role === fitted_widths.freeWidthRole ? width + fitted_widths.freeWidth : width
    }
    function forceLayout() {
        tree_view.forceLayout()
        header.forceLayout()
    }
    // The content height is right only after an immediate layout; the next
    // turn's catches what the first one loaded.
    function forceLayoutNowAndLater() {
        root.forceLayout()
        root.later(root.forceLayout)
    }
    // Forces a layout once the rightmost visible column has its cells, so the
    // header and the last column line up after a horizontal scroll.
    function layoutRightColumn() {
        const column = tree_view.rightColumn
        if (column < 0)
            return
        if (tree_view.isColumnLoaded(column))
            root.forceLayout()
        else
            root.later(root.layoutRightColumn)
    }
    function layoutRightColumnLater() { root.later(root.layoutRightColumn) }
    function expandAll() {
        tree_view.expandRecursively(-1, -1)
        root.forceLayoutNowAndLater()
    }
    function collapseAll() {
        tree_view.collapseRecursively(-1)
        root.forceLayoutNowAndLater()
    }
    // The cells' rules: IntercomTreeViewCellRules.
    function picturesWhite(selected: bool, down: bool): bool { return rules.picturesWhite(selected, down) }
    function resolveConnectionStateColor(state: int, deviceEnabled: bool): color {
        return rules.connectionStateColor(state, deviceEnabled)
    }

    // Selection (IntercomTreeViewSelection): only the tree column's indexes
    // are ever selected; whenever the current index moves to a row, that row
    // is selected too.
    function clearSelectionAndSetCurrentSelectedIndex(idx: var) { selection.clearAndSetCurrent(idx) }
    function setCurrentToggledIndex(idx: var) { selection.setCurrentToggled(idx) }
    function selectFirstRow() { selection.clearAndSetCurrent(tree_view.modelIndex(0, 0)) }
    function selectLastRow() { selection.clearAndSetCurrent(tree_view.modelIndex(0, tree_view.rows - 1)) }
    function selectNext(position: int): int { return selection.selectNext(position) }
    function clearSelectionAndSetCurrentSelectedObject(obj: var) { selection.selectObject(obj) }
    function positionAtSelectedObject() { selection.positionAtSelectedObject() }
    function deselectCollapseItems(idx: var) { selection.deselectCollapseItems(idx) }
    function deselectCollapseItemsByRow(row: int) { selection.deselectCollapseItems(tree_view.modelIndex(0, row)) }
    function checkSelectedObjectForSingleAbonent(): bool { return selection.hasSingleAbonent() }
    function getSingleSelectedAbonentObject(): var { return selection.singleAbonent() }
    function setTestMode(object: var, mode: int): var {
        if (object && object.type === Enums.EntryType.Abonent)
            return object.setAndResolveTestMode(mode)
        return false
    }
    function setSelectedAbonentTestMode(mode: int) {
        const abonent = selection.singleAbonent()
        if (abonent)
            root.setTestMode(abonent, mode)
    }
    // The rows chosen before a reset while they are there, else the first.
    function onModelReset() { root.later(selection.kept.restore) }

    // The context menus' calls.
    function onContextMenuClosed() { root.menus().onContextMenuClosed() }
    function showAssignMenu(empty_slot_obj: var, position: point) {
        root.menus().showAssignMenu(empty_slot_obj, position)
    }
    function showReplaceRmMenu(multi_abo_obj: var, position: point) {
        root.menus().showReplaceRmMenu(multi_abo_obj, position)
    }
    function pageNameChange(slotObject: var) { root.menus().pageNameChange(slotObject) }
    // The context menus, made now if they are not yet.
    function menus(): IntercomTreeViewMenus {
        if (!root.contextMenus)
            menus_loader.setSource("IntercomTreeViewMenus.qml", {view: root, treeView: tree_view})
        return root.contextMenus
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    // The view's pieces, one of each per view.
    IntercomTreeViewSelection {
        id: selection
        view: root
        treeView: tree_view
        selectionModel: selection_model
        objectSelection: object_selection
        dataManager: ctx.dataManager
    }
    IntercomTreeViewKeys {
        id: keys
        view: root
        treeView: tree_view
        selectionModel: selection_model
        objectSelection: object_selection
        selection: selection
        dataManager: ctx.dataManager
    }
    IntercomTreeViewShortcuts {
        view: root
        treeView: tree_view
        selectionModel: selection_model
        objectSelection: object_selection
        selection: selection
        keys: keys
        window: ctx.window
        dataManager: ctx.dataManager
    }
    IntercomTreeViewColumnWidths {
        id: widths
        view: root
        treeView: tree_view
        header: header
        fontMetrics: fontMetrics
        window: ctx.window
    }
    BaseTableColumnWidths {
        id: fitted_widths
        tableView: tree_view
        header: header
        area: root
        followsTable: root.fitColumnsAtFirstShow
    }
    // A reset means the page's width, not the fitted one again.
    Connections {
        target: header
        enabled: root.fitColumnsAtFirstShow
        function onResetDefaultWidthRequested(role: int) { fitted_widths.resetDefault(role) }
    }
    IntercomTreeViewCellRules {
        id: rules
        view: root
        withinFocus: root.withinFocus
        treeView: tree_view
        tooltipLabel: tooltip_label
    }

    onColumnWidthsChanged: root.later(root.forceLayout)
    onActiveFocusChanged: {
        if (root.activeFocus)
            tree_view.forceActiveFocus()
    }
    Component.onCompleted: widths.fillDefaults()

    FontMetrics {
        id: fontMetrics
        font.pixelSize: Style.tableTextPixelSize
    }

    // The grid lines: the 1-pixel spacings between the cells show this
    // colour, over the filled part of the table only.
    Rectangle {
        objectName: "treeGrid"
        x: layout.x
        y: layout.y + header.height
        width: Math.min(tree_view.width, tree_view.contentItem.x + tree_view.contentWidth + tree_view.columnSpacing)
        height: layout.spacing + Math.min(tree_view.height,
                                          tree_view.contentItem.y + tree_view.contentHeight + tree_view.rowSpacing)
        color: root.palette.midlight
        visible: tree_view.rows > 0
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: tree_view.rowSpacing

        IntercomTreeViewHeader {
            id: header
            view: root
            widths: widths
            Layout.fillWidth: true
            syncView: tree_view
            rightMargin: tree_view.verticalBarWidth
        }

        IntercomTreeViewTable {
            id: tree_view

            property alias currentIndex: selection_model.currentIndex

            view: root
            selectionModel: selection_model
            keys: keys
            frame: current_row_frame
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: IntercomTreeViewCells {
                view: root
                treeView: tree_view
                rules: rules
                widths: widths
                draggable: draggable
                selection: selection
                cellToolTip: cell_tooltip
                hoverLabel: tooltip_label
                dragTarget: drag_target
                window: ctx.window
                dataManager: ctx.dataManager
                rowHeight: root.rowHeight
                searchText: root.searchText
                searchContains: root.searchContains
                searchIgnoreCase: root.searchIgnoreCase
                globalDraggedObjects: root.globalDraggedObjects
                globalDragParent: root.globalDragParent
                withinFocus: root.withinFocus
                autoGrowNonManualColumnWidths: root.autoGrowNonManualColumnWidths
                expandIndicatorComponent: root.expandIndicatorComponent
                dbgLogEnabled: root.dbgLogEnabled
            }
        }
    }

    // The frame of the current row, above every cell.

    IntercomTreeViewCurrentRowFrame {
        id: current_row_frame
        view: root
        treeView: tree_view
        selectionModel: selection_model
    }

    ObjectSelection {
        id: object_selection
        objectName: "objectSelection"
    }
    Connections {
        target: root
        function onWithinFocusChanged() { tree_view.withCtrlModifier = false }
    }

    // Its model follows the tree's (IntercomTreeViewTable).
    ItemSelectionModel {
        id: selection_model
    }

    // Made at the first menu the user opens: a session shows many views
    // and opens the menus of few, and they are a good part of what making
    // a view costs.
    Loader {
        id: menus_loader
        anchors.fill: parent
    }

    IntercomTreeViewHoverLabel {
        id: tooltip_label
        treeView: tree_view
    }
    IntercomTreeViewCellToolTip {
        id: cell_tooltip
    }

    // The label that follows the pointer while rows of this view are
    // dragged, and the rules of what is dragged and dropped.
    IntercomTreeViewDrag {
        id: draggable
        view: root
        treeView: tree_view
        objectSelection: object_selection
        selection: selection
        dataManager: ctx.dataManager
        window: ctx.window
    }

    // What the cells' mouse areas drag (IntercomTreeViewCells).
    Item {
        id: drag_target
    }
}
