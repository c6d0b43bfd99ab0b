// The filter buttons of the custom attributes marked for filtering: one
// filter box per description of `filterModel`, in its order, whose popup
// lists the values the attribute takes in the table, each with a check box.
// The table's sort and filter proxy (`sourceModel`) does the filtering: the
// control reads an attribute's values by its position in the description
// list and writes the chosen values by its role. It reads no context name:
// the owner hands over the proxy and the description list.
//
// A box rebuilds its list from the proxy each time its popup opens: the
// values the proxy includes become the chosen ones, unless all or none are
// included, which leaves nothing chosen and so removes a filter none of
// whose values occur any more. Choosing every value or none removes the
// attribute's filter and shows its title; otherwise the box shows the chosen
// values.
//
// Each box is as wide as what it shows, from its whole title (never cut) up
// to 150 pixels; the boxes wrap onto further lines when the owner gives the
// control less than their one line (`lineWidth`).
pragma ComponentBehavior: Bound
import QtQuick
import admin.gui

Flow {
    id: root

    // The table's DevAboSlotSortFilterModel or IcomConnectionsSortFilterModel.
    required property var sourceModel
    // The attribute descriptions: {role, title} each.
    required property var filterModel
    // The width of the boxes side by side on one line.
    readonly property real lineWidth: {
        let width = 0
        for (let index = 0; index < boxes.count; ++index)
            width += (boxes.itemAt(index)?.width ?? 0) + (index > 0 ? root.spacing : 0)
        return width
    }

    spacing: 5

    // The owner's clear-filter button: every attribute filter goes.
    signal resetFilter()

    Repeater {
        id: boxes

        model: root.filterModel

        FilterComboBox {
            id: box

            required property int index
            required property var modelData

            readonly property var attributeDescr: box.modelData
            // {value, text} per value; empty until the popup first opens.
            property var attributeItems: []
            // Whether the proxy filters by this attribute.
            property bool filtered: false

            // The text of a value: the empty one as "<blank>".
            function valueText(value: string): string {
                return value === "" ? qsTr("<blank>") : value
            }

            function rebuildItems() {
                const values = root.sourceModel.getCustomAttributeFilterValuesByIdx(box.index)
                const included = values.filter(item => item.included).map(item => item.value)
                box.attributeItems = values.map(item => ({value: item.value, text: box.valueText(item.value)}))
                // All or none included: not filtered.
                box.selectedValues = included.length === values.length ? [] : included
            }

            function applySelection() {
                const chosen = box.selectedValues ?? []
                const role = box.attributeDescr.role
                if (chosen.length === 0 || chosen.length === box.attributeItems.length) {
                    root.sourceModel.setCustomAttributeIncludeAll(role)
                    box.filtered = false
                } else {
                    root.sourceModel.setCustomAttributeIncludedValues(role, chosen)
                    box.filtered = true
                }
            }

            width: Math.max(box.titleWidth, Math.min(150, Math.max(50, box.displayWidth)))
            title: String(box.attributeDescr.title ?? "")
            allItems: box.attributeItems
            textRole: "text"
            valueRole: "value"
            maximumPopupWidth: 350
            foundSome: root.sourceModel.count > 0
            displayText: box.filtered ? (box.selectedValues ?? []).map(value => box.valueText(value)).join("; ")
                                      : box.title

            onSelectedValuesChanged: box.applySelection()
            // Just before the popup shows. (A Connections object on the
            // popup here leaves the popups of a repeated box unfinished.)
            Component.onCompleted: box.popup.aboutToShow.connect(box.rebuildItems)

            Connections {
                target: root

                function onResetFilter() {
                    box.selectedValues = []
                }
            }
        }
    }
}
