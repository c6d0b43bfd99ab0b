// The emulated front panel of the VX-601 and the VX-605, which control no
// talks: one row of four cells, the second holding the screen with its
// joystick, the third kept free where the device has its GPIO block. The
// joystick's actions go to the bridge and then to the host; the screen's
// menu requests and drops only to the host, with the device and the
// screen's number; its readiness to the panel's count of one screen. The
// panel sets no size of its own: the host's layout places it.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    property bool screenVisible: true

    screenCount: 1

    // A framed cell of the row; the four share one height.
    component Cell: OrvCommonUi.CommonRect {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        Layout.minimumHeight: 0
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
    }

    RowLayout {
        anchors.fill: parent

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 1

            Item {
                objectName: "panelRow"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: OrvCommonUi.Style.itemMinHeight
                Layout.maximumHeight: OrvCommonUi.Style.itemMaxHeight

                GridLayout {
                    anchors.fill: parent
                    columns: 4
                    rows: 1
                    columnSpacing: 4
                    rowSpacing: 4

                    Cell {
                        objectName: "leadCell"
                        Layout.minimumWidth: 200
                        Layout.maximumWidth: 200
                    }
                    Cell {
                        objectName: "screenCell0"
                        Layout.minimumWidth: 200

                        OrvCommonUi.ControllessScreen {
                            id: screen
                            objectName: "controllessScreen" + screen.screenId
                            anchors.fill: parent
                            anchors.topMargin: 10
                            visible: root.screenVisible
                            bridgeObj: root.bridgeObj
                            deviceObj: root.deviceObj
                            onScreenJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
                                if (root.bridgeObj)
                                    root.bridgeObj.screenJoystickAction(root.deviceId, screen_id, joystick_id,
                                                                        btn_direction, btn_action);
                                root.screenJoystickAction(root.deviceId, screen_id, joystick_id, btn_direction,
                                                          btn_action);
                            }
                            onContextMenuCallAction: (screen_id, joystick_id, position) => root.contextMenuAction(
                                                         root.deviceId, screen_id, joystick_id, position)
                            onDropObjAction: (joystick_id, draggedObjects) => root.dropObjectsAction(
                                                 root.deviceId, screen.screenId, joystick_id, draggedObjects)
                            onSetCanvasAvailable: (screen_id, available) => root.setCanvasAvailable(screen_id,
                                                                                                   available)
                        }
                    }
                    // Where the device has its GPIO block.
                    Cell {
                        objectName: "gpioCell"
                        Layout.minimumWidth: 220
                        Layout.maximumWidth: 220
                    }
                    Cell {
                        objectName: "trailCell"
                        Layout.minimumWidth: 200
                    }
                }
            }
        }
    }
}
