// One of two halves of equal width in a cell's row, without Qt 6.6's
// uniform cells.
import QtQuick
import QtQuick.Layouts

Item {
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: 1
    Layout.minimumWidth: 0
}
