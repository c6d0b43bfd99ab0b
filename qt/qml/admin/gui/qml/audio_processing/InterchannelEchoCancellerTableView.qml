// The echo canceller items in a table under a header of fixed columns, one
// row per item. The selection is the table's own: a left click on a row that
// is not selected selects it and reports `cellClicked()`, a click on the
// selected row does nothing, a click beside the cells selects none, and the
// model's `selectChangedRow` selects the row its last change concerned once
// the server's list has replaced the rows. `echoCancellerItem` is a copy of
// the selected row's item, taken when the row is selected: local changes of
// the model do not reach it until the row is selected again.
//
// The selection is the item, not its row number: whenever rows come or go
// (another session's list, a removal) it follows the item to its new row,
// to the row of the same two channels when someone changed the item's
// values (taking them afresh), and to none when the item has gone.
//
// The cells are kept to a rectangle and its text, and one tap handler of
// the table serves every click: a large list makes and reuses many cells.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: root

    // The echo canceller configuration model; null shows no rows.
    required property var model
    readonly property int defaultColumnWidth: 120
    readonly property int defaultRowHeight: 24
    // The selected row, -1 for none.
    property int currentTableRow: -1
    // The selected row's item (a map keyed by the role names), or null.
    property var echoCancellerItem: null
    readonly property alias tableView: table
    readonly property alias tableHeader: header

    signal cellClicked()

    // The fixed width of the table's column.
    function widthOfColumn(column: int): real {
        const widths = {
            [Enums.InterchannelEchoCancellerConfigRole.AbonentTitle]: 170,
            [Enums.InterchannelEchoCancellerConfigRole.AbonentId]: 120,
            [Enums.InterchannelEchoCancellerConfigRole.AbonentIn]: 80,
            [Enums.InterchannelEchoCancellerConfigRole.RefAbonentTitle]: 170,
            [Enums.InterchannelEchoCancellerConfigRole.RefAbonentId]: 120,
            [Enums.InterchannelEchoCancellerConfigRole.RefAbonentIn]: 80,
            [Enums.InterchannelEchoCancellerConfigRole.EchoDelayMs]: 90,
            [Enums.InterchannelEchoCancellerConfigRole.Enabled]: 90
        }
        return (root.model ? widths[root.model.getColumnRole(column)] : undefined) ?? root.defaultColumnWidth
    }

    function selectRow(row: int) {
        const valid = !!root.model && row >= 0 && row < root.model.rowCount()
        root.currentTableRow = valid ? row : -1
        root.echoCancellerItem = valid ? root.model.get(row) : null
    }

    // Whether two items hold the same values (the titles aside: they follow
    // the abonents' names).
    function sameItem(a: var, b: var): bool {
        return root.sameChannels(a, b) && Number(a.echoDelayMs) === Number(b.echoDelayMs) && !!a.enabled === !!b.enabled
    }
    // Whether two items pair the same two channels: what names an item
    // whatever its delay and flag.
    function sameChannels(a: var, b: var): bool {
        return !!a && !!b && String(a.abonentId) === String(b.abonentId) && !!a.abonentIn === !!b.abonentIn
                && String(a.refAbonentId) === String(b.refAbonentId) && !!a.refAbonentIn === !!b.refAbonentIn
    }
    // The first row from `keptRow` on (then from the top) for which `matches`
    // holds; -1 for none.
    function findRow(keptRow: int, matches: var): int {
        if (!root.model)
            return -1
        const count = root.model.rowCount()
        if (keptRow >= 0 && keptRow < count && matches(root.model.get(keptRow)))
            return keptRow
        for (let row = 0; row < count; ++row) {
            if (matches(root.model.get(row)))
                return row
        }
        return -1
    }
    // The row that holds `item` now: the row it had when it was kept, while
    // that still holds it, else the first that does; -1 when it is gone.
    function rowOfItem(item: var, keptRow: int): int {
        return root.findRow(keptRow, other => root.sameItem(other, item))
    }
    // The row of `item`, else of an item of its two channels; -1.
    function rowFollowing(item: var, keptRow: int): int {
        const row = root.rowOfItem(item, keptRow)
        return row >= 0 ? row : root.findRow(keptRow, other => root.sameChannels(other, item))
    }

    // After rows came or went: the selection on its item's row. The copy
    // stays while the item is unchanged (the pane keeps its edits), and is
    // taken afresh from an item someone changed.
    function followSelectedItem() {
        const item = root.echoCancellerItem
        if (item === null) {
            root.currentTableRow = -1
            return
        }
        const row = root.rowOfItem(item, root.currentTableRow)
        if (row >= 0)
            root.currentTableRow = row
        else
            root.selectRow(root.rowFollowing(item, root.currentTableRow))
    }

    // A left click at `position` of the table: the row under it, unless it
    // is the selected one; none beside the cells; nothing on the lines
    // between them or on a scroll bar.
    function clickAt(position: point) {
        if (position.x >= table.width - table.rightMargin || position.y >= table.height - table.bottomMargin)
            return
        const at = table.contentItem.mapFromItem(table, position.x, position.y)
        if (at.x < 0 || at.y < 0 || at.x >= table.contentWidth || at.y >= table.contentHeight) {
            root.selectRow(-1)
            return
        }
        const pitch = root.defaultRowHeight + table.rowSpacing
        const row = Math.floor(at.y / pitch)
        if (at.y - row * pitch >= root.defaultRowHeight || row >= table.rows)
            return
        if (row === root.currentTableRow)
            return
        root.selectRow(row)
        root.cellClicked()
    }

    Connections {
        target: root.model
        function onSelectChangedRow(row: int) { root.selectRow(row) }
        function onModelReset() { root.followSelectedItem() }
        function onRowsInserted() { root.followSelectedItem() }
        function onRowsRemoved() { root.followSelectedItem() }
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.base
    }

    SortTableHorizontalHeaderView {
        id: header

        objectName: "echoCancellerHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        syncView: table
        textPixelSize: Style.tableTextPixelSize
        sortEnable: false
        moveEnable: false
        columnMinimumWidth: 120
        resizeDisabledRoles: [Enums.InterchannelEchoCancellerConfigRole.AbonentTitle,
            Enums.InterchannelEchoCancellerConfigRole.AbonentId,
            Enums.InterchannelEchoCancellerConfigRole.AbonentIn,
            Enums.InterchannelEchoCancellerConfigRole.RefAbonentTitle,
            Enums.InterchannelEchoCancellerConfigRole.RefAbonentId,
            Enums.InterchannelEchoCancellerConfigRole.RefAbonentIn,
            Enums.InterchannelEchoCancellerConfigRole.EchoDelayMs,
            Enums.InterchannelEchoCancellerConfigRole.Enabled]
    }

    TableView {
        id: table

        objectName: "echoCancellerTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        pointerNavigationEnabled: false
        keyNavigationEnabled: false
        columnSpacing: 1
        rowSpacing: 1
        rightMargin: 2 + (vertical_bar.visible ? vertical_bar.width : 0)
        bottomMargin: horizontal_bar.visible ? horizontal_bar.height : 0
        model: root.model
        columnWidthProvider: column => root.widthOfColumn(column)
        rowHeightProvider: () => root.defaultRowHeight

        ScrollBar.vertical: ScrollBar {
            id: vertical_bar
            policy: table.contentHeight > table.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontal_bar
            policy: table.contentWidth > table.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        // The lines between the cells, as far as the cells reach: the
        // table's content width runs past its last column, which left a
        // grey block beside the rows.
        Rectangle {
            objectName: "echoCancellerCellLines"
            z: -1
            width: {
                let extent = -table.columnSpacing
                for (let column = 0; column < table.columns; ++column)
                    extent += root.widthOfColumn(column) + table.columnSpacing
                return Math.max(0, extent)
            }
            height: table.contentHeight
            color: root.palette.midlight
            visible: table.rows > 0
        }

        delegate: Rectangle {
            id: cell

            required property int row
            required property var display
            readonly property bool selected: cell.row === root.currentTableRow

            implicitHeight: root.defaultRowHeight
            color: cell.selected ? root.palette.highlight : root.palette.light

            Text {
                anchors.fill: parent
                anchors.margins: 3
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Style.tableTextPixelSize
                // A flag (enabled) reads as a translated yes or no.
                text: cell.display === undefined || cell.display === null ? ""
                      : typeof cell.display === "boolean"
                      ? (cell.display ? qsTranslate("QmlBridge", "Yes") : qsTranslate("QmlBridge", "No"))
                      : String(cell.display)
                color: cell.selected ? root.palette.light : root.palette.text
            }
        }
    }

    // Above the table, it only watches: presses still reach the table, which
    // flicks as before.
    Item {
        anchors.fill: table
        z: 1

        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: eventPoint => root.clickAt(eventPoint.position)
        }
    }
}
