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

    // One screen in its frame. The screen's own number goes with its drops:
    // the screen reports only the slot.
    component ScreenCell: OrvCommonUi.CommonRect {
        id: cell

        required property int screenId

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
            freeChannelJoystickNum: 18
            controlJoystickNum: 19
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
                objectName: "screenRow"
                Layout.fillWidth: true
                Layout.minimumHeight: OrvCommonUi.Style.itemMinHeight
                Layout.preferredHeight: OrvCommonUi.Style.itemMinHeight
                Layout.maximumHeight: OrvCommonUi.Style.itemMaxHeight

                GridLayout {
                    anchors.fill: parent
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
                    OrvCommonUi.CommonRect {
                        objectName: "menuBlock"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: root.screenPanelWidth
                        Layout.maximumWidth: root.screenPanelWidth
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                        OrvCommonUi.JoystickMenu {
                            joystick_id: 21
                            encoder_id: 20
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
