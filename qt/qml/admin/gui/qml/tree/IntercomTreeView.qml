// The tree table of the connections area: devices with their abonents and
// slots, or intercom groups with their members, over a sort and filter
// proxy that decides the columns, their order and the kind of each cell.
// The view only draws: widths by role, the five kinds of cell, hover and
// press feedback shared by a whole row, the current-row frame, the label
// the VU and status cells share, and the cells a search text highlights.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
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

    // The width of every shown role: the user's, else the one in use, else
    // the starting one, else the default. Roles no longer shown are forgotten.
    function updateColumnWidths() {
        const proxy = tree_view.model
        const widths = {}
        if (proxy) {
            // The model's own count: the tree takes a new one up only when
            // it lays out.
            const columns = proxy.columnCount()
            for (let column = 0; column < columns; ++column) {
                const role = proxy.getColumnRole(column)
                if (role === -1)
                    continue
                const manual = header.manualColumnWidths[role]
                if (manual !== undefined)
                    widths[role] = manual
                else if (root.columnWidths[role] !== undefined)
                    widths[role] = root.columnWidths[role]
                else if (root.defaultColumnWidths[role] !== undefined)
                    widths[role] = root.defaultColumnWidths[role]
                else
                    widths[role] = root.defaultColumnWidth
            }
        }
        root.columnWidths = widths
    }
    function updateColumnWidthsLater() { root.later(root.updateColumnWidths) }
    function setColumnWidth(role: int, width: var) {
        const widths = Object.assign({}, root.columnWidths)
        if (width === undefined)
            delete widths[role]
        else
            widths[role] = width
        root.columnWidths = widths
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
    // The widest of the header and the loaded cells of the visible rows.
    function fitContent(column: int, header_width: int, role: int) {
        let width = Math.max(root.defaultColumnWidth, header_width)
        for (let row = tree_view.topRow; row <= tree_view.bottomRow; ++row) {
            const cell = tree_view.itemAtCell(column, row)
            if (cell)
                width = Math.max(width, cell.getDesiredWidth())
        }
        root.setColumnWidth(role, width)
    }
    function checkGrowColumnWidth(column: int, width: int) {
        if (!root.autoGrowNonManualColumnWidths || !tree_view.model)
            return
        const role = tree_view.model.getColumnRole(column)
        if (role === -1 || header.manualColumnWidths[role] !== undefined)
            return
        if (root.columnWidths[role] === undefined || root.columnWidths[role] < width)
            root.setColumnWidth(role, width)
    }
    function expandAll() {
        tree_view.expandRecursively(-1, -1)
        root.forceLayoutNowAndLater()
    }
    function collapseAll() {
        tree_view.collapseRecursively(-1)
        root.forceLayoutNowAndLater()
    }
    // Whether a cell's pictures are drawn white: on the selection of the
    // focused half in a light theme, on an unselected row in a dark one, and
    // never on a pressed row.
    function picturesWhite(selected: bool, down: bool): bool {
        const dark = !Style.isLight()
        return !down && (selected ? root.withinFocus && !dark : dark)
    }
    function resolveConnectionStateColor(state: int, deviceEnabled: bool): color {
        if (state === OrvCommonUi.Enums.DeviceConnectionState.Connected)
            return deviceEnabled ? Style.deviceEnabledConnectedColor : Style.deviceDisabledConnectedColor
        if (state === OrvCommonUi.Enums.DeviceConnectionState.Disconnected)
            return deviceEnabled ? Style.deviceEnabledDisconnectedColor : Style.deviceDisabledDisconnectedColor
        return Style.deviceNotConfiguredColor
    }

    // Selection. Only the tree column's indexes are ever selected; whenever
    // the current index moves to a row, that row is selected too.
    function clearSelectionAndSetCurrentSelectedIndex(idx: var) {
        if (!selection_model.model || !idx || !idx.valid || priv.isOnlySelectedAndCurrent(idx))
            return
        // The objects follow at once: a following request (follow, position)
        // must see the new one.
        object_selection.delayedBinding = false
        selection_model.setCurrentIndex(idx, ItemSelectionModel.ClearAndSelect)
        root.lastSelectedIdx = idx
        object_selection.delayedBinding = true
    }
    // Moves the current row to `idx`, leaving `idx` unselected and the rest
    // of the selection as it is.
    function setCurrentToggledIndex(idx: var) {
        if (priv.isOnlySelectedAndCurrent(idx))
            return
        selection_model.setCurrentIndex(idx, ItemSelectionModel.Select)
        selection_model.setCurrentIndex(idx, ItemSelectionModel.Toggle)
    }
    function selectFirstRow() { root.clearSelectionAndSetCurrentSelectedIndex(tree_view.modelIndex(0, 0)) }
    function selectLastRow() { root.clearSelectionAndSetCurrentSelectedIndex(tree_view.modelIndex(0, tree_view.rows - 1)) }
    // Selects alone the row `position` rows from the current one; its row,
    // or -1 when there is none.
    function selectNext(position: int): int {
        const row = priv.currentRow() + position
        const idx = tree_view.modelIndex(0, row)
        if (!idx.valid)
            return -1
        root.clearSelectionAndSetCurrentSelectedIndex(idx)
        return row
    }
    function clearSelectionAndSetCurrentSelectedObject(obj: var) {
        if (obj && tree_view.model)
            root.clearSelectionAndSetCurrentSelectedIndex(tree_view.model.getPersistentModelIndex(obj.entryPtr))
    }
    // Shows the single selected object: its branch opened, its row centred
    // when it is not near the visible ones.
    function positionAtSelectedObject() {
        const object = object_selection.singleObject
        if (!object || !object.entryPtr || !tree_view.model)
            return
        const idx = tree_view.model.getPersistentModelIndex(object.entryPtr)
        if (!idx.valid)
            return
        tree_view.expandToIndex(idx)
        root.forceLayout()
        const row = tree_view.cellAtIndex(idx).y
        if (row < 0)
            return
        if (row > tree_view.bottomRow - 1 || row < tree_view.topRow + 1)
            tree_view.positionViewAtRow(row, Qt.AlignVCenter)
    }
    // Deselects the selected rows below `idx`, before it is collapsed, so
    // that no hidden row stays selected.
    function deselectCollapseItems(idx: var) {
        if (!idx || !idx.valid)
            return
        const selected = priv.selectedIndexes()
        for (let i = 0; i < selected.length; ++i) {
            for (let up = selected[i].parent; up.valid; up = up.parent) {
                if (up.internalId === idx.internalId && up.row === idx.row) {
                    selection_model.select(selected[i], ItemSelectionModel.Deselect)
                    break
                }
            }
        }
    }
    function deselectCollapseItemsByRow(row: int) { root.deselectCollapseItems(tree_view.modelIndex(0, row)) }
    // One abonent is selected: an abonent, or a device that always has one.
    function checkSelectedObjectForSingleAbonent(): bool {
        const object = object_selection.singleObject
        if (!object)
            return false
        return object.type === Enums.EntryType.Abonent
            || (object.type === Enums.EntryType.Device && object.alwaysOneAbonent === true)
    }
    function getSingleSelectedAbonentObject(): var {
        if (!root.checkSelectedObjectForSingleAbonent())
            return null
        const object = object_selection.singleObject
        return object.type === Enums.EntryType.Abonent ? object : object.getAbonentObject()
    }
    function setTestMode(object: var, mode: int): var {
        if (object && object.type === Enums.EntryType.Abonent)
            return object.setAndResolveTestMode(mode)
        return false
    }
    function setSelectedAbonentTestMode(mode: int) {
        const abonent = root.getSingleSelectedAbonentObject()
        if (abonent)
            root.setTestMode(abonent, mode)
    }
    function onModelReset() { root.later(root.selectFirstRow) }

    // The context menus' calls.
    function onContextMenuClosed() { root.menus().onContextMenuClosed() }
    function showAssignMenu(empty_slot_obj: var, position: point) { root.menus().showAssignMenu(empty_slot_obj, position) }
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

    // Forces a layout once the rightmost visible column has its cells, so the
    // header and the last column line up after a horizontal scroll.
    function layoutRightColumnLater() { root.later(priv.layoutRightColumn) }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        // The cell kinds the tree draws, by the rows' "visualType". Qt 6.4's
        // type description does not mark these enumerations scoped, so the
        // linter takes the scoped names, the only ones registered, for
        // mistakes.
        // qmllint disable
        readonly property int textKind: Enums.VisualType.Text
        readonly property int connectionStateKind: Enums.VisualType.ConnectionState
        readonly property int vuKind: Enums.VisualType.VuIndicator
        readonly property int statusKind: Enums.VisualType.StatusIcons
        readonly property int rtpKind: Enums.VisualType.RtpState
        // qmllint enable

        // The selected objects are to be built again; once per turn while
        // the binding is delayed.
        property bool selectionDirty: false
        property bool selectingRows: false

        // Qt 6.4's type description lacks the index list's type.
        function selectedIndexes(): var {
            // qmllint disable
            return selection_model.selectedIndexes
            // qmllint enable
        }
        // Whether `child`'s parent is the node of `idx`.
        function isParentOf(idx: var, child: var): bool {
            const up = child.parent
            return up.valid && up.internalId === idx.internalId && up.row === idx.row
        }
        function sameIndex(a: var, b: var): bool {
            return !!a && !!b && a.valid && b.valid && a.row === b.row && a.column === b.column
                && a.internalId === b.internalId
        }
        function isOnlySelectedAndCurrent(idx: var): bool {
            const selected = priv.selectedIndexes()
            return selected.length === 1 && priv.sameIndex(selected[0], idx)
                && priv.sameIndex(selection_model.currentIndex, idx)
        }
        // The view row of the current index, -1 when there is none.
        function currentRow(): int {
            const current = selection_model.currentIndex
            return current.valid ? tree_view.cellAtIndex(current).y : -1
        }
        function objectOf(idx: var): var {
            if (!idx || !idx.valid)
                return null
            const entryPtr = tree_view.model.data(idx, Enums.Role.EntryPtr)
            if (!entryPtr) {
                root.dbgLog("no entry at row " + idx.row)
                return null
            }
            const object = ctx.dataManager.getObject(entryPtr)
            if (!object || !object.valid) {
                root.dbgLog("no valid object at row " + idx.row)
                return null
            }
            return object
        }
        // The objects of the selected rows, or of the current row when none
        // is selected.
        function buildSelectedObjects() {
            priv.selectionDirty = false
            const objects = []
            if (tree_view.model) {
                const indexes = selection_model.hasSelection ? priv.selectedIndexes()
                                                             : [selection_model.currentIndex]
                for (let i = 0; i < indexes.length; ++i) {
                    const object = priv.objectOf(indexes[i])
                    if (!object)
                        continue
                    if (object.type === Enums.EntryType.Device)
                        object.resetDeviceUptime()
                    objects.push(object)
                }
            }
            object_selection.selectedObjects = objects
        }
        function selectionChanged() {
            if (!object_selection.delayedBinding) {
                priv.buildSelectedObjects()
                return
            }
            priv.selectionDirty = true
            root.later(priv.buildSelectedObjectsIfDirty)
        }
        function buildSelectedObjectsIfDirty() {
            if (priv.selectionDirty)
                priv.buildSelectedObjects()
        }
        function toggleRow(row: int) {
            const idx = tree_view.modelIndex(0, row)
            if (!idx.valid)
                return
            if (selection_model.isSelected(idx)) {
                selection_model.select(idx, ItemSelectionModel.Deselect)
            } else {
                selection_model.select(idx, ItemSelectionModel.Select)
                root.lastSelectedIdx = idx
            }
        }
        // The cells look at a range of rows once, after it is selected.
        function selectRows(first: int, last: int) {
            priv.selectingRows = true
            for (let row = first; row <= last; ++row)
                selection_model.select(tree_view.modelIndex(0, row), ItemSelectionModel.Select)
            priv.selectingRows = false
            tree_view.forgetSelectedRows()
        }
        function makeCurrentAndSelected(idx: var) {
            selection_model.setCurrentIndex(idx, ItemSelectionModel.Select)
            root.lastSelectedIdx = idx
        }
        // Down (1) or Up (-1), with Ctrl moving the current row only and with
        // Shift widening the selection; then the row is scrolled into view.
        function step(direction: int, ctrl: bool, shift: bool) {
            const row = priv.currentRow() + direction
            const idx = tree_view.modelIndex(0, row)
            if (!idx.valid)
                return
            if (ctrl) {
                if (selection_model.isSelected(idx))
                    selection_model.setCurrentIndex(idx, ItemSelectionModel.NoUpdate)
                else
                    root.setCurrentToggledIndex(idx)
            } else if (shift) {
                if (root.lastSelectedIdx === null)
                    return
                const from = tree_view.cellAtIndex(root.lastSelectedIdx).y
                const to = priv.currentRow()
                if (from >= 0 && to >= 0)
                    priv.selectRows(Math.min(from, to), Math.max(from, to))
                priv.makeCurrentAndSelected(idx)
            } else {
                root.clearSelectionAndSetCurrentSelectedIndex(idx)
            }
            const pitch = root.rowHeight + tree_view.rowSpacing
            if (direction > 0) {
                const below = (row + 1) * pitch - (tree_view.height + tree_view.contentY)
                if (below > 0)
                    tree_view.contentY += below
            } else if (row * pitch < tree_view.contentY) {
                tree_view.contentY = row * pitch
            }
        }
        // Left: closes the current row when its children are shown, else
        // moves to its parent and closes that.
        function stepOut() {
            const row = priv.currentRow()
            if (row < 0)
                return
            const current = selection_model.currentIndex
            const next = tree_view.modelIndex(0, row + 1)
            if (next.valid && priv.isParentOf(current, next)) {
                root.deselectCollapseItems(current)
                tree_view.collapse(row)
                return
            }
            const parentIdx = current.parent
            if (!parentIdx.valid)
                return
            const parentRow = tree_view.cellAtIndex(parentIdx).y
            priv.makeCurrentAndSelected(parentIdx)
            root.deselectCollapseItems(parentIdx)
            if (parentRow >= 0)
                tree_view.collapse(parentRow)
        }
        // Space: PFL listening of the current row's abonent on or off.
        function toggleCurrentListening() {
            const object = priv.objectOf(selection_model.currentIndex)
            if (!object || object.type !== Enums.EntryType.Abonent)
                return
            const pfl = ctx.dataManager.pflParams
            if (pfl && pfl.abonentId === object.abonentId)
                ctx.dataManager.setPflType("", OrvCommonUi.Enums.PflType.Off)
            else
                ctx.dataManager.setPflType(object.abonentId, OrvCommonUi.Enums.PflType.Listen)
        }
        function selectAllRows() {
            priv.selectRows(0, tree_view.rows - 1)
        }
        function keyPressed(event: var) {
            const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
            const shift = (event.modifiers & Qt.ShiftModifier) !== 0
            const alt = (event.modifiers & Qt.AltModifier) !== 0
            switch (event.key) {
            case Qt.Key_Control:
                tree_view.withCtrlModifier = true
                break
            case Qt.Key_Delete:
                tree_view.onDeletePressed()
                break
            case Qt.Key_Down:
                priv.step(1, ctrl, shift)
                break
            case Qt.Key_Up:
                priv.step(-1, ctrl, shift)
                break
            case Qt.Key_Space:
                if (ctrl)
                    priv.toggleRow(priv.currentRow())
                else
                    priv.toggleCurrentListening()
                break
            case Qt.Key_Insert:
                priv.toggleRow(priv.currentRow())
                break
            case Qt.Key_Left:
                priv.stepOut()
                break
            case Qt.Key_Right:
                if (priv.currentRow() >= 0)
                    tree_view.expand(priv.currentRow())
                break
            case Qt.Key_Enter:
            case Qt.Key_Return:
                if (alt)
                    root.propertiesRequested()
                else
                    root.createIcomConnection()
                break
            case Qt.Key_A:
                if (ctrl)
                    priv.selectAllRows()
                else
                    priv.assignToCurrentSlot()
                break
            case Qt.Key_Menu:
                priv.openCurrentRowMenu()
                break
            case Qt.Key_D:
                if (ctrl)
                    selection_model.clearSelection()
                break
            case Qt.Key_Home:
                root.selectFirstRow()
                break
            case Qt.Key_End:
                root.selectLastRow()
                break
            default:
                break
            }
        }
        // The menu of the current row, unless a menu of the view is open.
        function openCurrentRowMenu() {
            if (root.contextMenus?.anyMenuOpen)
                return
            tree_view.openMenu(selection_model.currentIndex, priv.currentRow())
        }
        // A: the assign pop-up of the current row's empty slot, at the
        // centre of the row's left-most shown cell when the row is well in
        // view, else at the centre of the view.
        function assignToCurrentSlot() {
            const object = priv.objectOf(selection_model.currentIndex)
            if (!object || object.type !== Enums.EntryType.Slot || object.occupied)
                return
            const row = priv.currentRow()
            let at = Qt.point(root.width / 2, root.height / 2)
            const cell = tree_view.leftColumn >= 0 && row > tree_view.topRow && row < tree_view.bottomRow
                       ? tree_view.itemAtCell(tree_view.leftColumn, row) : null
            if (cell)
                at = cell.mapToItem(root, cell.width / 2, cell.height / 2)
            root.showAssignMenu(object, at)
        }
        function isSlotRow(object: var): bool {
            return !!object && (object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
                                || object.type === Enums.EntryType.SlotInConnection)
        }
        // Whether the row of `entryPtr` takes the dragged objects; every
        // answer of the data manager here is a check that sends nothing.
        function canDrop(objects: var, entryPtr: var): bool {
            if (!objects || objects.length === 0 || !entryPtr)
                return false
            for (let i = 0; i < objects.length; ++i)
                if (!objects[i] || !objects[i].entryPtr)
                    return false
            const manager = ctx.dataManager
            if (objects.length === 1) {
                const source = objects[0].entryPtr
                const sourceTrunk = manager.isMasterProxyTrunkAbonent(source)
                if (sourceTrunk !== manager.isMasterProxyTrunkAbonent(entryPtr))
                    return sourceTrunk ? manager.checkLinkTrunkAbonent(source, entryPtr, true)
                                       : manager.checkLinkTrunkAbonent(entryPtr, source, true)
                if (manager.isSelectorLayoutSlot(source) && manager.isSelectorLayoutSlot(entryPtr))
                    return manager.checkCanSelectorLayoutManage(source, entryPtr)
            }
            return manager.canConnectOrRearrange(objects.map(object => object.entryPtr), entryPtr)
        }
        // The dragged label: a title per object, or one slot's title with the
        // copy request when Ctrl is held in this view.
        function dragText(objects: var, copy: bool): string {
            if (objects.length === 1 && copy && priv.isSlotRow(objects[0]) && objects[0].valid
                    && !!objects[0].getSelfIcomAbonentObject())
                return objects[0].getTitleOrId() + qsTr(" Copy slot")
            return objects.filter(object => !!object && object.valid).map(object => object.getTitleOrId()).join("\n")
        }

        // The window's shortcuts act on this view only while it has the key
        // focus of the focused half.
        function shortcutsActive(): bool { return tree_view.activeFocus && root.withinFocus }

        // The cells' rules and clicks live here, made once rather than again
        // for every cell.

        // The row's kind may be dragged at all. Asked at a press, not bound:
        // a binding would run again for every role of every reused cell.
        function thisCanBeDragged(data: var): bool {
            switch (data.type) {
            case Enums.EntryType.Device:
            case Enums.EntryType.Abonent:
            case Enums.EntryType.SlotSelectorLayout:
                return true
            case Enums.EntryType.Slot:
            case Enums.EntryType.SlotIoNode:
            case Enums.EntryType.SlotInConnection:
                return data.slotType === Enums.SlotType.Channel || data.abonentHasChannelSlots === true
            case Enums.EntryType.IcomConnection:
                return data.icomConnectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
            default:
                return false
            }
        }
        // A drag may start here: this row alone, or the whole selection when
        // the row is selected and the selection can go together.
        function dragEnabled(cell: IntercomTreeViewDelegate): bool {
            if (!root.dragEnabled)
                return false
            if (!cell.isSelected)
                return priv.thisCanBeDragged(cell.model)
            const objects = object_selection.selectedObjects
            switch (object_selection.selectionState) {
            case ObjectSelection.State.SingleObject:
                return priv.thisCanBeDragged(cell.model)
            case ObjectSelection.State.MultipleDevices:
                return objects.every(object => object.abonentsCount === 1)
            case ObjectSelection.State.MultipleAbonents:
                return true
            case ObjectSelection.State.MultipleIntercomConnections:
                return objects.every(object => object.connectionType
                                     === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection)
            default:
                return false
            }
        }
        // A click of the cell's mouse area: with Shift the range from the
        // current row, with Ctrl the row toggled, else the row alone.
        function leftClick(cell: IntercomTreeViewDelegate, mouse: var) {
            tree_view.forceActiveFocus()
            const idx = tree_view.modelIndex(0, cell.row)
            if (!idx.valid)
                return
            if (mouse.modifiers & Qt.ShiftModifier) {
                const current = Math.max(priv.currentRow(), 0)
                if (cell.row > current)
                    priv.selectRows(current, cell.row - 1)
                else
                    priv.selectRows(cell.row + 1, current)
                priv.makeCurrentAndSelected(idx)
            } else if (mouse.modifiers & Qt.ControlModifier) {
                selection_model.setCurrentIndex(idx, ItemSelectionModel.Toggle)
            } else {
                root.clearSelectionAndSetCurrentSelectedIndex(idx)
            }
        }
        // A right click: the menu of the row or of the selection it is in.
        function rightClick(cell: IntercomTreeViewDelegate, content_item_pos: point) {
            const at = cell.contentItem.mapToItem(root, content_item_pos)
            tree_view.openContextMenu(at, cell.isSelected, cell.getObject(), cell.row)
            tree_view.forceActiveFocus()
        }
        function toggleByDoubleClick(cell: IntercomTreeViewDelegate) {
            root.deselectCollapseItemsByRow(cell.row)
            tree_view.toggleExpanded(cell.row)
        }
        function partnerDisabled(data: var): bool {
            if (!data.icomPartnerEntryPtr)
                return false
            return data.icomPartnerAbonentEnabled === false || data.icomPartnerDeviceEnabled === false
                || data.icomPartnerAbonentAvailable === false
                || data.icomPartnerDeviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
        }
        function disabledByState(data: var): bool {
            switch (data.type) {
            case Enums.EntryType.Device:
                return data.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                    || data.deviceEnabled === false
            case Enums.EntryType.Abonent:
            case Enums.EntryType.Slot:
            case Enums.EntryType.SlotIoNode:
            case Enums.EntryType.SlotInConnection:
                return data.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                    || data.deviceEnabled === false || data.abonentEnabled === false
                    || data.abonentAvailable === false || priv.partnerDisabled(data)
            case Enums.EntryType.IcomAbonent:
                return priv.partnerDisabled(data)
            default:
                return false
            }
        }
        // The cells draw in the view's palette: the window gives every role
        // of every group, so a cell's own would hold the same colours, and
        // it would be an object more for every cell.
        function textColor(text_cell: TextCell): color {
            if (text_cell.textFound)
                return Style.redText
            if (text_cell.rowDown || (text_cell.isSelected && !root.withinFocus))
                return root.palette.text
            if (text_cell.isSelected)
                return root.palette.brightText
            return text_cell.rowDisabled ? root.palette.dark : root.palette.buttonText
        }

        function layoutRightColumn() {
            const column = tree_view.rightColumn
            if (column < 0)
                return
            if (tree_view.isColumnLoaded(column))
                root.forceLayout()
            else
                root.later(priv.layoutRightColumn)
        }
    }

    onColumnWidthsChanged: root.later(root.forceLayout)
    onActiveFocusChanged: {
        if (root.activeFocus)
            tree_view.forceActiveFocus()
    }
    Component.onCompleted: {
        const widths = {}
        widths[Enums.Role.VuIndicator] = 40
        widths[Enums.Role.Status] = ctx.window.getStatusRowWidth(root.rowHeight) + 10
        widths[Enums.Role.DeviceConnectionStateA1] = 20
        widths[Enums.Role.DeviceConnectionStateA2] = 20
        widths[Enums.Role.DeviceConnectionStateB1] = 20
        widths[Enums.Role.DeviceConnectionStateB2] = 20
        widths[Enums.Role.RtpState] = 45
        const characters = ctx.window.defaultTableTextWidths
        for (const role in characters)
            widths[role] = characters[role] * fontMetrics.averageCharacterWidth
        root.defaultColumnWidths = widths
        root.updateColumnWidthsLater()
    }

    FontMetrics {
        id: fontMetrics
        font.pixelSize: Style.tableTextPixelSize
    }

    Connections {
        id: model_connections
        ignoreUnknownSignals: true

        function onColumnsFilterChanged() { root.updateColumnWidthsLater() }
        function onColumnsMoved() { root.later(root.forceLayout) }
        function onLayoutChanged() {
            tree_view.forgetSelectedRows()
            root.forceLayoutNowAndLater()
            current_row_frame.updateLater()
        }
        function onModelReset() {
            tree_view.forgetSelectedRows()
            root.onModelReset()
        }
        function onRowsInserted() { tree_view.rowsShifted() }
        function onRowsRemoved() { tree_view.rowsShifted() }
        function onRowsMoved() { tree_view.rowsShifted() }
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

        SortTableHorizontalHeaderView {
            id: header
            objectName: "treeHeader"
            Layout.fillWidth: true
            syncView: tree_view
            rightMargin: vertical_bar.width
            textPixelSize: Style.tableTextPixelSize
            shortText: true
            resizeDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status,
                Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
                Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2, Enums.Role.RtpState]
            sortDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status, Enums.Role.RtpState]

            onManualColumnWidthsChanged: root.updateColumnWidthsLater()
            onHeaderRightClicked: (header_point, column) => root.headerRightClicked(header_point, column)
            onResetDefaultWidthRequested: role => {
                root.setColumnWidth(role, undefined)
                root.updateColumnWidthsLater()
            }
            onFitContentRequested: (column, header_width, role) => root.fitContent(column, header_width, role)
            onHeaderWidthChanged: (column, header_width) => root.checkGrowColumnWidth(column, header_width)

            // A right click right of the last column; the cells report their own.
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => {
                    const at = eventPoint.position
                    if (at.x + header.contentX > header.contentWidth)
                        root.headerRightClicked(Qt.point(at.x + header.x, at.y + header.y), -1)
                }
            }
        }

        TreeView {
            id: tree_view
            objectName: "treeView"

            property bool hasSelection: selection_model.hasSelection
            // Whether the tree-column index of a row is selected, by row, as
            // the cells asked: every cell of a row asks, and each answer is a
            // walk through the proxy. A new, empty one whenever the selection
            // (once for a burst of changes) or the rows change; the cells read
            // it, so they ask again then.
            property var selectedRows: ({})
            property bool withCtrlModifier: false
            property alias currentIndex: selection_model.currentIndex
            property int tooltipLastHoveredRow: -1
            property int tooltipLastHoveredCol: -1
            property int hoveredRow: -1
            property int hoveredIndicatorRow: -1
            property int downRow: -1
            property int contextMenuRow: -1
            // The cells' locale. A control made or moved looks for its locale
            // in each ancestor's "locale" property, by name, up to the first
            // control or the window: for a cell a walk through the whole
            // page. Found here it stops at the view. The cells format
            // nothing by it.
            property var locale: Qt.locale()

            Layout.fillWidth: true
            Layout.fillHeight: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 700
            clip: true
            selectionBehavior: TableView.SelectionDisabled
            selectionModel: selection_model
            rowSpacing: 1
            columnSpacing: 1
            rightMargin: vertical_bar.needed ? vertical_bar.width : 0
            bottomMargin: horizontal_bar.needed ? horizontal_bar.height : 0
            rowHeightProvider: () => root.rowHeight
            columnWidthProvider: column => {
                const role = tree_view.model ? tree_view.model.getColumnRole(column) : -1
                const width = root.columnWidths[role]
                return width !== undefined ? width : root.defaultColumnWidth
            }

            onColumnsChanged: root.updateColumnWidthsLater()
            onRightColumnChanged: root.layoutRightColumnLater()
            onExpanded: tree_view.rowsShifted()
            onCollapsed: tree_view.rowsShifted()
            onModelChanged: {
                tree_view.forgetSelectedRows()
                root.onModelReset()
            }
            onRowsChanged: tree_view.forgetSelectedRows()

            function forgetSelectedRows() { tree_view.selectedRows = {} }
            // Rows came, went or moved: the cells' answers and the current
            // row's frame follow.
            function rowsShifted() {
                tree_view.forgetSelectedRows()
                current_row_frame.updateLater()
            }
            function isRowSelected(row: int): bool {
                const known = tree_view.selectedRows
                let selected = known[row]
                if (selected === undefined) {
                    selected = selection_model.isSelected(tree_view.modelIndex(0, row))
                    known[row] = selected
                }
                return selected
            }

            // The view selects by itself: the tree's own keys and taps would
            // move its current index past the rules below.
            keyNavigationEnabled: false
            pointerNavigationEnabled: false
            // Every key press that reaches the tree stays here, handled or not.
            Keys.onPressed: event => {
                event.accepted = true
                priv.keyPressed(event)
            }
            Keys.onReleased: event => {
                if (event.key === Qt.Key_Control)
                    tree_view.withCtrlModifier = false
            }

            // Delete: the selected objects, or the current row's when nothing
            // is selected, to be disconnected or removed.
            function onDeletePressed() {
                if (object_selection.selectionState === ObjectSelection.State.None) {
                    const object = priv.objectOf(selection_model.currentIndex)
                    if (object)
                        root.disconnectObjects([object])
                    return
                }
                root.disconnectObjects(object_selection.selectedObjects)
            }
            // Chooses, fills and opens the menu of the row or of the selection
            // at `root_pos`, in the view's coordinates.
            function openContextMenu(root_pos: point, is_selection: bool, single_object: var, row: int) {
                root.menus().openContextMenu(root_pos, is_selection, single_object, row)
            }
            // The keyboard's: the menu of `curr_idx` beside its row.
            function openMenu(curr_idx: var, curr_row: int) {
                if (!curr_idx || !curr_idx.valid || curr_row < 0)
                    return
                const at = tree_view.mapToItem(root, 25, root.rowHeight * curr_row - tree_view.contentY)
                tree_view.openContextMenu(at, selection_model.isSelected(curr_idx), priv.objectOf(curr_idx), curr_row)
            }
            function followToAssignedAbonent() {
                if (object_selection.selectionState === ObjectSelection.State.SingleObject)
                    root.followIcomAbonent(object_selection.singleObject)
            }
            function assignSelectedAbonetForControl() {
                const abonent = root.getSingleSelectedAbonentObject()
                if (!abonent || abonent.type !== Enums.EntryType.Abonent)
                    return
                if (abonent.controlled)
                    ctx.window.removeFromControl(abonent)
                else
                    ctx.window.assignToControl(abonent)
            }
            // PFL `mode` for the single selected abonent; the same mode again
            // switches it off.
            function setSelectedAbonetPflMode(mode: int) {
                if (!root.checkSelectedObjectForSingleAbonent())
                    return
                // The abonent's own id: a device answers with its abonent's only
                // while it has just the one.
                const abonentId = root.getSingleSelectedAbonentObject()?.abonentId ?? ""
                if (abonentId === "")
                    return
                const pfl = ctx.dataManager.pflParams
                if (pfl && pfl.abonentId === abonentId && pfl.pflType === mode)
                    ctx.dataManager.setPflType("", OrvCommonUi.Enums.PflType.Off)
                else
                    ctx.dataManager.setPflType(abonentId, mode)
            }

            ScrollBar.vertical: ScrollBar {
                id: vertical_bar
                readonly property bool needed: tree_view.contentHeight > tree_view.height - vertical_bar.width
                policy: vertical_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            ScrollBar.horizontal: ScrollBar {
                id: horizontal_bar
                readonly property bool needed: tree_view.contentWidth > tree_view.width - horizontal_bar.height
                policy: horizontal_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            delegate: DelegateChooser {
                role: "visualType"

                // The cells' parts carry ids so that they are made with the
                // cell rather than deferred, as the background is (below).

                // The tree column's text cells carry the expand indicator;
                // the other cells have none to make.
                DelegateChoice {
                    column: 0
                    roleValue: priv.textKind
                    TextCell {
                        id: tree_cell
                        indicator: ExpandIndicatorHolder {
                            id: tree_indicator
                            cell: tree_cell
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.textKind
                    TextCell {}
                }
                DelegateChoice {
                    roleValue: priv.connectionStateKind
                    IntercomTreeViewDelegate {
                        id: state_cell
                        contentItem: Rectangle {
                            id: state_lamp
                            objectName: "connectionStateLamp"
                            implicitHeight: root.rowHeight
                            color: state_cell.pooled ? "transparent"
                                 : root.resolveConnectionStateColor(state_cell.model.display === undefined
                                                                    ? -1 : state_cell.model.display,
                                                                    state_cell.model.deviceEnabled === true)
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.vuKind
                    IntercomTreeViewDelegate {
                        id: vu_cell
                        contentItem: Item {
                            implicitHeight: root.rowHeight
                            implicitWidth: vu_indicator.implicitWidth

                            CommonVuIndicator {
                                id: vu_indicator
                                anchors.fill: parent
                                // White only on the selection: on a plain
                                // row of a dark scheme the coloured dark
                                // pictures stay.
                                isWhite: vu_cell.isSelected && root.picturesWhite(true, vu_cell.rowDown)
                                vuType: vu_cell.model.display === undefined ? OrvCommonUi.Enums.VuIconValue.None
                                                                              : vu_cell.model.display
                            }
                            HoverHandler {
                                id: vu_hover
                                property real rootX: 0
                                property real rootY: 0
                                onPointChanged: {
                                    const at = vu_cell.contentItem.mapToItem(root, vu_hover.point.position)
                                    vu_hover.rootX = at.x
                                    vu_hover.rootY = at.y - 20
                                }
                                onHoveredChanged: {
                                    if (vu_cell.pooled)
                                        return
                                    if (vu_hover.hovered) {
                                        tree_view.tooltipLastHoveredRow = vu_cell.row
                                        tree_view.tooltipLastHoveredCol = vu_cell.column
                                        const object = vu_cell.getObject()
                                        tooltip_label.text = object && (object.isDevice || object.isAbonent)
                                                             ? object.vuText : ""
                                        tooltip_label.hoverHandler = vu_hover
                                        tooltip_label.visible = true
                                    } else if (tree_view.tooltipLastHoveredRow === vu_cell.row
                                               && tree_view.tooltipLastHoveredCol === vu_cell.column) {
                                        tooltip_label.text = ""
                                        tooltip_label.hoverHandler = null
                                        tooltip_label.visible = false
                                    }
                                }
                            }
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.statusKind
                    IntercomTreeViewDelegate {
                        id: status_cell
                        contentItem: CommonStatusRow {
                            id: status_row
                            isWhite: root.picturesWhite(status_cell.isSelected, status_cell.rowDown)
                            row: status_cell.row
                            column: status_cell.column
                            rowHeight: root.rowHeight
                            workError: status_cell.model.workError === true
                            workErrorDesc: status_cell.model.workErrorDesc ?? ""
                            pflType: status_cell.model.pflType ?? 0
                            testMode: status_cell.model.testMode ?? 0
                            controlled: status_cell.model.controlled === true
                            specificIcon: status_cell.model.specificIcon ?? 0
                            specificIconDectConnectedDeviceId: status_cell.model.specificIconDectConnectedDeviceId ?? ""
                            remoteControlled: status_cell.model.deviceVx6xxRemoteControlled === true
                            volumeOffState: status_cell.model.volumeOffStateIcon ?? 0
                            useHeadset: status_cell.model.deviceVx612UseHeadset === true
                            inAutomation: status_cell.model.icomSelfUsedInAutomation === true
                            icomSelfUsedInAutomationSmNames: status_cell.model.icomSelfUsedInAutomationSmNames ?? ""
                            rootItem: root
                            parentTreeView: tree_view
                            tooltipLabel: tooltip_label
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.rtpKind
                    IntercomTreeViewDelegate {
                        id: rtp_cell
                        contentItem: CommonRtpStateRow {
                            id: rtp_row
                            labelParent: root
                            tv_model: rtp_cell.pooled ? null : rtp_cell.model
                        }
                    }
                }
                // The combo-box kinds of the connections tree have no cell
                // here: such a column, when chosen, stays empty.
                DelegateChoice {
                    IntercomTreeViewDelegate {
                        contentItem: Item { implicitHeight: root.rowHeight }
                    }
                }
            }
        }
    }

    // The frame of the current row, above every cell.
    Rectangle {
        id: current_row_frame
        objectName: "currentRowFrame"

        property int row: -1

        function hide() {
            current_row_frame.row = -1
            current_row_frame.y = 0
            current_row_frame.height = 0
            current_row_frame.visible = false
        }
        function update() {
            const index = selection_model.currentIndex
            if (!root.withinFocus || !index || !index.valid) {
                current_row_frame.hide()
                return
            }
            const cell = tree_view.cellAtIndex(index)
            if (cell.y < 0 || cell.y >= tree_view.rows) {
                current_row_frame.hide()
                return
            }
            const item = tree_view.itemAtCell(0, cell.y)
            if (!item) {
                // Not loaded yet: try again once it may be.
                current_row_frame.hide()
                if (tree_view.isRowLoaded(cell.y))
                    return
                if (cell.y >= tree_view.topRow && cell.y <= tree_view.bottomRow)
                    root.later(current_row_frame.update)
                return
            }
            const at = item.mapToItem(current_row_frame.parent, 0, 0)
            current_row_frame.row = cell.y
            current_row_frame.y = at.y - tree_view.columnSpacing
            current_row_frame.height = tree_view.rowHeight(cell.y) + 2 * tree_view.columnSpacing
            current_row_frame.visible = true
        }
        function updateLater() { root.later(current_row_frame.update) }

        x: 0
        z: tree_view.columns + 1
        width: tree_view.contentWidth + tree_view.rowSpacing
        visible: false
        color: "transparent"
        border.width: 2
        border.color: root.palette.highlight

        Connections {
            target: selection_model
            function onCurrentChanged() { current_row_frame.updateLater() }
            function onSelectionChanged() { current_row_frame.updateLater() }
        }
        Connections {
            target: root
            function onWithinFocusChanged() { current_row_frame.updateLater() }
        }
    }

    ObjectSelection {
        id: object_selection
        objectName: "objectSelection"

        // While true the selected objects follow the rows once per turn, so
        // that a burst of changes (a Shift range, Ctrl+A) builds them once.
        property bool delayedBinding: true
    }
    Connections {
        target: selection_model
        function onCurrentChanged() {
            const current = selection_model.currentIndex
            if (current.valid) {
                if (!selection_model.isSelected(current))
                    selection_model.select(current, ItemSelectionModel.Select)
                root.lastSelectedIdx = current
            }
            priv.selectionChanged()
        }
        function onSelectionChanged() {
            if (!priv.selectingRows)
                tree_view.forgetSelectedRows()
            priv.selectionChanged()
        }
    }
    Connections {
        target: root
        function onWithinFocusChanged() { tree_view.withCtrlModifier = false }
    }
    // The window's shortcuts on the selected abonent.
    Connections {
        target: ctx.window
        ignoreUnknownSignals: true

        function onFollowToAssignedAbonentShortcut() {
            if (priv.shortcutsActive())
                tree_view.followToAssignedAbonent()
        }
        function onAssignAbonetSlotForControlShortcut() {
            if (priv.shortcutsActive())
                tree_view.assignSelectedAbonetForControl()
        }
        function onOnOffListenToSelectedAbonentShortcut() {
            if (priv.shortcutsActive())
                tree_view.setSelectedAbonetPflMode(OrvCommonUi.Enums.PflType.Listen)
        }
        function onOnOffSpeakToSelectedAbonentShortcut() {
            if (priv.shortcutsActive())
                tree_view.setSelectedAbonetPflMode(OrvCommonUi.Enums.PflType.Speak)
        }
        function onOnOffDialogToSelectedAbonentShortcut() {
            if (priv.shortcutsActive())
                tree_view.setSelectedAbonetPflMode(OrvCommonUi.Enums.PflType.Dialog)
        }
        function onOnOffTone1OnSelectedAbonentShortcut() {
            if (priv.shortcutsActive())
                root.setSelectedAbonentTestMode(OrvCommonUi.Enums.ETestMode.Tone)
        }
        function onOnOffLoopOnSelectedAbonentShortcut() {
            if (priv.shortcutsActive())
                root.setSelectedAbonentTestMode(OrvCommonUi.Enums.ETestMode.Loop)
        }
        function onOnOffLoopBackOnSelectedAbonentShortcut() {
            if (priv.shortcutsActive())
                root.setSelectedAbonentTestMode(OrvCommonUi.Enums.ETestMode.LoopBack)
        }
        function onDisableAllInstalledTestModesShortcut() {
            if (!priv.shortcutsActive())
                return
            root.setSelectedAbonentTestMode(OrvCommonUi.Enums.ETestMode.Off)
            tree_view.setSelectedAbonetPflMode(OrvCommonUi.Enums.PflType.Off)
        }
        function onResetSelection() {
            if (priv.shortcutsActive())
                selection_model.clearSelection()
        }
        function onShiftF10Shortcut() {
            if (priv.shortcutsActive())
                priv.openCurrentRowMenu()
        }
    }

    // The selection and the model's signals follow the tree's model; a view
    // without one keeps the last (a model taken away reads as undefined,
    // which neither can take).
    ItemSelectionModel {
        id: selection_model
    }
    Binding {
        target: selection_model
        property: "model"
        value: tree_view.model
        when: tree_view.model !== undefined && tree_view.model !== null
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: model_connections
        property: "target"
        value: tree_view.model
        when: tree_view.model !== undefined && tree_view.model !== null
        restoreMode: Binding.RestoreNone
    }

    // Made at the first menu the user opens: a session shows many views
    // and opens the menus of few, and they are a good part of what making
    // a view costs.
    Loader {
        id: menus_loader
        anchors.fill: parent
    }

    // The hover text the VU and status cells share: one label per view.
    Label {
        id: tooltip_label
        objectName: "tooltipLabel"

        property var hoverHandler: null

        visible: false
        text: ""
        x: tooltip_label.hoverHandler ? tooltip_label.hoverHandler.rootX : 0
        y: tooltip_label.hoverHandler ? tooltip_label.hoverHandler.rootY : 0
        z: tree_view.columns + 2
        background: Rectangle {
            color: tooltip_label.palette.toolTipBase
            border.color: tooltip_label.palette.dark
        }
    }

    // The tooltip of the text cells, one for the view: it stands on the
    // hovered cell, as an attached tooltip would, without one made per cell.
    ToolTip {
        id: cell_tooltip
        objectName: "cellToolTip"

        // The text cell it stands on, or null.
        property var cell: null

        function showFor(cell: Item, shown: bool) {
            if (shown) {
                cell_tooltip.cell = cell
                cell_tooltip.parent = cell
                cell_tooltip.visible = true
            } else if (cell_tooltip.cell === cell) {
                cell_tooltip.visible = false
                cell_tooltip.cell = null
            }
        }

        delay: 500
        text: cell_tooltip.cell ? cell_tooltip.cell.displayText : ""
    }

    // The label that follows the pointer while rows of this view are dragged:
    // the drag's source, whose `draggedObjects` every drop area reads.
    Text {
        id: draggable
        objectName: "dragLabel"

        property var draggedObjects: []
        // The mouse area that drives the drag, or null; null again, and the
        // drag over, when that area goes with its cell.
        property MouseArea dragMouseArea: null
        readonly property bool dragged: draggable.draggedObjects.length > 0 && draggable.dragMouseArea !== null
        // The Ctrl flag of this view, where the drag started: a drop takes
        // the copy request from here.
        readonly property bool withCtrlModifier: tree_view.withCtrlModifier
        property bool withinDragParent: true

        parent: root.globalDragParent
        visible: draggable.dragged
        x: draggable.dragMouseArea ? draggable.dragMouseArea.mouseX : 0
        y: draggable.dragMouseArea ? draggable.dragMouseArea.mouseY : 0
        z: 1000
        leftPadding: 15
        topPadding: 15
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Style.tableTextPixelSize
        color: root.palette.text
        text: priv.dragText(draggable.draggedObjects, draggable.withCtrlModifier)

        Drag.active: draggable.dragged
        Drag.dragType: Drag.Internal

        onDraggedChanged: draggable.Drag.dragType = Drag.Internal
        onDragMouseAreaChanged: {
            if (!draggable.dragMouseArea && draggable.draggedObjects.length > 0)
                draggable.draggedObjects = []
        }
        // Outside the window content the drag goes on as the platform's, so
        // that it reaches the program's other windows.
        onWithinDragParentChanged: {
            if (draggable.withinDragParent || !draggable.dragged)
                return
            draggable.Drag.active = false
            draggable.Drag.dragType = Drag.Automatic
            draggable.Drag.active = Qt.binding(() => draggable.dragged)
        }
    }
    // Delayed against flicker while the label crosses the edge.
    Binding {
        target: draggable
        property: "withinDragParent"
        delayed: true
        value: !!draggable.parent && draggable.x > 0 && draggable.y > 0
               && draggable.x < draggable.parent.width && draggable.y < draggable.parent.height
    }

    // Scrolls the tree where the drag started while the label is held near
    // its top or bottom edge.
    Timer {
        id: drag_scroll_timer
        interval: 50
        repeat: true
        running: draggable.dragged && draggable.Drag.dragType === Drag.Internal
        onTriggered: {
            if (!draggable.parent)
                return
            const y = draggable.parent.mapToItem(tree_view, draggable.x, draggable.y).y
            if (y > 0 && y < 50)
                tree_view.flick(0, 500)
            else if (y > tree_view.height - 50 && y < tree_view.height)
                tree_view.flick(0, -500)
        }
    }

    // The text cell: the row's text, highlighted when the search finds it,
    // and the drop area rows are dropped onto.
    component TextCell: IntercomTreeViewDelegate {
        id: text_cell

        // No search finds nothing, without asking the window.
        readonly property bool textFound: root.searchText !== ""
                                          && ctx.window.textFound(text_cell.displayText, root.searchText,
                                                                  root.searchContains, root.searchIgnoreCase)
        readonly property string displayText: text_cell.model.display === undefined
                                              ? "" : String(text_cell.model.display)
        readonly property bool italic: !text_cell.pooled && (text_cell.model.icomConnectionIsDynamic === true
            || text_cell.model.selectorLayoutSlotWithoutConnection === true
            || text_cell.model.freeSlotType === OrvCommonUi.Enums.EFreeChannelSlotType.Temporary)
        // Whether the row is drawn as unusable: under a drag, when it takes
        // none of the dragged objects; else by the device, abonent and
        // partner states.
        readonly property bool rowDisabled: !text_cell.pooled && (root.globalDraggedObjects.length > 0
                                                                  ? !text_cell.dropEnabled : priv.disabledByState(text_cell.model))

        replaceBackgroundColor: text_cell.textFound
        backgroundColorReplacement: "yellow"
        dropEnabled: root.globalDraggedObjects.length > 0
                     && priv.canDrop(root.globalDraggedObjects, text_cell.model.entryPtr)

        // A drop of rows onto this row.
        DropArea {
            id: drop_area

            anchors.fill: parent
            onEntered: root.dbgLog("drag entered row " + text_cell.row)
            onDropped: event => {
                if (!text_cell.dropEnabled || !event.source)
                    return
                const objects = event.source.draggedObjects
                if (!Array.isArray(objects))
                    return
                if (objects.some(object => object.deviceType === OrvCommonUi.Enums.DeviceType.VX632))
                    return
                ctx.window.onDropped(objects, text_cell.getObject(), event.source.withCtrlModifier === true)
            }
        }

        contentItem: Item {
            implicitHeight: root.rowHeight
            implicitWidth: cell_text.implicitWidth

            Text {
                id: cell_text
                objectName: "cellText"
                anchors.fill: parent
                rightPadding: 4
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.pixelSize: Style.tableTextPixelSize
                font.bold: (text_cell.dropEnabled && drop_area.containsDrag)
                           || text_cell.model.freeSlotType === OrvCommonUi.Enums.EFreeChannelSlotType.Invisible
                font.italic: text_cell.italic
                text: text_cell.displayText
                color: priv.textColor(text_cell)

                onImplicitWidthChanged: text_cell.checkColumnWidth()
                Component.onCompleted: text_cell.checkColumnWidth()
            }
        }

        // The full text of an elided cell, in the view's one tooltip.
        readonly property bool tooltipWanted: !text_cell.pooled && text_cell.hovered
                                              && cell_text.truncated
        onTooltipWantedChanged: cell_tooltip.showFor(text_cell, text_cell.tooltipWanted)
    }

    // What the cells' mouse areas drag, one for the view: a single drag runs
    // at a time and the label follows the pointer, not this item.
    Item {
        id: drag_target
    }

    // The expand indicator of a tree-column cell: its parts, a file of their
    // own, are loaded only for rows with children.
    component ExpandIndicatorHolder: Item {
        id: holder

        required property IntercomTreeViewDelegate cell

        objectName: "expandIndicator"
        width: holder.cell.contentItem ? holder.cell.contentItem.implicitHeight - 2 : 18
        height: holder.width
        x: holder.cell.leftMargin + holder.cell.depth * holder.cell.indentation
        y: 1
        z: 1

        Loader {
            anchors.fill: parent
            active: holder.cell.isTreeNode && holder.cell.hasChildren
            sourceComponent: root.expandIndicatorComponent
            onLoaded: {
                const shown = item as IntercomTreeViewExpandIndicator
                shown.cell = holder.cell
                shown.view = root
            }
            onActiveChanged: {
                if (!active)
                    holder.cell.pointerOnIndicator = false
            }
        }
    }

    // Every cell of every kind: the row's background and its hover, press and
    // selection state, and the expand indicator of the tree column.
    // The templates' delegate: the style's own parts would be made for
    // every cell only to be replaced.
    component IntercomTreeViewDelegate: T.TreeViewDelegate {
        id: cell

        required property int row
        required property int column
        required property var model
        // The tree column's indent: the depth, and the indicator where the
        // cell has one.
        readonly property real contentIndent: !cell.isTreeNode ? 0
            : cell.depth * cell.indentation + (cell.indicator ? cell.indicator.width + cell.spacing : 0)

        readonly property bool rowHovered: cell.row === tree_view.hoveredRow
        readonly property bool rowDown: cell.row === tree_view.downRow || cell.row === tree_view.contextMenuRow
        readonly property bool isSelected: !cell.pooled && tree_view.hasSelection && tree_view.isRowSelected(cell.row)
        // Drawn instead of the row's background while `replaceBackgroundColor`.
        property color backgroundColorReplacement: "transparent"
        property bool replaceBackgroundColor: false
        // The tree keeps the cell for reuse. The rules reading several roles
        // read none while it is pooled: during a reuse Qt announces the roles
        // one by one, and such a rule would run again for each of them; it
        // runs once when the cell is given out again.
        property bool pooled: false
        // Whether the row can take what is being dragged; the text cells,
        // where a drop lands, ask the data manager.
        property bool dropEnabled: false
        property bool pointerOnIndicator: false

        function getObject(): var { return ctx.dataManager.getObject(cell.model.entryPtr) }
        function getDesiredWidth(): real {
            return cell.contentItem ? cell.contentItem.x + cell.contentItem.implicitWidth : 0
        }
        // Whole pixels, rounded up so that the text fits. The width is asked
        // for only where columns grow: it lays the text out.
        function checkColumnWidth() {
            if (!cell.pooled && root.autoGrowNonManualColumnWidths)
                root.checkGrowColumnWidth(cell.column, Math.ceil(cell.getDesiredWidth()))
        }
        function checkHovered() {
            if (cell.pooled || cell.column !== 0)
                return
            if (cell.pointerOnIndicator)
                tree_view.hoveredIndicatorRow = cell.row
            else if (tree_view.hoveredIndicatorRow === cell.row)
                tree_view.hoveredIndicatorRow = -1
        }

        implicitWidth: cell.leftMargin + cell.contentIndent + cell.implicitContentWidth + cell.rightPadding
                       + cell.rightMargin
        implicitHeight: root.rowHeight
        indentation: cell.indicator ? cell.indicator.width : 18
        leftMargin: 4
        rightMargin: 0
        spacing: 5
        topPadding: cell.contentItem ? (cell.height - cell.contentItem.implicitHeight) / 2 : 0
        leftPadding: cell.leftMargin + cell.contentIndent
        hoverEnabled: true

        TableView.onPooled: cell.pooled = true
        // The later checks only where they can find something: each queued
        // call is looked for among those already queued.
        TableView.onReused: {
            cell.pooled = false
            if (root.autoGrowNonManualColumnWidths)
                root.later(cell.checkColumnWidth)
            if (cell.column === 0)
                root.later(cell.checkHovered)
        }
        onHoveredChanged: {
            if (cell.pooled)
                return
            if (cell.hovered)
                tree_view.hoveredRow = cell.row
            else if (tree_view.hoveredRow === cell.row)
                tree_view.hoveredRow = -1
        }
        onDownChanged: {
            if (cell.pooled)
                return
            if (cell.down)
                tree_view.downRow = cell.row
            else if (tree_view.downRow === cell.row)
                tree_view.downRow = -1
        }

        // Over the cell: clicks select, a press and move drags the row or the
        // selection. During a drag it moves to the drag parent, so that it
        // keeps working when the tree reuses its cell while scrolling. Part of
        // the cell, not a component of its own: each instance of a component
        // costs every cell a creation context.
        MouseArea {
            id: area

            // The `id` of the row where the drag started, for the trace.
            property string startDragModelId: ""
            property bool wasDragged: false
            // The drag's settings are made at the first press: a grouped
            // property is an object of its own, and the cells are many.
            // Follows `drag.active` for the margins' bindings, which would
            // make the drag's settings by reading it.
            property bool dragging: false

            function endDrag() {
                if (area.drag.active || draggable.dragMouseArea !== area)
                    return
                draggable.draggedObjects = []
                draggable.dragMouseArea = null
                area.startDragModelId = ""
            }

            anchors.fill: parent
            anchors.leftMargin: area.dragging ? 0 : -6
            anchors.bottomMargin: area.dragging ? 0 : -1
            z: 0.5
            // The right button opens the row's menu and never drags.
            acceptedButtons: Qt.LeftButton | Qt.RightButton

            // One binding rather than a state per cell: the cells are many.
            parent: draggable.dragMouseArea === area ? root.globalDragParent : (cell as Item)

            function prepareDrag() {
                if (area.drag.target)
                    return
                area.drag.target = drag_target
                area.drag.threshold = 0
                area.drag.activeChanged.connect(area.dragActiveChanged)
            }
            function dragActiveChanged() {
                area.dragging = area.drag.active
                if (area.drag.active) {
                    area.wasDragged = true
                    if (cell.isSelected) {
                        draggable.draggedObjects = object_selection.selectedObjects.slice()
                    } else {
                        root.clearSelectionAndSetCurrentSelectedIndex(tree_view.modelIndex(0, cell.row))
                        const object = cell.getObject()
                        draggable.draggedObjects = object ? [object] : []
                    }
                    area.startDragModelId = String(cell.model.id ?? "")
                    draggable.dragMouseArea = area
                    root.dbgLog("drag from " + area.startDragModelId)
                } else {
                    // After the release has dropped the label.
                    root.later(area.endDrag)
                }
            }
            onPressed: mouse => {
                area.wasDragged = false
                const left = mouse.button === Qt.LeftButton
                area.prepareDrag()
                area.drag.axis = left && priv.dragEnabled(cell) ? Drag.XAndYAxis : Drag.None
                if (left)
                    cell.down = true
            }
            onReleased: {
                cell.down = false
                if (draggable.dragMouseArea === area)
                    draggable.Drag.drop()
            }
            onCanceled: cell.down = false
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    priv.rightClick(cell, area.mapToItem(cell.contentItem, mouse.x, mouse.y))
                else if (!area.wasDragged)
                    priv.leftClick(cell, mouse)
            }
            onDoubleClicked: mouse => {
                if (mouse.button === Qt.LeftButton)
                    priv.toggleByDoubleClick(cell)
            }
        }

        // Made at once with the cell rather than deferred: the templates'
        // delegate has no style part to replace, and a deferred part costs
        // the cell a second creation pass. The id makes it immediate.
        // qmllint disable deferred-property-id
        background: Rectangle {
            id: cell_background
            objectName: "cellBackground"
            // The view's palette, as for the text (priv.textColor).
            color: {
                if (cell.replaceBackgroundColor)
                    return cell.backgroundColorReplacement
                if (cell.rowDown || (cell.isSelected && !root.withinFocus))
                    return root.palette.disabled.highlight
                if (cell.isSelected)
                    return root.palette.highlight
                if (cell.rowHovered)
                    return root.palette.window
                return root.palette.base
            }
        }
        // qmllint enable deferred-property-id
    }
}
