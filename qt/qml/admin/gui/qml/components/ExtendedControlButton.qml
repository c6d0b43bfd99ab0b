// A side button of the Extended level control: a 36-pixel matrix button
// with the side's test picture (loop back; the side's tone or tone 2, with
// the loop when it is on; the loop alone) and the blend colour its host
// gives for the abonent's PFL on that side. It is off while the control has
// no abonent (or one that is gone) and while the loop back is on.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

ManagerMatrixButton {
    id: button

    // The control whose abonent and palette the button follows.
    required property OrvCommonUi.VolumeLevelsControlVerticalBase control
    // Tone 1 or tone 2 is on for this button's side.
    property bool sideHasTone: false
    property bool sideHasTone2: false

    readonly property var abonent: control.abonent

    width: 36
    height: 36
    implicitWidth: 36
    // The blend colour always lies at its full opacity.
    hoverEnabled: false
    enabled: !!abonent && abonent.valid === true && !abonent.hasLoopBack
    icon.width: 20
    icon.height: 20
    icon.color: control.palette.windowText
    icon.source: {
        if (!abonent)
            return ""
        if (abonent.hasLoopBack)
            return Icons.sideLoopBack
        if (sideHasTone)
            return abonent.hasLoop ? Icons.sideToneLoop : Icons.sideTone
        if (sideHasTone2)
            return abonent.hasLoop ? Icons.sideTone2Loop : Icons.sideTone2
        return abonent.hasLoop ? Icons.sideLoop : ""
    }
}
