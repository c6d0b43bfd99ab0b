// What the custom-attribute grids of one object and of several share: two
// columns of equal width filled top to bottom, the titles in the first. A
// grid derived from this one adds its value fields (CustomAttributeValueField)
// after the titles, one per row.
import QtQuick
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: grid

    // The attribute titles of the objects' kind, in the order of the rows.
    required property var attributesTitles

    columns: 2
    rows: grid.attributesTitles ? grid.attributesTitles.length : 0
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
}
