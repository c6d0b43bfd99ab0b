// The frame of an emulated panel's face: its rows one above the other in a
// column as wide as the panel. The rows are the face's children; the column
// sits in the middle of the panel's height unless `alignTop` or
// `fillsHeight` says otherwise.
import QtQuick
import QtQuick.Layouts

RowLayout {
    id: face

    default property alias rows: column.data
    property alias rowSpacing: column.spacing
    property bool alignTop: false
    property bool fillsHeight: false

    anchors.fill: parent

    ColumnLayout {
        id: column

        Layout.fillWidth: true
        Layout.fillHeight: face.fillsHeight
        Layout.alignment: face.alignTop ? Qt.AlignTop : Qt.AlignVCenter
    }
}
