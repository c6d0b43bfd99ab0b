pragma ComponentBehavior: Bound
// The emulated front panel of the VX-624: fourteen screens of two joysticks
// in two rows, the upper row (screens 7 to 13) counting its labels on from
// the lower row's and numbering its slots two below its joysticks, and the
// menu block at the end of the lower row. Screen 6 holds the free-channel
// and the control joystick. Joystick actions go to the bridge and to the
// host; the menu block's actions only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // Every cell of the two-joystick models has this width, screens, menu
    // and empty cells alike.
    readonly property int cellWidth: 170

    width: OrvCommonUi.Style.AreaWidth.VX624
    height: OrvCommonUi.Style.AreaHeight.VX624
    screenCount: 14

    // A screen cell at this panel's width (two joysticks at the cell's own
    // scale and margin).
    component ScreenCell: OrvCommonUi.PanelRowScreenCell {
        panel: root
        cellWidth: root.cellWidth
    }

    OrvCommonUi.PanelFace {
        OrvCommonUi.PanelRow {
            objectName: "upperRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 8
            rows: 1
            columnSpacing: 5
            rowSpacing: 5

            Repeater {
                model: 7
                delegate: ScreenCell {
                    id: upperCell

                    required property int index

                    screenId: upperCell.index + 7
                    screenRow: 1
                }
            }
            // Where the device has nothing.
            OrvCommonUi.CommonRect {
                objectName: "emptyBlock"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: root.cellWidth
                Layout.maximumWidth: root.cellWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
        }
        OrvCommonUi.PanelRow {
            objectName: "lowerRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 8
            rows: 1
            columnSpacing: 5
            rowSpacing: 5

            Repeater {
                model: 7
                delegate: ScreenCell {
                    id: lowerCell

                    required property int index

                    screenId: lowerCell.index
                    freeChannelJoystickNum: 12
                    controlJoystickNum: 13
                }
            }
            OrvCommonUi.PanelMenuBlock {
                panel: root
                joystick_id: 29
                encoder_id: 28
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: root.cellWidth
                Layout.maximumWidth: root.cellWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
        }
    }
}
