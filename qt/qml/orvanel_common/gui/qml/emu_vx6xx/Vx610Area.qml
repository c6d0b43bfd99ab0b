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
                objectName: "screenBlock"
                Layout.minimumWidth: 240
                Layout.maximumWidth: 240
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

                OrvCommonUi.PanelKeysScreenUnit {
                    panel: root
                    encoderId: 2
                }
            }
            OrvCommonUi.PanelCell {
                objectName: "gpioBlock"
                Layout.minimumWidth: 220
                Layout.maximumWidth: 220
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            }
            OrvCommonUi.PanelCell {
                objectName: "emptyBlockRight"
                Layout.minimumWidth: 150
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            }
        }
    }
}
