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

    readonly property int rowHeight: 290
    readonly property int screensPerRow: 5

    width: OrvCommonUi.Style.AreaWidth.VX640
    height: OrvCommonUi.Style.AreaHeight.VX640
    screenPanelWidth: 260
    screenCount: 10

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
                    columns: 7
                    rows: 2
                    columnSpacing: 4
                    rowSpacing: 4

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
                            screenRow: screenCell.upperRow ? 1 : 0
                            joystickAmount: 4
                            screenScale: 2
                            freeChannelJoystickNum: screenCell.upperRow ? -1 : 18
                            controlJoystickNum: screenCell.upperRow ? -1 : 19
                            screenTopMargin: 5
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
        }
    }
}
