// The emulated front panel of the VX-602: one row of framed cells, the two
// keys of screen 0 beside the gain encoder in the middle one. The model has
// no screen, so the panel never asks for the device's screens. The keys'
// actions go to the bridge, then leave the panel as its signal; the
// encoder's go only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX602
    height: OrvCommonUi.Style.AreaHeight.VX602

    OrvCommonUi.PanelFace {
        OrvCommonUi.PanelRow {
            objectName: "controlRow"
            minimumHeight: 150
            columns: 4
            rows: 1
            columnSpacing: 4
            rowSpacing: 4

            OrvCommonUi.PanelCell {
                objectName: "emptyBlockLeft"
                Layout.minimumWidth: 150
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            }
            OrvCommonUi.PanelCell {
                objectName: "controlBlock"
                Layout.minimumWidth: 240
                Layout.maximumWidth: 240
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

                RowLayout {
                    anchors.fill: parent
                    spacing: 5

                    OrvCommonUi.PanelHalf {
                        OrvCommonUi.ButtonControl {
                            objectName: "buttonControl0"
                            anchors.centerIn: parent
                            width: 30
                            height: 30
                            btnAmount: 2
                            screenId: 0
                            useClick: false
                            bridgeObj: root.bridgeObj
                            onScreenJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
                                root.bridgeObj.screenJoystickAction(root.deviceId, screen_id, joystick_id,
                                                                    btn_direction, btn_action);
                                root.screenJoystickAction(root.deviceId, screen_id, joystick_id,
                                                          btn_direction, btn_action);
                            }
                        }
                    }
                    OrvCommonUi.PanelHalf {
                        OrvCommonUi.EncoderControl {
                            id: encoder
                            objectName: "gainEncoder"
                            anchors.centerIn: parent
                            controlId: 2
                            onJoystickAction: (btn_direction, btn_action) => root.bridgeObj.gainJoystickAction(
                                                  root.deviceId, encoder.controlId, btn_direction, btn_action)
                        }
                    }
                }
            }
            OrvCommonUi.PanelCell {
                objectName: "emptyBlockRight"
                Layout.minimumWidth: 150
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            }
        }
    }
}
