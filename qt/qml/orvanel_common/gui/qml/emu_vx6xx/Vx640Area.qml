pragma ComponentBehavior: Bound
// The emulated front panel of the VX-640: ten control screens of four
// joysticks in two rows, screens 5 to 9 above 0 to 4, and the menu block to
// the right of screen 4. The upper row counts its labels on from the lower
// row's, past the control joystick, and numbers its slots two below its
// joysticks. Screen joysticks reach the bridge and leave the panel as its
// signal; the menu joystick and the encoder reach only the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX640
    height: OrvCommonUi.Style.AreaHeight.VX640
    screenPanelWidth: 260
    screenCount: 10

    OrvCommonUi.PanelDeskFace {
        panel: root
        columns: 7

        OrvCommonUi.CommonRect {
            objectName: "emptyBlock"
            Layout.row: 0
            Layout.column: 5
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.minimumWidth: 220
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
        }
        OrvCommonUi.CommonRect {
            objectName: "emptyBlock2"
            Layout.row: 0
            Layout.column: 6
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
        }
        OrvCommonUi.PanelMenuBlock {
            panel: root
            joystick_id: 41
            encoder_id: 40
            Layout.row: 1
            Layout.column: 5
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.minimumWidth: 220
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
        }
    }
}
