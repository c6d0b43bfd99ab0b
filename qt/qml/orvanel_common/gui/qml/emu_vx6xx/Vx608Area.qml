pragma ComponentBehavior: Bound
// The emulated front panel of the VX-608: five screens of two joysticks,
// screens 3 and 4 above with the menu block beside them, screens 0 to 2
// below, kept to the left. Screen 4 holds the free-channel and the control
// joystick. Joystick actions go to the bridge and to the host; the menu
// block's actions only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // Every cell of the two-joystick models has this width, screens and
    // menu alike.
    readonly property int cellWidth: 170

    width: OrvCommonUi.Style.AreaWidth.VX608
    height: OrvCommonUi.Style.AreaHeight.VX608
    screenCount: 5

    // A screen cell at this panel's width (two joysticks at the cell's own
    // scale and margin).
    component ScreenCell: OrvCommonUi.PanelRowScreenCell {
        panel: root
        cellWidth: root.cellWidth
        freeChannelJoystickNum: 8
        controlJoystickNum: 9
    }

    OrvCommonUi.PanelFace {
        OrvCommonUi.PanelRow {
            objectName: "upperRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 3
            rows: 1
            columnSpacing: 5

            Repeater {
                model: 2
                delegate: ScreenCell {
                    id: upperCell

                    required property int index

                    screenId: upperCell.index + 3
                }
            }
            OrvCommonUi.PanelMenuBlock {
                panel: root
                joystick_id: 11
                encoder_id: 10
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
            columns: 3
            rows: 1
            columnSpacing: 5

            Repeater {
                model: 3
                delegate: ScreenCell {
                    id: lowerCell

                    required property int index

                    screenId: lowerCell.index
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                }
            }
        }
    }
}
