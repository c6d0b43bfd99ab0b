// The emulated front panel of the VX-603BP: one row of framed cells, the
// menu keys M and R in the second, the button screen with its four keys
// beside the gain encoder in the third. The button screen asks for the
// device's screens itself; this panel waits for none. The screen keys'
// actions go to the bridge, then leave the panel as its signal; the menu
// keys' clicks and the encoder's actions go only to the bridge.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.BaseArea {
    id: root

    // The menu keys' icon size.
    property int btnSize: 30

    width: OrvCommonUi.Style.AreaWidth.VX603BP
    height: OrvCommonUi.Style.AreaHeight.VX603BP
    dbgLogEnabled: false

    // A cell of the menu keys' grid; all four are of the keys' size, which
    // stands in for Qt 6.6's uniform cells.
    component MenuCaption: Item {
        id: caption

        property alias text: label.text

        Layout.preferredWidth: root.btnSize
        Layout.preferredHeight: root.btnSize

        OrvCommonUi.CommonLabel {
            id: label
            objectName: "menuLabel" + caption.text
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
    // Reports clicks of either button only; the key never latches.
    component MenuKey: OrvCommonUi.IconButton {
        icon.width: root.btnSize
        icon.height: root.btnSize
        icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/keyboard-arrow-down.svg"
        padding: 0
        holdable: false
        useClick: true
        Layout.preferredWidth: root.btnSize
        Layout.preferredHeight: root.btnSize
    }

    OrvCommonUi.PanelFace {
        OrvCommonUi.PanelRow {
            objectName: "controlRow"
            fillsHeight: true
            minimumHeight: OrvCommonUi.Style.itemMinHeight
            maximumHeight: OrvCommonUi.Style.itemMaxHeight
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
                objectName: "menuKeysBlock"
                Layout.minimumWidth: 220
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

                GridLayout {
                    anchors.centerIn: parent
                    columns: 2
                    rows: 2
                    columnSpacing: 5
                    rowSpacing: 5

                    MenuCaption {
                        text: "M"
                    }
                    MenuCaption {
                        text: "R"
                    }
                    MenuKey {
                        objectName: "menuButtonM"
                        on_Clicked: {
                            root.dbgLog("Button M clicked");
                            root.bridgeObj.menuJoystickAction(root.deviceId, 5, 1, 0);
                        }
                    }
                    MenuKey {
                        objectName: "menuButtonR"
                        on_Clicked: {
                            root.dbgLog("Button R clicked");
                            root.bridgeObj.menuJoystickAction(root.deviceId, 6, 3, 0);
                        }
                    }
                }
            }
            OrvCommonUi.PanelCell {
                objectName: "screenBlock"
                Layout.minimumWidth: 260
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

                OrvCommonUi.PanelKeysScreenUnit {
                    panel: root
                    btnAmount: 4
                    encoderId: 4
                    spacing: 10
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
