// A log table's cell of a short list of texts (a connection's abonents,
// an event's buttons): one text cell per entry in a vertical list, which
// the table makes its row high enough for (the list scrolls should a row
// be lower all the same). The entries act for this cell's row and column
// (selection colours, clicks, the column's width), and the list is filled
// with the row's selection colour.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import admin.gui

T.ItemDelegate {
    id: cell

    // The StatisticsTable (untyped, see StatTextColumnDelegate).
    required property var tableItem
    // The cell's list of texts.
    required property var object
    required property int row
    required property int column
    readonly property bool isHighlighted: cell.tableItem.isHighlighted(cell.row, cell.column)

    // The widest entry's text, for a fit of the column.
    function getDesiredWidth(): real {
        let width = 0
        const entries = entry_list.contentItem.children
        for (let i = 0; i < entries.length; ++i) {
            const entry = entries[i] as StatTextColumnDelegate
            if (entry)
                width = Math.max(width, entry.getDesiredWidth())
        }
        return width
    }

    padding: 0
    hoverEnabled: false
    implicitHeight: cell.tableItem.rowHeight

    // Asked on creation and when a reused cell changes column: a binding
    // would record the width while it is read.
    function askWidth() { cell.implicitWidth = cell.tableItem.table.resolveColumnWidths(cell.column) }
    Component.onCompleted: cell.askWidth()
    onColumnChanged: cell.askWidth()

    // qmllint disable deferred-property-id
    background: Rectangle {
        id: cell_background
        color: cell.isHighlighted ? cell.tableItem.palette.highlight : cell.tableItem.palette.light
    }
    // qmllint enable deferred-property-id

    ListView {
        id: entry_list
        objectName: "arrayCellList"
        x: 1
        y: 1
        width: Math.max(0, cell.width - 1)
        height: Math.max(0, cell.height - 2)
        clip: true
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        model: cell.object
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }
        delegate: StatTextColumnDelegate {
            id: entry
            tableItem: cell.tableItem
            row: cell.row
            column: cell.column
            width: entry_list.width
            height: cell.tableItem.listLineHeight
            textFound: cell.tableItem.searchRow !== null && cell.tableItem.textMatches(entry.text)
        }
    }
}
