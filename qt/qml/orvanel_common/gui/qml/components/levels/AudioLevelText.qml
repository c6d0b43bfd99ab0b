// A gain slider's gain as text, with one decimal in the current locale;
// a typed gain moves the slider on Enter or Return, on leaving the field
// and 1.5 s after the text last changed. An empty text is 0 dB, a number
// beyond -80..12 dB is clamped, and a text that is no number in the current
// locale (a lone minus or separator) moves nothing. Text typed for one
// abonent is never applied to another: when the slider's control shows
// another abonent, the field drops it and shows the new gain.
import QtQuick
import QtQuick.Controls

TextField {
    id: field

    // The `AudioLevelVSlider` shown and edited, or null.
    property var audioSlider: null

    function gainText(): string {
        return audioSlider ? Number(audioSlider.gain).toLocaleString(Qt.locale(), "f", 1) : ""
    }

    function applyText() {
        if (!audioSlider)
            return
        let gain = 0.0
        if (text.length > 0) {
            try {
                gain = Number.fromLocaleString(Qt.locale(), text)
            } catch (error) {
                return
            }
            if (!isFinite(gain))
                return
        }
        audioSlider.updateGain(Math.min(12.0, Math.max(-80.0, gain)))
    }

    implicitWidth: 24
    padding: 3
    horizontalAlignment: TextInput.AlignHCenter
    color: palette.text
    text: gainText()
    validator: DoubleValidator {
        bottom: -80.0
        top: 12.0
        decimals: 1
    }

    Keys.onReturnPressed: applyText()
    Keys.onEnterPressed: applyText()
    onActiveFocusChanged: {
        if (!activeFocus)
            applyText()
    }
    onTextChanged: applyTimer.restart()

    Connections {
        target: field.audioSlider ? field.audioSlider.control : null
        function onAbonentChanged() {
            applyTimer.stop()
            field.text = Qt.binding(() => field.gainText())
        }
    }

    background: Rectangle {
        radius: 3
        color: field.palette.base
        border.width: 1
        border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
    }

    Timer {
        id: applyTimer
        objectName: "applyTextTimer"

        interval: 1500
        onTriggered: field.applyText()
    }
}
