// The loop of a row's test mode: the loop (alone or with a tone) or the
// loop back.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonStatusImage {
    id: root

    required property int testMode

    source: {
        switch (root.testMode) {
        case OrvCommonUi.Enums.ETestMode.Loop:
        case OrvCommonUi.Enums.ETestMode.LoopAndTone:
        case OrvCommonUi.Enums.ETestMode.LoopAndTone2:
            return root.isWhite ? Icons.testModeLoopWhite : Icons.testModeLoopBlack
        case OrvCommonUi.Enums.ETestMode.LoopBack:
            return root.isWhite ? Icons.testModeLoopBackWhite : Icons.testModeLoopBackBlack
        default:
            return ""
        }
    }
}
