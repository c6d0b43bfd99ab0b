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

    readonly property int rowHeight: 290
    readonly property int screensPerRow: 5

    width: OrvCommonUi.Style.AreaWidth.VX632
    height: OrvCommonUi.Style.AreaHeight.VX632
    screenPanelWidth: 260
    screenCount: 10
    dbgLogEnabled: false

    RowLayout {
        anchors.fill: parent

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 1

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: root.rowHeight
                Layout.minimumHeight: root.rowHeight
                Layout.maximumHeight: root.rowHeight

                // Every cell asks for the same share of the height: equal
                // rows without Qt 6.6's uniform cells.
                GridLayout {
                    objectName: "panelGrid"
                    anchors.fill: parent
                    columns: 6
                    rows: 2
                    columnSpacing: 2
                    rowSpacing: 2

                    // Screen n sits in the lower row for 0 to 4 and above
                    // it, in the same column, for 5 to 9.
                    Repeater {
                        model: root.screenCount
                        delegate: OrvCommonUi.PanelScreenCell {
                            id: screenCell

                            required property int index
                            readonly property bool upperRow: screenCell.index >= root.screensPerRow

                            panel: root
                            screenId: screenCell.index
                            joystickAmount: 4
                            screenScale: 2
                            freeChannelJoystickNum: screenCell.upperRow ? -1 : 18
                            controlJoystickNum: screenCell.upperRow ? 39 : 19
                            screenTopMargin: 5
                            // A drop on a screen of this desk goes nowhere.
                            takesDrops: false
                            Layout.row: screenCell.upperRow ? 0 : 1
                            Layout.column: screenCell.index % root.screensPerRow
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                            Layout.preferredWidth: root.screenPanelWidth
                            Layout.minimumWidth: root.screenPanelWidth
                            Layout.maximumWidth: root.screenPanelWidth
                            Layout.preferredHeight: 1
                            Layout.minimumHeight: 0
                        }
                    }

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
        }
    }
}
