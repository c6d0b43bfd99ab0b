// The cells of the intercom tree view, one kind per "visualType" of the
// rows: text (with the expand indicator in the tree column), connection
// state, VU, status icons and RTP state. Every kind is an inline component
// of this file: a component of a file of its own costs every cell a
// creation context. The cells reach the view's pieces through this
// chooser's typed properties, which the view sets once.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

DelegateChooser {
    id: cells

    // The view the cells are drawn in: the parent of their labels, and its
    // palette colours them. An Item: a property of the view's own type would
    // make a cycle of types, the view making this chooser.
    required property Item view
    required property IntercomTreeViewTable treeView
    required property IntercomTreeViewCellRules rules
    required property IntercomTreeViewColumnWidths widths
    required property IntercomTreeViewDrag draggable
    required property IntercomTreeViewSelection selection
    required property IntercomTreeViewCellToolTip cellToolTip
    required property IntercomTreeViewHoverLabel hoverLabel
    // What the cells' mouse areas drag, one for the view: a single drag runs
    // at a time and the label follows the pointer, not this item.
    required property Item dragTarget
    required property var window
    required property var dataManager
    // The view's settings the cells follow.
    required property int rowHeight
    required property string searchText
    required property bool searchContains
    required property bool searchIgnoreCase
    required property var globalDraggedObjects
    required property Item globalDragParent
    required property bool withinFocus
    required property bool autoGrowNonManualColumnWidths
    required property Component expandIndicatorComponent
    required property bool dbgLogEnabled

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

    // Runs `work` on the next event-loop turn, once however often asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }
    function dbgLog(str: string) {
        if (cells.dbgLogEnabled)
            console.log("IntercomTreeView: " + str)
    }

    role: "visualType"

    // The cells' parts carry ids so that they are made with the
    // cell rather than deferred, as the background is (below).

    // The tree column's text cells carry the expand indicator;
    // the other cells have none to make.
    DelegateChoice {
        column: 0
        roleValue: cells.textKind
        TextCell {
            id: tree_cell
            indicator: ExpandIndicatorHolder {
                id: tree_indicator
                cell: tree_cell
            }
        }
    }
    DelegateChoice {
        roleValue: cells.textKind
        TextCell {}
    }
    DelegateChoice {
        roleValue: cells.connectionStateKind
        IntercomTreeViewDelegate {
            id: state_cell
            contentItem: Rectangle {
                id: state_lamp
                objectName: "connectionStateLamp"
                implicitHeight: cells.rowHeight
                color: state_cell.pooled ? "transparent"
                     : cells.rules.connectionStateColor(state_cell.model.display === undefined
                                                  ? -1 : state_cell.model.display,
                                                  state_cell.model.deviceEnabled === true)
            }
        }
    }
    DelegateChoice {
        roleValue: cells.vuKind
        IntercomTreeViewDelegate {
            id: vu_cell
            contentItem: Item {
                implicitHeight: cells.rowHeight
                implicitWidth: vu_indicator.implicitWidth

                CommonVuIndicator {
                    id: vu_indicator
                    anchors.fill: parent
                    // White only on the selection: on a plain
                    // row of a dark scheme the coloured dark
                    // pictures stay.
                    isWhite: vu_cell.isSelected && cells.rules.picturesWhite(true, vu_cell.rowDown)
                    vuType: vu_cell.model.display === undefined ? OrvCommonUi.Enums.VuIconValue.None
                                                                  : vu_cell.model.display
                }
                HoverHandler {
                    id: vu_hover
                    property real rootX: 0
                    property real rootY: 0
                    onPointChanged: {
                        const at = vu_cell.contentItem.mapToItem(cells.view, vu_hover.point.position)
                        vu_hover.rootX = at.x
                        vu_hover.rootY = at.y - 20
                    }
                    onHoveredChanged: {
                        if (!vu_cell.pooled)
                            cells.rules.vuHovered(vu_cell, vu_hover)
                    }
                }
            }
        }
    }
    DelegateChoice {
        roleValue: cells.statusKind
        IntercomTreeViewDelegate {
            id: status_cell
            contentItem: CommonStatusRow {
                id: status_row
                isWhite: cells.rules.picturesWhite(status_cell.isSelected, status_cell.rowDown)
                row: status_cell.row
                column: status_cell.column
                rowHeight: cells.rowHeight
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
                rootItem: cells.view
                parentTreeView: cells.treeView
                tooltipLabel: cells.hoverLabel
            }
        }
    }
    DelegateChoice {
        roleValue: cells.rtpKind
        IntercomTreeViewDelegate {
            id: rtp_cell
            contentItem: CommonRtpStateRow {
                id: rtp_row
                labelParent: cells.view
                tv_model: rtp_cell.pooled ? null : rtp_cell.model
            }
        }
    }
    // The combo-box kinds of the connections tree have no cell
    // here: such a column, when chosen, stays empty.
    DelegateChoice {
        IntercomTreeViewDelegate {
            contentItem: Item { implicitHeight: cells.rowHeight }
        }
    }

    // The text cell: the row's text, highlighted when the search finds it,
    // and the drop area rows are dropped onto.
    component TextCell: IntercomTreeViewDelegate {
        id: text_cell

        // No search finds nothing, without asking the window.
        readonly property bool textFound: cells.searchText !== ""
                                          && cells.window.textFound(text_cell.displayText, cells.searchText,
                                                                  cells.searchContains, cells.searchIgnoreCase)
        readonly property string displayText: text_cell.model.display === undefined
                                              ? "" : String(text_cell.model.display)
        readonly property bool italic: !text_cell.pooled && (text_cell.model.icomConnectionIsDynamic === true
            || text_cell.model.selectorLayoutSlotWithoutConnection === true
            || text_cell.model.freeSlotType === OrvCommonUi.Enums.EFreeChannelSlotType.Temporary)
        // Whether the row is drawn as unusable: under a drag, when it takes
        // none of the dragged objects; else by the device, abonent and
        // partner states.
        readonly property bool rowDisabled: !text_cell.pooled && (cells.globalDraggedObjects.length > 0
                                                                  ? !text_cell.dropEnabled : cells.rules.disabledByState(text_cell.model))

        replaceBackgroundColor: text_cell.textFound
        backgroundColorReplacement: "yellow"
        dropEnabled: cells.globalDraggedObjects.length > 0
                     && cells.draggable.canDrop(cells.globalDraggedObjects, text_cell.model.entryPtr)

        // A drop of rows onto this row.
        DropArea {
            id: drop_area

            anchors.fill: parent
            onEntered: cells.dbgLog("drag entered row " + text_cell.row)
            onDropped: event => cells.draggable.dropOnto(text_cell, event)
        }

        contentItem: Item {
            implicitHeight: cells.rowHeight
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
                color: cells.rules.textColor(text_cell)

                onImplicitWidthChanged: text_cell.checkColumnWidth()
                Component.onCompleted: text_cell.checkColumnWidth()
            }
        }

        // The full text of an elided cell, in the view's one tooltip.
        readonly property bool tooltipWanted: !text_cell.pooled && text_cell.hovered
                                              && cell_text.truncated
        onTooltipWantedChanged: cells.cellToolTip.showFor(text_cell, text_cell.tooltipWanted)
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
            sourceComponent: cells.expandIndicatorComponent
            onLoaded: {
                const shown = item as IntercomTreeViewExpandIndicator
                shown.cell = holder.cell
                shown.view = cells.view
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

        readonly property bool rowHovered: cell.row === cells.treeView.hoveredRow
        readonly property bool rowDown: cell.row === cells.treeView.downRow || cell.row === cells.treeView.contextMenuRow
        readonly property bool isSelected: !cell.pooled && cells.treeView.hasSelection && cells.treeView.isRowSelected(cell.row)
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

        function getObject(): var { return cells.dataManager.getObject(cell.model.entryPtr) }
        function getDesiredWidth(): real {
            return cell.contentItem ? cell.contentItem.x + cell.contentItem.implicitWidth : 0
        }
        // Whole pixels, rounded up so that the text fits. The width is asked
        // for only where columns grow: it lays the text out.
        function checkColumnWidth() {
            if (!cell.pooled && cells.autoGrowNonManualColumnWidths)
                cells.widths.checkGrow(cell.column, Math.ceil(cell.getDesiredWidth()))
        }
        function checkHovered() {
            if (cell.pooled || cell.column !== 0)
                return
            if (cell.pointerOnIndicator)
                cells.treeView.hoveredIndicatorRow = cell.row
            else if (cells.treeView.hoveredIndicatorRow === cell.row)
                cells.treeView.hoveredIndicatorRow = -1
        }

        implicitWidth: cell.leftMargin + cell.contentIndent + cell.implicitContentWidth + cell.rightPadding
                       + cell.rightMargin
        implicitHeight: cells.rowHeight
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
            if (cells.autoGrowNonManualColumnWidths)
                cells.later(cell.checkColumnWidth)
            if (cell.column === 0)
                cells.later(cell.checkHovered)
        }
        onHoveredChanged: {
            if (cell.pooled)
                return
            if (cell.hovered)
                cells.treeView.hoveredRow = cell.row
            else if (cells.treeView.hoveredRow === cell.row)
                cells.treeView.hoveredRow = -1
        }
        onDownChanged: {
            if (cell.pooled)
                return
            if (cell.down)
                cells.treeView.downRow = cell.row
            else if (cells.treeView.downRow === cell.row)
                cells.treeView.downRow = -1
        }

        // Over the cell: clicks select, a press and move drags the row or the
        // cells.selection. During a drag it moves to the drag parent, so that it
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
                if (cells.draggable.end(area))
                    area.startDragModelId = ""
            }

            anchors.fill: parent
            anchors.leftMargin: area.dragging ? 0 : -6
            anchors.bottomMargin: area.dragging ? 0 : -1
            z: 0.5
            // The right button opens the row's menu and never drags.
            acceptedButtons: Qt.LeftButton | Qt.RightButton

            // One binding rather than a state per cell: the cells are many.
            parent: cells.draggable.dragMouseArea === area ? cells.globalDragParent : (cell as Item)

            function prepareDrag() {
                if (area.drag.target)
                    return
                area.drag.target = cells.dragTarget
                area.drag.threshold = 0
                area.drag.activeChanged.connect(area.dragActiveChanged)
            }
            function dragActiveChanged() {
                area.dragging = area.drag.active
                if (area.drag.active) {
                    area.wasDragged = true
                    area.startDragModelId = String(cell.model.id ?? "")
                    cells.draggable.start(area, cell)
                    cells.dbgLog("drag from " + area.startDragModelId)
                } else {
                    // After the release has dropped the label.
                    cells.later(area.endDrag)
                }
            }
            onPressed: mouse => {
                area.wasDragged = false
                const left = mouse.button === Qt.LeftButton
                area.prepareDrag()
                area.drag.axis = left && cells.draggable.dragEnabled(cell) ? Drag.XAndYAxis : Drag.None
                if (left)
                    cell.down = true
            }
            onReleased: {
                cell.down = false
                if (cells.draggable.dragMouseArea === area)
                    cells.draggable.Drag.drop()
            }
            onCanceled: cell.down = false
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    cells.selection.rightClick(cell, area.mapToItem(cell.contentItem, mouse.x, mouse.y))
                else if (!area.wasDragged)
                    cells.selection.leftClick(cell, mouse)
            }
            onDoubleClicked: mouse => {
                if (mouse.button === Qt.LeftButton)
                    cells.selection.toggleByDoubleClick(cell)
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
                if (cell.rowDown || (cell.isSelected && !cells.withinFocus))
                    return cells.view.palette.disabled.highlight
                if (cell.isSelected)
                    return cells.view.palette.highlight
                if (cell.rowHovered)
                    return cells.view.palette.window
                return cells.view.palette.base
            }
        }
        // qmllint enable deferred-property-id
    }
}
