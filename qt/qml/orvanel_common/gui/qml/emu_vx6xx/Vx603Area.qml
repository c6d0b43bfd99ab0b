// The emulated front panel of the VX-603: one row of three equal cells, the
// last holding the microphone key. The key's press and release switch the
// device's GPI 5 (the first four GPIs off) through the bridge's GPI list and
// then report the key as button 0 of screen 0; the host hears nothing. A
// bridge without a GPI list (the administrator's) still gets the key.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // The widest cell's minimum; every cell asks for it, so the three share
    // the row equally.
    readonly property int uniformCellWidth: 280

    width: OrvCommonUi.Style.AreaWidth.VX603
    height: OrvCommonUi.Style.AreaHeight.VX603

    // Press (1) or release (2) of the microphone key: GPI 5 follows the key,
    // GPIs 1 to 4 go off, the other entries keep their values; a shorter
    // list grows to five entries.
    function microphoneAction(btn_action: int) {
        const bridge = root.bridgeObj;
        if (!bridge)
            return;
        root.dbgLog("microphone " + btn_action);
        if (bridge.gpi !== undefined && bridge.gpi !== null && typeof bridge.gpiModify === "function") {
            const gpi = Array.from(bridge.gpi);
            for (let i = 0; i < 4; ++i)
                gpi[i] = 0;
            gpi[4] = btn_action === 1 ? 1 : 0;
            bridge.gpi = gpi;
            bridge.gpiModify(gpi);
        }
        bridge.screenJoystickAction(root.deviceId, 0, 0, 2, btn_action);
    }

    // A framed cell of the row, as wide as the others.
    component Cell: OrvCommonUi.PanelCell {
        Layout.preferredWidth: root.uniformCellWidth
        Layout.minimumWidth: 0
    }

    OrvCommonUi.PanelFace {
        fillsHeight: true

        OrvCommonUi.PanelRow {
            objectName: "panelRow"
            fillsHeight: true
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
            columns: 3
            rows: 1
            columnSpacing: 5
            rowSpacing: 5

            Cell {
                objectName: "leadCell"
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
            Cell {
                objectName: "middleCell"
                Layout.minimumWidth: root.uniformCellWidth
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
            Cell {
                objectName: "microphoneCell"

                OrvCommonUi.IconButton {
                    objectName: "microphoneButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/keyboard-arrow-down.svg"
                    icon.width: 40
                    icon.height: 40
                    padding: 0
                    useClick: false
                    on_Pressed: root.microphoneAction(1)
                    on_Released: root.microphoneAction(2)
                }
            }
        }
    }
}
