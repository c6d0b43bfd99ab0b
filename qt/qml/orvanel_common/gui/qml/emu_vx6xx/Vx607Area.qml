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
    component EmptyCell: OrvCommonUi.CommonRect {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: root.boardWidth
        Layout.minimumWidth: 0
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
    }

    RowLayout {
        anchors.fill: parent

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            Item {
                objectName: "panelRow"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 350
                Layout.maximumHeight: 350

                GridLayout {
                    anchors.fill: parent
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
    }
}
