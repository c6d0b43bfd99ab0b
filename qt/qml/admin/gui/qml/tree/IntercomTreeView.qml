// The tree table of the connections area: devices with their abonents and
// slots, or intercom groups with their members, over a sort and filter
// proxy that decides the columns, their order and the kind of each cell.
// The view only draws: widths by role, the five kinds of cell, hover and
// press feedback shared by a whole row, the current-row frame, the label
// the VU and status cells share, and the cells a search text highlights.
// Its tree, header, selection and keys, drag and drop, column widths,
// shortcuts, current-row frame, hover texts, menus and the cells' rules are
// pieces of this folder, one of each per view; the view holds them together
// and keeps the calls its owners make.
// The cells are one piece with the view, which takes it past the usual
// length: each cell kind is an inline component here, because a component
// of a file of its own costs every cell a creation context, and the cells
// reach the view's pieces by their ids here rather than through another
// object, which every binding of every cell would pay for at each opening.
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

    // Column widths: IntercomTreeViewColumnWidths.
    function updateColumnWidths() { widths.update() }
    function updateColumnWidthsLater() { widths.updateLater() }
    function setColumnWidth(role: int, width: var) { widths.set(role, width) }
    function fitContent(column: int, header_width: int, role: int) { widths.fitContent(column, header_width, role) }
    function checkGrowColumnWidth(column: int, width: int) { widths.checkGrow(column, width) }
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
    function onModelReset() { root.later(root.selectFirstRow) }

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
                                 : rules.connectionStateColor(state_cell.model.display === undefined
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
                                isWhite: vu_cell.isSelected && rules.picturesWhite(true, vu_cell.rowDown)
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
                                    if (!vu_cell.pooled)
                                        rules.vuHovered(vu_cell, vu_hover)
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
                            isWhite: rules.picturesWhite(status_cell.isSelected, status_cell.rowDown)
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
                                                                  ? !text_cell.dropEnabled : rules.disabledByState(text_cell.model))

        replaceBackgroundColor: text_cell.textFound
        backgroundColorReplacement: "yellow"
        dropEnabled: root.globalDraggedObjects.length > 0
                     && draggable.canDrop(root.globalDraggedObjects, text_cell.model.entryPtr)

        // A drop of rows onto this row.
        DropArea {
            id: drop_area

            anchors.fill: parent
            onEntered: root.dbgLog("drag entered row " + text_cell.row)
            onDropped: event => draggable.dropOnto(text_cell, event)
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
                color: rules.textColor(text_cell)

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
                widths.checkGrow(cell.column, Math.ceil(cell.getDesiredWidth()))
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
                if (draggable.end(area))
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
                    area.startDragModelId = String(cell.model.id ?? "")
                    draggable.start(area, cell)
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
                area.drag.axis = left && draggable.dragEnabled(cell) ? Drag.XAndYAxis : Drag.None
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
                    selection.rightClick(cell, area.mapToItem(cell.contentItem, mouse.x, mouse.y))
                else if (!area.wasDragged)
                    selection.leftClick(cell, mouse)
            }
            onDoubleClicked: mouse => {
                if (mouse.button === Qt.LeftButton)
                    selection.toggleByDoubleClick(cell)
            }
        }

        // Made at once with the cell rather than deferred: the templates'
        // delegate has no style part to replace, and a deferred part costs
        // the cell a second creation pass. The id makes it immediate.
        // qmllint disable deferred-property-id
        background: Rectangle {
            id: cell_background
            objectName: "cellBackground"
            // The view's palette, as for the text (IntercomTreeViewCellRules).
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
