pragma ComponentBehavior: Bound
// The emulated front panel of the VX-640T: ten control screens of four
// joysticks in two rows, screens 5 to 9 above 0 to 4, the keypad of digits
// and words to the right of screen 9 and the menu block to the right of
// screen 4. The upper row counts its labels on from the lower row's, past
// the control joystick, and numbers its slots two below its joysticks.
// Screen joysticks reach the bridge and leave the panel as its signal; the
// menu joystick, the encoder and the keys reach only the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX640T
    height: OrvCommonUi.Style.AreaHeight.VX640T
    screenPanelWidth: 260
    screenCount: 10
    dbgLogEnabled: false

    OrvCommonUi.PanelDeskFace {
        panel: root
        columns: 6

        OrvCommonUi.PanelKeypad {
            objectName: "keypadBlock"
            Layout.row: 0
            Layout.column: 5
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.minimumWidth: 240
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
            panel: root
            columns: 5
            keyWidth: 42
            keyHeight: 30
            columnSpacing: 5
            rowSpacing: 1
            // A digit key sends its own digit's character code.
            buttonData: [
                { title: "1", id: 0x31 }, { title: "2", id: 0x32 }, { title: "3", id: 0x33 },
                { title: "PGM", id: 0x2A }, { title: "MENU", id: 0x2E },
                { title: "4", id: 0x34 }, { title: "5", id: 0x35 }, { title: "6", id: 0x36 },
                { title: "0", id: 0x30 }, { title: "FWD", id: 0x2D },
                { title: "7", id: 0x37 }, { title: "8", id: 0x38 }, { title: "9", id: 0x39 },
                { title: "CLR", id: 0x2B }, { title: "BACK", id: 0x2C }
            ]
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
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
        }
    }
}
