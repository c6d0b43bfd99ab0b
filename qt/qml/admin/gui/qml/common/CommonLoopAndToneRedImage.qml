// A test mode as one red picture (tone, second tone, loop, loop back, or a
// loop with a tone), at the picture's own size; the server's and
// all-abonent tones, the muted input and the file play show none.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

Image {
    id: root

    required property int testMode

    source: {
        switch (root.testMode) {
        case OrvCommonUi.Enums.ETestMode.Tone:
            return Icons.testModeToneRed
        case OrvCommonUi.Enums.ETestMode.Loop:
            return Icons.testModeLoopRed
        case OrvCommonUi.Enums.ETestMode.LoopAndTone:
            return Icons.testModeLoopAndToneRed
        case OrvCommonUi.Enums.ETestMode.LoopBack:
            return Icons.testModeLoopBackRed
        case OrvCommonUi.Enums.ETestMode.Tone2:
            return Icons.testModeTone2Red
        case OrvCommonUi.Enums.ETestMode.LoopAndTone2:
            return Icons.testModeLoopAndTone2Red
        default:
            return ""
        }
    }
}
