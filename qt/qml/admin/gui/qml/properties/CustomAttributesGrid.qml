// What the custom-attribute grids of one object and of several share: two
// columns of equal width filled top to bottom, the titles in the first, and
// the value field the second column repeats (`ValueField`). A grid derived
// from this one adds the value fields after the titles, one per row.
import QtQuick
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: grid

    // The attribute titles of the objects' kind, in the order of the rows.
    required property var attributesTitles

    // A value field filling its cell; equal preferred widths and no minimum
    // keep the two columns equal whatever the texts.
    component ValueField: CommonObjectTextField {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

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
