// The gain encoder of a panel: the encoder knob centred on an item of no
// size of its own, which carries the encoder's control id for the panel that
// sends its actions on. The knob's steps and pushes pass on unchanged.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property int controlId
    property bool dbgLogEnabled: false

    signal joystickAction(int btn_direction, int btn_action)

    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    // At its own size, whatever room the panel gives the encoder.
    OrvCommonUi.VolumeControl {
        objectName: "encoderKnob"
        anchors.centerIn: parent
        onAction: (btn_direction, btn_action) => {
            root.dbgLog("encoder " + root.controlId + " action " + btn_direction + " " + btn_action);
            root.joystickAction(btn_direction, btn_action);
        }
    }
}
