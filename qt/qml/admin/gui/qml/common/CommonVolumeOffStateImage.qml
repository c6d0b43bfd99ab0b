// Which of a panel's speaker and microphone are switched off.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonStatusImage {
    id: root

    required property int volumeOffState

    source: {
        switch (root.volumeOffState) {
        case OrvCommonUi.Enums.Vx6xxVolumeOffState.Speaker:
            return root.isWhite ? Icons.speakerOffWhite : Icons.speakerOffBlack
        case OrvCommonUi.Enums.Vx6xxVolumeOffState.Mic:
            return root.isWhite ? Icons.micOffWhite : Icons.micOffBlack
        case OrvCommonUi.Enums.Vx6xxVolumeOffState.SpeakerMic:
            return root.isWhite ? Icons.speakerMicOffWhite : Icons.speakerMicOffBlack
        default:
            return ""
        }
    }
}
