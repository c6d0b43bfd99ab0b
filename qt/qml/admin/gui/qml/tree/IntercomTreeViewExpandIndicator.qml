// The expand indicator of a tree row with children, loaded by the tree
// view's cells only where it shows: a circle while hovered, the chevron
// turned by the row's state, and the click that toggles the row.
import QtQuick
import admin.gui

Item {
    id: indicator

    // The cell (an IntercomTreeView cell, which knows its tree) and its view.
    property var cell: null
    property var view: null

    readonly property bool darkTheme: !Style.isLight()
    readonly property bool isWhite: indicator.cell !== null && indicator.view !== null
                                    && indicator.view.picturesWhite(indicator.cell.isSelected, indicator.cell.rowDown)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        visible: indicator.cell !== null && indicator.view !== null
                 && indicator.cell.row === indicator.view.treeView.hoveredIndicatorRow
        border.color: indicator.view === null ? "transparent"
                      : (indicator.isWhite && !indicator.darkTheme) || (!indicator.isWhite && indicator.darkTheme)
                      ? indicator.view.palette.base : indicator.view.palette.shadow
    }
    Image {
        anchors.fill: parent
        source: indicator.isWhite ? Icons.expandLessWhiteIcon : Icons.expandLessIcon
        sourceSize.width: width
        sourceSize.height: height
        rotation: indicator.cell !== null && indicator.cell.expanded ? 180 : 90
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: {
            if (indicator.cell === null)
                return
            indicator.cell.pointerOnIndicator = containsMouse
            indicator.cell.checkHovered()
        }
        onClicked: {
            const cell = indicator.cell
            if (cell === null)
                return
            indicator.view.deselectCollapseItemsByRow(cell.row)
            cell.treeView.toggleExpanded(cell.row)
            cell.treeView.forceActiveFocus()
            indicator.view.rowExpandedChangedByUser(cell.row, cell.treeView.isExpanded(cell.row), cell.model)
        }
    }
}
