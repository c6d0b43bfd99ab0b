// The header row of the administrator's tables and trees. A left click on a
// cell sorts the synced view's proxy by the column's role (the same column
// again flips the direction, another one starts ascending), a right click is
// reported with the column's role, a cell's header can be dragged onto
// another cell's left or right half to move the column there, and the handle
// at a cell's right edge resizes the column (left double-click: back to the
// default width, middle double-click: fit to the content).
//
// The widths the user dragged are kept by role in `manualColumnWidths`; the
// view the header is synced with applies them. The header reads the main
// window by its id, `appWindow`: the dragged header's text is drawn in the
// window's content item, above every other view.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import admin.gui

HorizontalHeaderView {
    id: root

    required property int textPixelSize
    // The role lists below are arrays of role numbers.
    // Role to width in pixels.
    property var manualColumnWidths: ({})
    property bool resizeEnable: true
    property var resizeDisabledRoles: []
    property bool sortEnable: true
    property var sortDisabledRoles: []
    property bool moveEnable: true
    property var moveDisabledRoles: [Enums.Role.TreeTitleOrId]
    // The direction of the last sort click, one for the whole header.
    property bool ascending: true
    property bool shortText: false
    // The resize handle stops at this x of its cell.
    property int columnMinimumWidth: 16

    // The proxy the synced view shows.
    readonly property var sourceProxy: root.syncView ? root.syncView.model : null
    readonly property bool headerDragged: dragIndicator.dragged

    signal resetDefaultWidthRequested(int role)
    signal fitContentRequested(int column, int header_width, int role)
    signal headerWidthChanged(int column, int header_width)
    // `column` is the column's role.
    signal headerRightClicked(point header_point, int column)

    function sortByRole(role: int, sort_order: int) {
        if (root.sourceProxy)
            root.sourceProxy.setSortParams(role, sort_order)
    }

    // A copy of the widths with `role` set to `width` (removed for undefined).
    function widthsWith(role: int, width: var): var {
        const widths = Object.assign({}, root.manualColumnWidths)
        if (width === undefined)
            delete widths[role]
        else
            widths[role] = width
        return widths
    }

    // One half of a cell as a place to drop a dragged header: a marker
    // centred on `markerX` while it holds a drag it can take.
    component HalfDropArea: DropArea {
        id: half

        property bool valid: false
        property real markerX: 0
        readonly property bool holdsValidDrag: half.containsDrag && half.valid

        signal droppedValid()

        onEntered: drag => { drag.accepted = half.valid }
        onDropped: drop => {
            if (!half.valid)
                return
            drop.accept()
            half.droppedValid()
        }

        Rectangle {
            x: half.markerX - 3.5
            width: 7
            height: half.height
            color: half.palette.midlight
            visible: half.holdsValidDrag
        }
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // A reused cell keeps the borders of the column it showed before.
    reuseItems: false

    // The header being dragged: its text under the pointer, and the drag the
    // cells' drop areas receive.
    Text {
        id: dragIndicator
        objectName: "headerDragIndicator"

        property int column: -1
        property MouseArea mouseArea: null
        readonly property bool dragged: dragIndicator.mouseArea !== null

        function follow(area: Item, x: real, y: real) {
            const at = area.mapToItem(dragIndicator.parent, x, y)
            dragIndicator.x = at.x + 15
            dragIndicator.y = at.y + 15
        }
        function reset() {
            dragIndicator.Drag.active = false
            dragIndicator.mouseArea = null
            dragIndicator.text = ""
            dragIndicator.column = -1
            dragIndicator.visible = false
        }

        parent: appWindow.contentItem
        visible: false
        z: 2 * root.columns + 1
        font.pixelSize: Style.tableTextPixelSize
        color: root.palette.windowText
        Drag.dragType: Drag.Internal
        Drag.source: dragIndicator.mouseArea
        // The drop goes to the area under the pointer, not under the text.
        Drag.hotSpot.x: -15
        Drag.hotSpot.y: -15
    }

    delegate: CommonHeaderDelegate {
        id: cell

        required property int column
        required property var display
        property int role: -1
        readonly property bool sortable: root.sortEnable && !root.sortDisabledRoles.includes(cell.role)
        readonly property bool resizeEnabled: root.resizeEnable && cell.role !== -1
                                              && !root.resizeDisabledRoles.includes(cell.role) && !root.headerDragged
        readonly property bool moveEnabled: root.moveEnable && cell.role !== -1
                                            && !root.moveDisabledRoles.includes(cell.role)
        readonly property bool showsDropMarker: leftDrop.holdsValidDrag || rightDrop.holdsValidDrag
        readonly property real handleRestX: cell.resizeEnabled ? cell.width - 3 : cell.width - 1

        function readRole() {
            cell.role = root.sourceProxy ? root.sourceProxy.getColumnRole(cell.column) : -1
        }
        // Whole pixels, rounded up so that the text fits.
        function desiredWidth(): int {
            return Math.ceil(cell.getDesiredWidth())
        }
        function announceWidth() {
            const width = cell.desiredWidth()
            if (cell.column >= 0 && width > 0)
                root.headerWidthChanged(cell.column, width)
        }
        function placeHandle() {
            if (!handle.drag.active)
                handle.x = cell.handleRestX
        }

        objectName: "headerCell" + cell.column
        z: (cell.showsDropMarker ? 2 * root.columns : root.columns) - cell.column
        textPixelSize: root.textPixelSize
        text: root.shortText ? (cell.display?.shortText ?? "") : (cell.display?.text ?? "")
        sorted: root.sourceProxy !== null && cell.role === root.sourceProxy.roleForSortColumn
        ascending: root.ascending
        showSortIndicator: cell.sortable && (cell.sorted || cellMouse.containsMouse)

        Component.onCompleted: {
            cell.readRole()
            cell.placeHandle()
            cell.announceWidth()
        }
        onColumnChanged: cell.readRole()
        onImplicitWidthChanged: cell.announceWidth()
        onHandleRestXChanged: cell.placeHandle()

        Connections {
            target: root.sourceProxy
            function onColumnsFilterChanged() { cell.readRole() }
        }

        MouseArea {
            id: cellMouse
            objectName: "headerCellMouse" + cell.column

            // Set from the press on once the header moved: the release
            // then drops, it does not click.
            property bool wasDragged: false

            function startDrag(x: real, y: real) {
                cellMouse.wasDragged = true
                dragIndicator.text = cell.text
                dragIndicator.column = cell.column
                dragIndicator.follow(cellMouse, x, y)
                dragIndicator.mouseArea = cellMouse
                dragIndicator.visible = true
                // Kept out of the cell while it lasts: the cell may be made
                // anew during the drag.
                cellMouse.parent = dragIndicator.parent
                dragIndicator.Drag.active = true
            }
            function endDrag() {
                if (dragIndicator.mouseArea !== cellMouse)
                    return
                dragIndicator.Drag.drop()
                dragIndicator.reset()
                cellMouse.parent = cell
            }

            x: cell.resizeEnabled ? 3.5 : 0.5
            width: cell.width - cellMouse.x
            height: cell.height
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton

            onPressed: cellMouse.wasDragged = false
            onPositionChanged: mouse => {
                if (dragIndicator.mouseArea === cellMouse)
                    dragIndicator.follow(cellMouse, mouse.x, mouse.y)
                else if ((mouse.buttons & Qt.LeftButton) && cell.moveEnabled && !dragIndicator.dragged)
                    cellMouse.startDrag(mouse.x, mouse.y)
            }
            onReleased: cellMouse.endDrag()
            onCanceled: {
                if (dragIndicator.mouseArea === cellMouse) {
                    dragIndicator.reset()
                    cellMouse.parent = cell
                }
            }
            onClicked: mouse => {
                if (cellMouse.wasDragged)
                    return
                if (mouse.button === Qt.RightButton) {
                    root.headerRightClicked(cellMouse.mapToItem(root, mouse.x, mouse.y), cell.role)
                } else if (cell.sortable) {
                    root.ascending = cell.sorted ? !root.ascending : true
                    root.sortByRole(cell.role, root.ascending ? Qt.AscendingOrder : Qt.DescendingOrder)
                }
                cell.forceActiveFocus()
            }
        }

        HalfDropArea {
            id: leftDrop
            objectName: "headerLeftDrop" + cell.column
            x: 0
            width: cell.width / 2 + 1
            height: cell.height
            valid: dragIndicator.column >= 0 && dragIndicator.column !== cell.column
                   && dragIndicator.column !== cell.column - 1 && cell.column !== 0
            markerX: 0
            onDroppedValid: root.sourceProxy.moveRootColumn(dragIndicator.column, cell.column)
        }
        HalfDropArea {
            id: rightDrop
            objectName: "headerRightDrop" + cell.column
            x: cell.width / 2
            width: cell.width / 2 + 1
            height: cell.height
            valid: dragIndicator.column >= 0 && dragIndicator.column !== cell.column
                   && dragIndicator.column !== cell.column + 1
            markerX: cell.width / 2 + 1
            onDroppedValid: root.sourceProxy.moveRootColumn(dragIndicator.column, cell.column + 1)
        }

        // Marks the right edge where the handle is not shown.
        Rectangle {
            x: cell.width
            width: root.syncView ? root.syncView.columnSpacing : 0
            height: cell.height
            color: cell.palette.midlight
            visible: !resizeFace.visible
        }

        MouseArea {
            id: handle
            objectName: "headerHandle" + cell.column

            width: cell.resizeEnabled ? 7 : 1
            height: cell.height
            enabled: cell.resizeEnabled
            hoverEnabled: true
            cursorShape: cell.resizeEnabled ? Qt.SizeHorCursor : Qt.ArrowCursor
            acceptedButtons: Qt.LeftButton | Qt.MiddleButton
            drag.target: handle
            drag.axis: Drag.XAxis
            drag.threshold: 0
            // From the press on, not from the first move.
            drag.smoothed: false
            drag.minimumX: root.columnMinimumWidth

            onXChanged: {
                if (handle.drag.active && cell.role !== -1)
                    root.manualColumnWidths = root.widthsWith(cell.role, handle.x + 3)
            }
            drag.onActiveChanged: cell.placeHandle()
            onDoubleClicked: mouse => {
                if (cell.role === -1)
                    return
                const widths = root.widthsWith(cell.role, undefined)
                if (mouse.button === Qt.LeftButton) {
                    root.resetDefaultWidthRequested(cell.role)
                } else {
                    const width = cell.desiredWidth()
                    if (width > 0)
                        root.fitContentRequested(cell.column, width, cell.role)
                }
                root.manualColumnWidths = widths
            }

            Rectangle {
                id: resizeFace
                anchors.fill: parent
                color: cell.palette.midlight
                visible: cell.resizeEnabled && (handle.containsMouse || handle.drag.active)
            }
        }
    }
}
