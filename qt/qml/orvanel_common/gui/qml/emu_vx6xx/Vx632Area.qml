pragma ComponentBehavior: Bound
// The emulated front panel of the VX-632: ten control screens of four
// joysticks in two rows, screens 5 to 9 above 0 to 4, and the keypad of
// Russian abbreviations, arrows and symbols to the right of screen 4; no menu
// block. Both rows count as the first row, so the upper one's labels go on
// from 21 and its slots carry its joysticks' numbers; its last joystick is a
// second control joystick. Screen joysticks reach the bridge and leave the
// panel as its signal, the keys reach only the bridge, and a drop on a
// screen goes nowhere.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX632
    height: OrvCommonUi.Style.AreaHeight.VX632
    screenPanelWidth: 260
    screenCount: 10
    dbgLogEnabled: false

    OrvCommonUi.PanelDeskFace {
        panel: root
        columns: 6
        cellSpacing: 2
        upperControlJoystickNum: 39
        upperRowIsSecond: false
        // A drop on a screen of this desk goes nowhere.
        takesDrops: false

        OrvCommonUi.CommonRect {
            objectName: "emptyBlock"
            Layout.row: 0
            Layout.column: 5
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
        }
        OrvCommonUi.PanelKeypad {
            objectName: "keypadBlock"
            Layout.row: 1
            Layout.column: 5
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.minimumWidth: 230
            Layout.preferredHeight: 1
            Layout.minimumHeight: 0
            panel: root
            columns: 4
            keyWidth: 42
            keyHeight: 23
            // The legends are the device's own; the one blank key
            // sends 255.
            buttonData: [
                { title: "МЕНЮ", id: 0x32 }, { title: "ГРМК", id: 0x31 },
                { title: "ПРМ", id: 0x39 }, { title: "ПРД", id: 0x2E },
                { title: "ИСТЧ", id: 0x34 }, { title: "ЗАГЛ", id: 0x35 },
                { title: "🡹", id: 0x2A }, { title: "", id: 0xFF },
                { title: "НАЗН", id: 0x33 }, { title: "🡸", id: 0x36 },
                { title: "◉", id: 0x30 }, { title: "🡺", id: 0x2D },
                { title: "КОПИ", id: 0x37 }, { title: "СБРС", id: 0x38 },
                { title: "🡻", id: 0x2B }, { title: "⌫", id: 0x2C }
            ]
        }
    }
}
