pragma ComponentBehavior: Bound
// The emulated front panel of the VX-607: one row of two board slots of a
// fixed width between two empty cells. A board's RESET goes to the bridge;
// the panel has no screen and reports nothing to the host.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // The boards' fixed width; the empty cells ask for as much and share
    // what is left.
    readonly property int boardWidth: 280

    width: OrvCommonUi.Style.AreaWidth.VX607
    height: OrvCommonUi.Style.AreaHeight.VX607

    // An empty framed cell of the row.
    component EmptyCell: OrvCommonUi.PanelCell {
        Layout.preferredWidth: root.boardWidth
        Layout.minimumWidth: 0
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
    }

    OrvCommonUi.PanelFace {
        fillsHeight: true

        OrvCommonUi.PanelRow {
            objectName: "panelRow"
            fillsHeight: true
            minimumHeight: 350
            columns: 4
            rows: 1
            columnSpacing: 4
            rowSpacing: 4

            EmptyCell {
                objectName: "leadCell"
            }
            Repeater {
                model: 2

                OrvCommonUi.PanelDectBoard {
                    required property int index

                    panel: root
                    numOfBoard: index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: root.boardWidth
                    Layout.minimumWidth: root.boardWidth
                    Layout.maximumWidth: root.boardWidth
                }
            }
            EmptyCell {
                objectName: "trailCell"
            }
        }
    }
}
