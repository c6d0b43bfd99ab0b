pragma ComponentBehavior: Bound
// The emulated front panel of the VX-616: four double-width screens of four
// joysticks, screen 3 above with the menu block and an empty cell where the
// device has its GPIO controls, screens 0 to 2 below. Screen 3 holds the
// free-channel and the control joystick. Joystick actions go to the bridge
// and to the host; the menu block's actions only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX616
    height: OrvCommonUi.Style.AreaHeight.VX616
    screenCount: 4
    // Every cell is this wide, screens, menu and empty cell alike.
    screenPanelWidth: 260

    // A screen cell at this panel's width, of four joysticks.
    component ScreenCell: OrvCommonUi.PanelRowScreenCell {
        panel: root
        cellWidth: root.screenPanelWidth
        joystickAmount: 4
        screenScale: 2
        screenTopMargin: 5
    }

    OrvCommonUi.PanelFace {
        OrvCommonUi.PanelRow {
            objectName: "upperRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 3
            rows: 1
            columnSpacing: 5
            rowSpacing: 2

            ScreenCell {
                screenId: 3
                freeChannelJoystickNum: 14
                controlJoystickNum: 15
            }
            OrvCommonUi.PanelMenuBlock {
                panel: root
                joystick_id: 17
                encoder_id: 16
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: root.screenPanelWidth
                Layout.maximumWidth: root.screenPanelWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
            // The place of the device's GPIO controls, which the panel does
            // not emulate.
            OrvCommonUi.PanelCell {
                objectName: "emptyBlock"
                Layout.minimumWidth: root.screenPanelWidth
                Layout.maximumWidth: root.screenPanelWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
        }
        OrvCommonUi.PanelRow {
            objectName: "lowerRow"
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 4
            rows: 1
            columnSpacing: 5
            rowSpacing: 2

            Repeater {
                model: 3
                delegate: ScreenCell {
                    id: lowerCell

                    required property int index

                    screenId: lowerCell.index
                }
            }
        }
    }
}
