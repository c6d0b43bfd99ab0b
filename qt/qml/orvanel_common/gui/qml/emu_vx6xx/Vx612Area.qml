pragma ComponentBehavior: Bound
// The emulated front panel of the VX-612: one row of seven screens of two
// joysticks, screen 6 holding the free-channel and the control joystick,
// and the menu block at its end. Joystick actions go to the bridge and to
// the host; the menu block's actions only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // Every cell of the two-joystick models has this width, screens and
    // menu alike.
    readonly property int cellWidth: 170

    width: OrvCommonUi.Style.AreaWidth.VX612
    height: OrvCommonUi.Style.AreaHeight.VX612
    screenCount: 7

    // A screen cell at this panel's width (two joysticks at the cell's own
    // scale and margin).
    component ScreenCell: OrvCommonUi.PanelRowScreenCell {
        panel: root
        cellWidth: root.cellWidth
        freeChannelJoystickNum: 12
        controlJoystickNum: 13
    }

    OrvCommonUi.PanelFace {
        rowSpacing: 1

        OrvCommonUi.PanelRow {
            objectName: "screenRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 8
            rows: 1
            columnSpacing: 4

            Repeater {
                model: 7
                delegate: ScreenCell {
                    id: screenCell

                    required property int index

                    screenId: screenCell.index
                }
            }
            OrvCommonUi.PanelMenuBlock {
                panel: root
                joystick_id: 15
                encoder_id: 14
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: root.cellWidth
                Layout.maximumWidth: root.cellWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
        }
    }
}
