// The warning icon of a row in a work error, and the error's description as
// a tooltip while the cell is hovered. `cellHovered` is the hover state of
// the cell that holds the icon (the status row passes its own); alone, the
// icon goes by its own hovering.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonStatusImage {
    id: root

    required property bool workError
    // A text, or null / undefined for none.
    required property var workErrorDesc
    property bool cellHovered: ownHover.hovered

    source: root.workError ? (root.isWhite ? Icons.warningWhite : Icons.warningBlack) : ""

    ToolTip.visible: root.cellHovered && root.workError
    // The linter of Qt 6.4 knows the style hints only as a plain object.
    // qmllint disable type
    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
    // qmllint enable type
    ToolTip.text: root.workErrorDesc === null || root.workErrorDesc === undefined ? "" : String(root.workErrorDesc)

    HoverHandler {
        id: ownHover
    }
}
