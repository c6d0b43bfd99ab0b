// One row of an emulated panel's face: a grid of framed cells, as wide as
// the face, between the row's least and greatest height. The cells are the
// row's children, placed by the grid.
import QtQuick
import QtQuick.Layouts

Item {
    id: row

    default property alias cells: grid.data
    property alias columns: grid.columns
    property alias rows: grid.rows
    property alias columnSpacing: grid.columnSpacing
    property alias rowSpacing: grid.rowSpacing
    property alias gridObjectName: grid.objectName
    property real minimumHeight: 0
    property real maximumHeight: row.minimumHeight
    property bool fillsHeight: false

    Layout.fillWidth: true
    Layout.fillHeight: row.fillsHeight
    Layout.minimumHeight: row.minimumHeight
    Layout.preferredHeight: row.minimumHeight
    Layout.maximumHeight: row.maximumHeight

    GridLayout {
        id: grid

        anchors.fill: parent
    }
}
