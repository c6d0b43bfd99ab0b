pragma ComponentBehavior: Bound
// The emulated front panel of the VX-620: one row of five double-width
// screens of four joysticks, screen 4 holding the free-channel and the
// control joystick, and the menu block at its end. Joystick actions go to
// the bridge and to the host; the menu block's actions only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX620
    height: OrvCommonUi.Style.AreaHeight.VX620
    screenCount: 5
    // Every cell is this wide, screens and menu alike.
    screenPanelWidth: 260

    // A screen cell at this panel's width, of four joysticks.
    component ScreenCell: OrvCommonUi.PanelRowScreenCell {
        panel: root
        cellWidth: root.screenPanelWidth
        joystickAmount: 4
        screenScale: 2
        screenTopMargin: 5
        freeChannelJoystickNum: 18
        controlJoystickNum: 19
    }

    OrvCommonUi.PanelFace {
        OrvCommonUi.PanelRow {
            objectName: "screenRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 6
            rows: 1
            columnSpacing: 2
            rowSpacing: 2

            Repeater {
                model: 5
                delegate: ScreenCell {
                    id: screenCell

                    required property int index

                    screenId: screenCell.index
                }
            }
            OrvCommonUi.PanelMenuBlock {
                panel: root
                joystick_id: 21
                encoder_id: 20
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: root.screenPanelWidth
                Layout.maximumWidth: root.screenPanelWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
        }
    }
}
