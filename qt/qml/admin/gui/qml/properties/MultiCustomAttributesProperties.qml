// The custom attributes of several objects edited at once: one row per
// title, its field bound to the aggregate's item of the same row. A field
// whose objects differ is empty and shows the placeholder.
import QtQuick
import admin.gui

CustomAttributesGrid {
    id: grid

    // The aggregate's `customAttributesRepeater`, or null.
    required property var aggregateRepeater

    Repeater {
        model: grid.aggregateRepeater ? grid.aggregateRepeater.count : 0
        delegate: CommonObjectTextField {
            required property int index
            readonly property var row: grid.aggregateRepeater ? grid.aggregateRepeater.itemAt(index) : null
            objectName: "customAttributeField" + index
            width: grid.cellWidth
            object: row
            propertyName: "userValue"
            validCheck: false
            placeholderText: row && row.differentValues ? qsTr("<different values...>") : ""
        }
    }
}
