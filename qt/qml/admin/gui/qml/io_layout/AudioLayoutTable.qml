// The table of the audio layout editor's rows: channel, mode, abonent id,
// title and whether the abonent has connections, under a header; columns
// wider than the table scroll sideways with it. At most one row is selected
// (`selectedRow`); a click toggles a row, Down and Up move the selection
// while the table has the focus, and the view scrolls just enough to show
// the row whole.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import admin.gui

Item {
    id: root

    required property TableModel layoutModel
    required property int rowHeight
    // -1: none.
    property int selectedRow: -1
    // The selected row's record, or null.
    readonly property var selectedIoData: root.selectedRow >= 0 && root.selectedRow < root.layoutModel.rowCount
                                          ? root.layoutModel.getRow(root.selectedRow) : null
    readonly property var titles: [qsTranslate("DeviceAudioLayoutArea", "Channel"),
        qsTranslate("DeviceAudioLayoutArea", "Mode"), qsTranslate("DeviceAudioLayoutArea", "ID"),
        qsTranslate("DeviceAudioLayoutArea", "Title"), qsTranslate("DeviceAudioLayoutArea", "Has connections")]
    readonly property var columnWidths: [70, 120, 150, 200, 130]

    // Down: the next row (from none, the first); the last row stays.
    function selectNext() {
        const count = root.layoutModel.rowCount
        if (count === 0)
            return
        root.selectedRow = Math.min(root.selectedRow + 1, count - 1)
        const bottom = (root.selectedRow + 1) * (root.rowHeight + 1)
        const shownBottom = table.height + table.contentY
        if (bottom > shownBottom)
            table.contentY += bottom - shownBottom
    }
    // Up: the previous row (from the first, none); without a selection
    // nothing changes.
    function selectPrevious() {
        if (root.selectedRow < 0)
            return
        root.selectedRow = root.selectedRow - 1
        const top = Math.max(0, root.selectedRow) * (root.rowHeight + 1)
        if (top < table.contentY)
            table.contentY = top
    }

    Rectangle {
        objectName: "audioLayoutTableFrame"
        anchors.fill: parent
        color: root.palette.base
        border.width: 1
        border.color: table.activeFocus ? root.palette.highlight : root.palette.dark
    }

    HorizontalHeaderView {
        id: header
        objectName: "audioLayoutTableHeader"
        x: 1
        y: 1
        width: root.width - 2
        syncView: table
        clip: true
        delegate: CommonHeaderDelegate {
            required property int column

            text: root.titles[column] ?? ""
            textPixelSize: Style.tableTextPixelSize
        }
    }

    TableView {
        id: table
        objectName: "audioLayoutTableView"

        x: 1
        y: header.y + header.height
        width: root.width - 2
        height: Math.max(0, root.height - header.height - 2)
        model: root.layoutModel
        clip: true
        focus: true
        boundsBehavior: Flickable.StopAtBounds
        rowSpacing: 1
        columnSpacing: 1
        columnWidthProvider: column => root.columnWidths[column] ?? 0
        rowHeightProvider: () => root.rowHeight
        // Columns wider than the table scroll sideways under a bar shown
        // only then; the last row can still be scrolled above it.
        bottomMargin: table.contentWidth > table.width ? table_hbar.height : 0
        ScrollBar.vertical: ScrollBar {
            objectName: "audioLayoutTableScrollBar"
        }
        ScrollBar.horizontal: ScrollBar {
            id: table_hbar
            objectName: "audioLayoutTableHorizontalScrollBar"
            policy: table.contentWidth > table.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down)
                root.selectNext()
            else if (event.key === Qt.Key_Up)
                root.selectPrevious()
            event.accepted = true
        }

        // The spacings show as the grid lines.
        Rectangle {
            parent: table.contentItem
            z: -1
            width: table.contentWidth
            height: table.contentHeight
            color: root.palette.midlight
        }

        delegate: ItemDelegate {
            id: cell

            // The button's own `display` hides the role of that name.
            required property var model
            required property int row

            objectName: "audioLayoutCell"
            implicitHeight: root.rowHeight
            highlighted: cell.row === root.selectedRow
            // A flag (has connections) reads as a translated yes or no.
            text: typeof cell.model.display === "boolean"
                  ? (cell.model.display ? qsTranslate("QmlBridge", "Yes") : qsTranslate("QmlBridge", "No"))
                  : String(cell.model.display)
            font.pixelSize: Style.tableTextPixelSize
            background: Rectangle {
                color: cell.highlighted ? root.palette.highlight : root.palette.base
            }
            onClicked: {
                table.forceActiveFocus()
                root.selectedRow = root.selectedRow === cell.row ? -1 : cell.row
            }
        }
    }
}
