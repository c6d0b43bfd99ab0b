// The gain of an audio level slider in decibels, kept in step with the
// slider both ways: the number follows the slider's `gain`; a step, a text
// taken over with Enter or the box losing the focus moves the slider at
// once, and typed text reaches it 1.5 s after the last change without Enter.
import QtQuick
import admin.gui

CommonVerticalDecimalSpinBox {
    id: box

    // The slider mirrored: a real `gain` and `updateGain(gain)`.
    required property var audioSlider

    function applyGain() {
        audioSlider.updateGain(realValue)
    }

    value: decimalToInt(audioSlider.gain)

    onValueModified: applyGain()
    onActiveFocusChanged: {
        if (!activeFocus)
            applyGain()
    }
    // Typing, and a new value from the slider or a step, which shows as
    // new text as well.
    onTypedTextChanged: typingTimer.restart()

    Timer {
        id: typingTimer
        objectName: "typingTimer"

        interval: 1500
        onTriggered: {
            // A text that is no number in the current locale (a lone minus,
            // an empty box) moves nothing.
            try {
                const gain = box.realValueFromText()
                if (isFinite(gain))
                    box.audioSlider.updateGain(gain)
            } catch (error) {
                // Not a number: nothing to move.
            }
        }
    }
}
