// The "Control" page of the bottom stack: a grid of control cells, each
// holding at most one abonent with its level meters and the controls of the
// window's control mode. The cells live in the control model
// `_control_model`, which also keeps them across sessions; this page lays
// them out, selects them, moves them by drag and drop, takes abonents and
// devices dropped from the trees, and puts abonents into cells, replaces,
// clears and removes them with the questions those steps ask
// (ControlAreaDialogs). The menus are ControlAreaMenus, a cell
// ControlBaseDelegate in the form of the control mode.
//
// Reads the root-context names `_control_model`, `_qml_bridge` and
// `_dev_abo_slot_tree_model`, and the main window `appWindow` (its control
// mode, cell size settings and drag parent).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Pane {
    id: area

    readonly property int margins: 5
    property int groupRowSpacing: 2
    property int groupRowHeight: 20
    property int cellWidth: Number(ctx.window.generalSettings[ctx.window.controlWidthPropertyName] ?? 0) + area.margins
    property int cellHeight: Number(ctx.window.generalSettings[ctx.window.controlHeightPropertyName] ?? 0)
                             + area.margins + area.groupRowHeight + area.groupRowSpacing

    // The object's row of the device tree, null for no object.
    function treeIndex(obj: var): var {
        return obj ? ctx.tree.getPersistentModelIndex(obj.entryPtr) : null
    }

    // The device or abonent into the highest selected cell, asking before
    // it replaces an abonent, or into the first free cell.
    function assignObject(obj: var) {
        if (!ctx.cells)
            return
        const index = area.treeIndex(obj)
        if (!index)
            return
        const row = ctx.cells.getLastSelectedRow()
        grid.currentIndex = row
        if (row === -1)
            area.checkAssign(index, -1)
        else
            area.assignOrReplace(index, row)
    }

    // The tree index into cell `row`; an occupied cell is replaced only
    // after the question, and never by a device of several abonents.
    function assignOrReplace(model_idx: var, row: int) {
        if (!model_idx || !model_idx.valid || row < 0)
            return
        const old = ctx.cells.getAbonentObject(row)
        const occupied = !!old && old.valid === true
        const oldTitle = occupied ? old.title : ""
        const newTitle = String(ctx.tree.data(model_idx, Enums.Role.AbonentTitleOrId) ?? "")
        const type = ctx.tree.data(model_idx, Enums.Role.Type)
        if (type === Enums.EntryType.Device && ctx.tree.data(model_idx, Enums.Role.DeviceAlwaysOneAbonent) !== true) {
            if (occupied)
                dialogs.openMultiChannelWarning()
            else
                area.checkAssign(model_idx, row)
            return
        }
        if (type !== Enums.EntryType.Device && type !== Enums.EntryType.Abonent)
            return
        if (occupied)
            dialogs.openReplacement(oldTitle, newTitle, model_idx, row)
        else
            area.checkAssign(model_idx, row)
    }

    // Assigns unless the abonent (or one of the device's) already sits in
    // a cell; then its cells are marked and shown, and the user is asked.
    function checkAssign(idx: var, row: int) {
        const message = ctx.cells.checkAlreadyAssigned(idx, true)
        if (message === "") {
            area.assignIdxToRow(idx, row)
        } else {
            const first = ctx.cells.getFirstHighlightedRow()
            if (first !== -1)
                grid.positionViewAtIndex(first, GridView.Contain)
            dialogs.openAlreadyAssigned(message, idx, row)
        }
        if (grid.lastSelectedRow !== -1) {
            grid.currentIndex = row
            ctx.cells.selectCell(row, true)
        }
    }

    function assignIdxToRow(idx: var, row: var) {
        if (idx && row !== null && row !== undefined)
            ctx.cells.assign(idx, row)
        grid.currentIndex = row ?? -1
    }

    // True when the object has no test mode on; else the question opens
    // (which goes on with the removal or clearing) and the answer is false.
    function checkEnabledTestMode(obj: var, remove: bool): bool {
        if (!obj)
            return false
        let inTestMode = false
        if (obj.type === Enums.EntryType.Abonent)
            inTestMode = obj.testMode !== OrvCommonUi.Enums.ETestMode.Off
        else if (obj.type === Enums.EntryType.Device)
            inTestMode = obj.checkAbonentsInTestModes()
        else
            return false
        if (inTestMode)
            dialogs.openTestModeQuestion(obj, remove)
        return !inTestMode
    }

    function removeWithCheck(obj: var) {
        if (ctx.cells && area.checkEnabledTestMode(obj, true))
            area.remove(obj)
    }
    // Every cell of the abonent, or of the device's abonents, is deleted.
    function remove(obj: var) {
        const index = area.treeIndex(obj)
        if (index)
            ctx.cells.deleteCell(index)
    }
    function clearCellWithCheck(row: int) {
        const object = ctx.cells.getAbonentObject(row)
        if (object)
            area.clearWithCheck(object)
        else
            ctx.cells.clearAbonent(row)
    }
    function clearWithCheck(obj: var) {
        if (area.checkEnabledTestMode(obj, false))
            area.clear(obj)
    }
    // The abonent, or the device's abonents, leave every cell; the cells
    // stay.
    function clear(obj: var) {
        const index = area.treeIndex(obj)
        if (index)
            ctx.cells.clearDevAboCells(index)
    }

    function openAddCellsDialog() { dialogs.openAddCells() }
    function clearAllAbonents() { dialogs.openClearAll() }
    function deleteAllCells() { dialogs.openDeleteAll() }

    // Selects and shows the first cell of the abonent; nothing for an
    // abonent in no cell.
    function positionAtAbonentId(abonent_id: string) {
        if (!ctx.cells)
            return
        const row = ctx.cells.getFirstAbonentRow(abonent_id)
        if (row === -1)
            return
        ctx.cells.clearSelection()
        grid.lastSelectedRow = row
        grid.currentIndex = row
        if (grid.currentItem)
            grid.currentItem.forceActiveFocus()
        grid.positionViewAtIndex(row, GridView.Contain)
        ctx.cells.selectCell(row, true)
    }

    padding: 0

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property QmlBridge bridge: _qml_bridge
        // Null where the control model or the device tree is not published
        // (a window shown without them): then the area shows no cells and
        // does nothing.
        readonly property var cells: typeof _control_model !== "undefined"
                                     && typeof _dev_abo_slot_tree_model !== "undefined" ? _control_model : null
        readonly property var tree: typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model : null
        // qmllint enable unqualified
        readonly property int mode: ctx.window.controlMode
        readonly property int groupTextPixelSize: ctx.window.generalSettings.operatorLayoutGroupsTextPixelSize
    }

    // Not named after the cells' own `actions` property: within a cell,
    // `actions: actions` could resolve to that property and bind it to
    // itself, leaving the cell without its area's actions.
    ControlAreaCellActions {
        id: cell_actions

        area: area
        grid: grid
        draggable: draggable
        dragTarget: drag_target
        menus: menus
        cells: ctx.cells
        window: ctx.window
    }

    Component {
        id: default_cell

        ControlDefaultDelegate {
            actions: cell_actions
        }
    }
    Component {
        id: extended_cell

        ControlExtendedDelegate {
            actions: cell_actions
        }
    }
    Component {
        id: compact_cell

        ControlCompactDelegate {
            actions: cell_actions
        }
    }

    // Below the cells: drops and taps on the grid's free space.
    DropArea {
        objectName: "controlFreeSpaceDropArea"
        anchors.fill: grid
        onDropped: drop => cell_actions.dropOnFreeSpace(drop.source)
    }

    GridView {
        id: grid
        objectName: "controlGrid"

        // The anchor of range selection.
        property int lastSelectedRow: -1
        // A cell of this grid is being dragged.
        property bool inDrag: false
        readonly property int columnCount: Math.max(1, Math.floor(grid.width / area.cellWidth))
        readonly property bool barNeeded: grid.contentHeight > grid.height - vertical_bar.width

        anchors.fill: parent
        anchors.margins: area.margins
        anchors.rightMargin: 2 + (grid.barNeeded ? vertical_bar.width : 0)
        cellWidth: area.cellWidth
        cellHeight: area.cellHeight
        currentIndex: -1
        // The grid makes only the cells it shows, each at once: a cell made
        // ahead in the background takes many frames, and Qt 6.4 copes with
        // neither of the ways such a cell is cut off. A change of the
        // control mode (a new delegate) or the end of a session drops it
        // half made, with its controls' parts begun and never completed,
        // which the engine reports as creations still in progress when the
        // program ends; and the grid keeps that cell's index across the
        // reset that empties the cells, cancelling it afterwards among the
        // cells that are left (none).
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        maximumFlickVelocity: 700
        clip: true
        model: ctx.cells
        delegate: ctx.mode === Main.ControlMode.Extended ? extended_cell
                                                         : ctx.mode === Main.ControlMode.Simplified ? compact_cell
                                                                                                     : default_cell
        ScrollBar.vertical: vertical_bar

        TapHandler {
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onTapped: (eventPoint, button) => {
                const at = eventPoint.position
                if (grid.indexAt(at.x + grid.contentX, at.y + grid.contentY) !== -1)
                    return
                if (button === Qt.RightButton) {
                    menus.openFreeSpace(grid.mapToItem(area, at.x, at.y))
                } else {
                    ctx.cells.clearSelection()
                    grid.lastSelectedRow = -1
                    grid.currentIndex = -1
                }
            }
        }

        // The label that follows the pointer while a cell is dragged; drop
        // areas read its `draggedObjects`.
        Text {
            id: draggable
            objectName: "controlDragProxy"

            property var draggedObjects: []
            property MouseArea dragMouseArea: null
            readonly property bool dragged: draggable.draggedObjects.length > 0 && draggable.dragMouseArea !== null

            parent: grid
            visible: draggable.dragged
            x: draggable.dragMouseArea ? draggable.dragMouseArea.mouseX : 0
            y: draggable.dragMouseArea ? draggable.dragMouseArea.mouseY : 0
            z: 1000
            leftPadding: 15
            topPadding: 15
            font.pixelSize: Style.tableTextPixelSize
            color: area.palette.windowText
            text: draggable.draggedObjects.filter(object => !!object && object.valid === true)
                                          .map(object => object.title).join("\n")

            Drag.active: draggable.dragged
            Drag.dragType: Drag.Internal
        }
        // What the cells' mouse areas move while they drag.
        Item {
            id: drag_target
        }
    }

    ScrollBar {
        id: vertical_bar

        anchors.left: grid.right
        anchors.top: grid.top
        anchors.bottom: grid.bottom
        policy: grid.barNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    Connections {
        target: ctx.bridge
        // The loaded data is gone: the cells leave the model, the stored
        // list and the test modes stay.
        function onDataLoadedChanged(data_loaded: bool) {
            if (!data_loaded && ctx.cells)
                ctx.cells.deleteAllCells(false, false)
        }
    }

    ControlAreaMenus {
        id: menus

        area: area
        dialogs: dialogs
        cells: ctx.cells
        tree: ctx.tree
        bridge: ctx.bridge
        window: ctx.window
        mode: ctx.mode
    }

    ControlAreaDialogs {
        id: dialogs

        area: area
        cells: ctx.cells
    }
}
