// The tone of a row's test mode: the first tone (alone or with the loop) or
// the second; the server's and all-abonent tones show none.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonStatusImage {
    id: root

    required property int testMode

    source: {
        switch (root.testMode) {
        case OrvCommonUi.Enums.ETestMode.Tone:
        case OrvCommonUi.Enums.ETestMode.LoopAndTone:
            return root.isWhite ? Icons.testModeToneWhite : Icons.testModeToneBlack
        case OrvCommonUi.Enums.ETestMode.Tone2:
        case OrvCommonUi.Enums.ETestMode.LoopAndTone2:
            return root.isWhite ? Icons.testModeTone2White : Icons.testModeTone2Black
        default:
            return ""
        }
    }
}
