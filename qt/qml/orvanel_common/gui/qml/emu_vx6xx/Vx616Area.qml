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

    // One screen in its frame. The screen's own number goes with its drops:
    // the screen reports only the slot.
    component ScreenCell: OrvCommonUi.CommonRect {
        id: cell

        required property int screenId
        property int freeChannelJoystickNum: -1
        property int controlJoystickNum: -1

        objectName: "screenCell" + cell.screenId
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumWidth: root.screenPanelWidth
        Layout.maximumWidth: root.screenPanelWidth
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

        OrvCommonUi.ControlScreen {
            objectName: "controlScreen" + cell.screenId
            anchors.fill: parent
            anchors.topMargin: 5
            bridgeObj: root.bridgeObj
            deviceObj: root.deviceObj
            screenId: cell.screenId
            joystickAmount: 4
            screenScale: 2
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
                    columns: 3
                    rows: 1
                    columnSpacing: 5
                    rowSpacing: 2

                    ScreenCell {
                        screenId: 3
                        freeChannelJoystickNum: 14
                        controlJoystickNum: 15
                    }
                    OrvCommonUi.CommonRect {
                        objectName: "menuBlock"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: root.screenPanelWidth
                        Layout.maximumWidth: root.screenPanelWidth
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                        OrvCommonUi.JoystickMenu {
                            joystick_id: 17
                            encoder_id: 16
                            onMenuJoystickAction: (joystick_id, btn_direction, btn_action) => root.bridgeObj.menuJoystickAction(
                                                      root.deviceId, joystick_id, btn_direction, btn_action)
                            onEncoderAction: (control_id, btn_direction, btn_action) => root.bridgeObj.gainJoystickAction(
                                                 root.deviceId, control_id, btn_direction, btn_action)
                        }
                    }
                    // The place of the device's GPIO controls, which the
                    // panel does not emulate.
                    OrvCommonUi.CommonRect {
                        objectName: "emptyBlock"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: root.screenPanelWidth
                        Layout.maximumWidth: root.screenPanelWidth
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
    }
}
