// A filter of a table column: a combo box that opens a checkable list of the
// column's values instead of a drop-down list. Pages set `displayText` to the
// filter's title and react to `selectedValues` (an empty list filters
// nothing). While only some values are checked the filter is active, and the
// box shows whether the filtered table still has rows (`foundSome`, set by
// the page): the found colour or the not-found colour; with none or all
// checked it keeps its ordinary colour.
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import admin.gui

ComboBox {
    id: root

    // The values offered: records with their text under `textRole` and their
    // value under `valueRole`.
    required property var allItems
    // Whether the filtered model still has rows.
    property bool foundSome: false
    // Qt.Unchecked, Qt.PartiallyChecked or Qt.Checked.
    property alias checkState: selectPopup.checkState
    property alias selectedValues: selectPopup.selectedValues
    property alias alwaysSelectedValues: selectPopup.alwaysSelectedValues
    // The popup's widest width in pixels; 0: no limit.
    property alias maximumPopupWidth: selectPopup.maximunWidth
    // The filter's name, which the box must never cut (by default what it
    // shows), and the widths the box needs to show it and what it shows
    // whole, for the owners that size it.
    property string title: root.displayText
    readonly property real titleWidth: Math.ceil(title_metrics.advanceWidth) + root.textPaddings
    readonly property real displayWidth: Math.ceil(display_metrics.advanceWidth) + root.textPaddings
    // The box's and its text field's paddings and the indicator.
    readonly property real textPaddings: {
        const field = root.contentItem as T.TextField
        return root.leftPadding + root.rightPadding + (field ? field.leftPadding + field.rightPadding : 0) + 1
    }

    // Checks every value.
    function resetAll() {
        selectPopup.resetAll()
    }

    textRole: "string"
    valueRole: "number"
    clip: true
    // Setting a role ends its inheritance (a reset gives Qt's default, not
    // the inherited colour): the ordinary colour is the parent's.
    palette.button: root.checkState === Qt.PartiallyChecked
                    ? (root.foundSome ? Style.filterFoundColor : Style.filterNotFoundColor)
                    : (root.parent ? root.parent.palette.button : Style.palette.button)

    // Declared apart: the deferred `popup` takes no object with an id.
    popup: selectPopup

    TextMetrics {
        id: title_metrics
        font: root.font
        text: root.title
    }
    TextMetrics {
        id: display_metrics
        font: root.font
        text: root.displayText
    }

    ItemSelectPopup {
        id: selectPopup

        allItems: root.allItems
        textRole: root.textRole
        valueRole: root.valueRole

        // Right under the box, wherever the popup's parent lies.
        onAboutToShow: {
            const below = root.mapToItem(selectPopup.parent, 0, root.height)
            selectPopup.x = below.x
            selectPopup.y = below.y
        }
    }
}
