// The PFL icon of a row: listening (also the server's), dialogue, speaking
// (also the server's); the other PFL kinds show none.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonStatusImage {
    id: root

    required property int pflType

    source: {
        switch (root.pflType) {
        case OrvCommonUi.Enums.PflType.Listen:
        case OrvCommonUi.Enums.PflType.ServerListen:
            return root.isWhite ? Icons.pflListeningWhite : Icons.pflListeningBlack
        case OrvCommonUi.Enums.PflType.Dialog:
            return root.isWhite ? Icons.pflDialogueWhite : Icons.pflDialogueBlack
        case OrvCommonUi.Enums.PflType.Speak:
        case OrvCommonUi.Enums.PflType.ServerSpeak:
            return root.isWhite ? Icons.pflSpeakingWhite : Icons.pflSpeakingBlack
        default:
            return ""
        }
    }
}
