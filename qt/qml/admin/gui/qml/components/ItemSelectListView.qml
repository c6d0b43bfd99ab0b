// A checkable list of values: a check row per offered item under the rows
// "Select All" and "Clear All". The checked values are one list,
// `selectedValues`, that pages set, read and react to; each toggle assigns it
// a new list once. Values are compared strictly (a number and its text are
// different values). `alwaysSelectedValues` are rows the user cannot change
// and that "Clear All" keeps.
//
// `selectedValues` may hold values that are no longer offered (pages keep
// them across a change of `allItems`); `checkState` counts only the offered
// values it holds, so such a choice never reads as complete while an offered
// row is unchecked.
//
// The file is not `ComponentBehavior: Bound`: Qt 6.4 makes no header of a
// bound list view ("Component is not ready"). The rows take their roles as
// required properties all the same.
import QtQuick
import QtQuick.Controls

ListView {
    id: list

    // The offered items: records with their text under `textRole` and their
    // value under `valueRole`.
    required property var allItems
    property string textRole: "name"
    property string valueRole: "role"
    property var selectedValues: []
    property var alwaysSelectedValues: []
    // Qt.Unchecked when no offered value is selected, Qt.Checked when all are.
    readonly property int checkState: list.stateOf(list.allItems, list.selectedValues)
    // The widest row wanted so far.
    property int maxDelegateWidth: 0
    // The bound of the implicit width; 0 for none.
    property int maximumWidth: 0
    // Whether the rows are made. The choice lives in `selectedValues` and
    // `checkState` either way: a list in a popup that was never opened has
    // no rows to draw, and a page holds several such popups.
    property bool rowsWanted: true

    // true: every offered value selected, in the order offered; false: only
    // the always-selected values.
    function changeAllSelection(select: bool) {
        if (select)
            list.selectedValues = list.offeredValues()
        else
            list.selectedValues = list.alwaysSelectedValues
    }

    // The widest of the rows that exist now.
    function resetMaxDelegateWidth() {
        let widest = 0
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            if (row)
                widest = Math.max(widest, row.implicitWidth)
        }
        list.maxDelegateWidth = widest
    }

    function offeredValues(): var {
        const items = list.allItems ?? []
        const values = []
        for (let i = 0; i < items.length; ++i)
            values.push(items[i][list.valueRole])
        return values
    }

    function contains(values: var, value: var): bool {
        return (values ?? []).indexOf(value) !== -1
    }

    function stateOf(items: var, selected: var): int {
        if (!selected || selected.length === 0)
            return Qt.Unchecked
        const offered = items ?? []
        let chosen = 0
        for (let i = 0; i < offered.length; ++i) {
            if (list.contains(selected, offered[i][list.valueRole]))
                ++chosen
        }
        if (chosen === 0)
            return Qt.Unchecked
        return chosen === offered.length ? Qt.Checked : Qt.PartiallyChecked
    }

    // The user's toggle of the row with `value`.
    function toggle(value: var, checked: bool) {
        const old = list.selectedValues ?? []
        if (checked) {
            if (!list.contains(old, value))
                list.selectedValues = old.concat([value])
        } else {
            list.selectedValues = old.filter(selected => selected !== value)
        }
    }

    model: list.rowsWanted ? list.allItems : []
    implicitWidth: list.maximumWidth > 0 ? Math.min(Math.max(list.maxDelegateWidth, 1), list.maximumWidth)
                                         : Math.max(list.maxDelegateWidth, 1)
    implicitHeight: list.contentHeight
    maximumFlickVelocity: 700
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    // Once, when the rows of the new items exist (qmllint 6.4 takes
    // `Qt.callLater` for a property).
    // qmllint disable type
    onAllItemsChanged: Qt.callLater(list.resetMaxDelegateWidth)
    // qmllint enable type

    // The mode rows: flat buttons that act when the button goes down and
    // never take the focus.
    header: Column {
        spacing: 0

        Repeater {
            model: [
                { "objectName": "selectAll", "text": qsTr("Select All"), "select": true },
                { "objectName": "clearAll", "text": qsTr("Clear All"), "select": false }
            ]

            delegate: Button {
                id: modeButton

                required property var modelData
                readonly property bool select: modeButton.modelData.select
                readonly property bool lit: modeButton.enabled && (modeButton.hovered || modeButton.down)

                objectName: modeButton.modelData.objectName
                text: modeButton.modelData.text
                width: list.implicitWidth
                flat: true
                padding: 1
                focusPolicy: Qt.NoFocus
                enabled: list.checkState !== (modeButton.select ? Qt.Checked : Qt.Unchecked)

                contentItem: Label {
                    text: modeButton.text
                    font: modeButton.font
                    horizontalAlignment: Text.AlignLeft
                    color: modeButton.lit ? modeButton.palette.highlightedText : modeButton.palette.text
                }
                background: Rectangle {
                    color: modeButton.lit ? modeButton.palette.highlight : modeButton.palette.base
                }

                onPressed: list.changeAllSelection(modeButton.select)
            }
        }
    }

    delegate: CheckDelegate {
        id: row

        required property var modelData
        required property int index
        readonly property var value: row.modelData[list.valueRole]

        text: row.modelData[list.textRole]
        width: list.width
        padding: 3
        enabled: !list.contains(list.alwaysSelectedValues, row.value)
        highlighted: row.enabled && row.hovered
        hoverEnabled: true
        checked: list.contains(list.selectedValues, row.value)

        background: Rectangle {
            color: row.highlighted ? row.palette.highlight
                                   : row.index % 2 === 0 ? row.palette.base : row.palette.alternateBase
        }

        onToggled: list.toggle(row.value, row.checked)
        onImplicitWidthChanged: {
            if (list.maxDelegateWidth < row.implicitWidth + 17)
                list.maxDelegateWidth = row.implicitWidth + 17
        }
    }
}
