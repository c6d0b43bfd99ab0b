// The gain of an audio level slider in decibels, kept in step with the
// slider both ways: the number follows the slider's `gain`; a step, a text
// taken over with Enter or the box losing the focus moves the slider at
// once, and typed text reaches it 1.5 s after the last change without Enter
// (never for another abonent than the one it was typed for).
import QtQuick
import admin.gui

CommonVerticalDecimalSpinBox {
    id: box

    // The slider mirrored: a real `gain` and `updateGain(gain)`.
    required property var audioSlider

    function applyGain() {
        audioSlider.updateGain(realValue)
    }

    // Drops text typed and not yet taken, and shows the slider's gain again.
    function dropTypedText() {
        const shown = value
        value = shown === to ? shown - 1 : shown + 1
        value = Qt.binding(() => decimalToInt(audioSlider.gain))
        typingTimer.stop()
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

    // Text typed for one abonent is never taken for another: when the
    // slider's control shows another abonent, the box drops it.
    Connections {
        target: box.audioSlider && box.audioSlider.control ? box.audioSlider.control : null
        function onAbonentChanged() { box.dropTypedText() }
    }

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
