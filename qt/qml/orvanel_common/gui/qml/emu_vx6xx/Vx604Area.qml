pragma ComponentBehavior: Bound
// The emulated front panel of the VX-604: one row of six equal cells, the
// screen with its arrow pad, an empty cell, and four board slots. The pad's
// actions go to the bridge and then to the host; the screen's menu requests
// and drops only to the host, with the device and the screen's number; its
// readiness to the panel's count of one screen, so the device is monitored
// as the VX-601 is. A board's RESET goes to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // The widest cell's minimum; every cell asks for it, so the six share
    // the row equally.
    readonly property int uniformCellWidth: 260

    width: OrvCommonUi.Style.AreaWidth.VX604
    height: OrvCommonUi.Style.AreaHeight.VX604
    // The one screen whose readiness starts the monitoring.
    screenCount: 1

    OrvCommonUi.PanelFace {
        fillsHeight: true

        OrvCommonUi.PanelRow {
            objectName: "panelRow"
            fillsHeight: true
            minimumHeight: 350
            columns: 6
            rows: 1
            columnSpacing: 4
            rowSpacing: 4

            OrvCommonUi.PanelCell {
                objectName: "screenCell0"
                Layout.preferredWidth: root.uniformCellWidth
                Layout.minimumWidth: 256
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                OrvCommonUi.ControllessScreenVx604 {
                    id: screen
                    objectName: "controllessScreenVx604"
                    anchors.fill: parent
                    bridgeObj: root.bridgeObj
                    deviceObj: root.deviceObj
                    onJoystickAction: (screen_id, joystick_id, btn_direction, btn_action) => {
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
            OrvCommonUi.PanelCell {
                objectName: "emptyCell"
                Layout.preferredWidth: root.uniformCellWidth
                Layout.minimumWidth: 260
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
            Repeater {
                model: 4

                OrvCommonUi.PanelDectBoard {
                    required property int index

                    panel: root
                    numOfBoard: index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: root.uniformCellWidth
                    Layout.minimumWidth: 140
                }
            }
        }
    }
}
