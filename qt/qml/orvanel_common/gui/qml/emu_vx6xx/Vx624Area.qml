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

    // One screen in its frame. The screen's own number goes with its drops:
    // the screen reports only the slot.
    component ScreenCell: OrvCommonUi.CommonRect {
        id: cell

        required property int screenId
        property int screenRow: 0
        property int freeChannelJoystickNum: -1
        property int controlJoystickNum: -1

        objectName: "screenCell" + cell.screenId
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: root.cellWidth
        Layout.maximumWidth: root.cellWidth
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

        OrvCommonUi.ControlScreen {
            objectName: "controlScreen" + cell.screenId
            anchors.fill: parent
            anchors.topMargin: 10
            bridgeObj: root.bridgeObj
            deviceObj: root.deviceObj
            screenId: cell.screenId
            screenRow: cell.screenRow
            joystickAmount: 2
            screenScale: 1
            freeChannelJoystickNum: cell.freeChannelJoystickNum
            controlJoystickNum: cell.controlJoystickNum
            onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
                root.bridgeObj.screenJoystickAction(root.deviceId, screen_id, joystick_id, btn_direction, btn_action);
                root.screenJoystickAction(root.deviceId, screen_id, joystick_id, btn_direction, btn_action);
            }
            onContextMenuCallAction: (screen_id, joystick_id, position) => root.contextMenuAction(root.deviceId,
                                                                                                  screen_id,
                                                                                                  joystick_id,
                                                                                                  position)
            onDropObjAction: (joystick_id, draggedObjects) => root.dropObjectsAction(root.deviceId, cell.screenId,
                                                                                      joystick_id, draggedObjects)
            // Leaving the window as the panel is taken down, a screen still
            // reports after the panel itself is gone.
            onCanvasAvailable: (screen_id, available) => {
                if (root)
                    root.setCanvasAvailable(screen_id, available);
            }
        }
    }

    RowLayout {
        anchors.fill: parent

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 5

            Item {
                objectName: "upperRow"
                Layout.fillWidth: true
                Layout.minimumHeight: OrvCommonUi.Style.itemMinHeight
                Layout.preferredHeight: OrvCommonUi.Style.itemMinHeight
                Layout.maximumHeight: OrvCommonUi.Style.itemMaxHeight

                GridLayout {
                    anchors.fill: parent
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
            }
            Item {
                objectName: "lowerRow"
                Layout.fillWidth: true
                Layout.minimumHeight: OrvCommonUi.Style.itemMinHeight
                Layout.preferredHeight: OrvCommonUi.Style.itemMinHeight
                Layout.maximumHeight: OrvCommonUi.Style.itemMaxHeight

                GridLayout {
                    anchors.fill: parent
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
                    OrvCommonUi.CommonRect {
                        objectName: "menuBlock"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: root.cellWidth
                        Layout.maximumWidth: root.cellWidth
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                        OrvCommonUi.JoystickMenu {
                            joystick_id: 29
                            encoder_id: 28
                            onMenuJoystickAction: (joystick_id, btn_direction, btn_action) => root.bridgeObj.menuJoystickAction(
                                                      root.deviceId, joystick_id, btn_direction, btn_action)
                            onEncoderAction: (control_id, btn_direction, btn_action) => root.bridgeObj.gainJoystickAction(
                                                 root.deviceId, control_id, btn_direction, btn_action)
                        }
                    }
                }
            }
        }
    }
}
