// The emulated front panel of the VX-610: one row of framed cells, the
// button screen with its two keys beside the gain encoder in the second,
// the third kept for the inputs block. The button screen asks for the
// device's screens itself; this panel waits for none. The keys' actions go
// to the bridge, then leave the panel as its signal; the encoder's go only
// to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    width: OrvCommonUi.Style.AreaWidth.VX610
    height: OrvCommonUi.Style.AreaHeight.VX610

    component Cell: OrvCommonUi.CommonRect {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    // One of two halves of equal width, without Qt 6.6's uniform cells.
    component Half: Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

    RowLayout {
        anchors.fill: parent

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 5

            Item {
                objectName: "controlRow"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 150
                Layout.preferredHeight: 150
                Layout.maximumHeight: 150

                GridLayout {
                    anchors.fill: parent
                    columns: 4
                    rows: 1
                    columnSpacing: 4
                    rowSpacing: 4

                    Cell {
                        objectName: "emptyBlockLeft"
                        Layout.minimumWidth: 150
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    }
                    Cell {
                        objectName: "screenBlock"
                        Layout.minimumWidth: 240
                        Layout.maximumWidth: 240
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

                        RowLayout {
                            anchors.fill: parent

                            // Equal halves where the cell has room for them; in a
                            // narrower cell the encoder's half gives way, so the
                            // screen stays whole and centred in its unit.
                            Half {
                                Layout.preferredWidth: buttonScreen.screenWidth + 2 * buttonScreen.margins
                                Layout.minimumWidth: buttonScreen.screenWidth + 2 * buttonScreen.margins

                                OrvCommonUi.ButtonControlScreen {
                                    id: buttonScreen
                                    objectName: "buttonScreen"
                                    deviceObj: root.deviceObj
                                    bridgeObj: root.bridgeObj
                                    screenId: 0
                                    onScreenJoystickAction: (device_id, screen_id, joystick_id, btn_direction,
                                                             btn_action) => {
                                        root.bridgeObj.screenJoystickAction(device_id, screen_id, joystick_id,
                                                                            btn_direction, btn_action);
                                        root.screenJoystickAction(device_id, screen_id, joystick_id, btn_direction,
                                                                  btn_action);
                                    }
                                }
                            }
                            Half {
                                Layout.preferredWidth: buttonScreen.screenWidth + 2 * buttonScreen.margins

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
                    Cell {
                        objectName: "gpioBlock"
                        Layout.minimumWidth: 220
                        Layout.maximumWidth: 220
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                    }
                    Cell {
                        objectName: "emptyBlockRight"
                        Layout.minimumWidth: 150
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    }
                }
            }
        }
    }
}
