// What the custom-attribute grids of one object and of several share: two
// columns of equal width filled top to bottom, the titles in the first. A
// grid derived from this one adds its value fields (`cellWidth` wide) after
// the titles, one per row.
//
// A positioner, not a layout: the titles' rows are made anew whenever the
// titles change (another interface language, other attributes), and a
// layout of Qt 6.4 keeps a dropped row in its arrangement until its own
// next polish, so an enclosing layout that resized the grid before that
// (the host's group box after a language switch) laid out the freed row and
// crashed. A positioner lets go of a row as soon as it leaves.
// Only the height follows the rows: the width is the host's. Were the
// grid's own width to follow its cells, which are sized from its width, the
// host's group box would size itself from it in turn, and its layout would
// never settle ("Polish loop detected").
import QtQuick
import admin.gui

Item {
    id: grid

    // The attribute titles of the objects' kind, in the order of the rows.
    required property var attributesTitles
    // The width of either column.
    readonly property real cellWidth: Math.max(0, (grid.width - cells.columnSpacing) / 2)
    // The value fields a derived grid adds go into the cells, after the
    // titles.
    default property alias cellItems: cells.data
    // As many rows as titles.
    readonly property alias rows: cells.rows

    implicitHeight: cells.implicitHeight

    data: [
        Grid {
            id: cells

            width: grid.width
            columns: 2
            rows: grid.attributesTitles ? grid.attributesTitles.length : 0
            flow: Grid.TopToBottom
            columnSpacing: 5
            rowSpacing: 5
            verticalItemAlignment: Grid.AlignVCenter

            Repeater {
                model: grid.attributesTitles
                delegate: CommonGridLabel {
                    required property string modelData
                    text: modelData
                    width: grid.cellWidth
                    height: Math.max(implicitHeight, Style.defaultControlHeight)
                }
            }
        }
    ]
}
