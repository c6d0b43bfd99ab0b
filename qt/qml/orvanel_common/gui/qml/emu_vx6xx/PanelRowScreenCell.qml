// A screen cell of a panel whose row sets every cell to one width: the cell
// takes the row's height and stands centred in its column.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.PanelScreenCell {
    id: cell

    required property int cellWidth

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumWidth: cell.cellWidth
    Layout.maximumWidth: cell.cellWidth
    Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
}
