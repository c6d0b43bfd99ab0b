// The custom attributes of several objects edited at once: one row per
// title, its field bound to the aggregate's item of the same row. A field
// whose objects differ is empty and shows the placeholder.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: grid

    required property var attributesTitles
    // The aggregate's `customAttributesRepeater`, or null.
    required property var aggregateRepeater

    columns: 2
    rows: attributesTitles ? attributesTitles.length : 0
    flow: GridLayout.TopToBottom

    Repeater {
        model: grid.attributesTitles
        delegate: CommonGridLabel {
            required property string modelData
            text: modelData
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
    }
    Repeater {
        model: grid.aggregateRepeater ? grid.aggregateRepeater.count : 0
        delegate: CommonObjectTextField {
            required property int index
            readonly property var row: grid.aggregateRepeater ? grid.aggregateRepeater.itemAt(index) : null
            objectName: "customAttributeField" + index
            object: row
            propertyName: "userValue"
            validCheck: false
            placeholderText: row && row.differentValues ? qsTr("<different values...>") : ""
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
        }
    }
}
