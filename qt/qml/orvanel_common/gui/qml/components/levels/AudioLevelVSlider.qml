// A vertical gain slider whose scale lines up with the level bars beside
// it: at or below -20 dB one unit per dB, above it 129/32 units per dB with
// 0 dB at 61, so the handle stands level with the bar cell of its gain.
// The gain moves in 0.1 dB steps, and 700 ms after the slider last moved
// `setGain` hands the gain on with the abonent it was set for.
//
// A pending send belongs to the control's abonent of the moment the slider
// moved: a change of the control's abonent sends it to that abonent first
// (or, once that one is gone, with no abonent, which the rows drop). A
// disabled slider only shows the gain: its moves send nothing, and a send
// pending when it is disabled is dropped. Following the stored gain
// (`showGain`) sends nothing either, also where the slider's range clamps
// it: only a gain set by the user goes out.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The control whose colours and abonent the slider follows.
    required property OrvCommonUi.VolumeLevelsControlVerticalBase control

    property real gain: 0.0
    // The highest gain (-20..12) and the lowest (-80..-20), in dB.
    property int topLimit: 12
    property int bottomLimit: -80
    property color sliderTopColor: control.sliderTopColor
    property color sliderBottomColor: control.sliderBottomColor

    // The gain to send and the abonent it was set for (null once gone).
    signal setGain(gain: real, owner: var)

    // The slider value of a gain above -20 dB, to one decimal.
    function calculateSliderValue(gain: real): real {
        return Math.round((gain + 15.13) * 4.03125 * 10) / 10
    }

    // Places the slider at a gain in dB set by the user (the slider keeps it
    // in range), to be sent once the slider rests.
    function updateGain(gain: real) {
        settleIfRetargeted()
        slider.value = gain > -20 ? calculateSliderValue(gain) : gain
    }
    // Places the slider at the stored gain it shows, sending nothing; a send
    // pending from the user's last move stays.
    function showGain(gain: real) {
        pending.following = true
        root.updateGain(gain)
        pending.following = false
    }

    // The gain of a slider value, to one decimal.
    function gainOfValue(value: real): real {
        return Math.round((value > -20 ? value / 4.03125 - 15.1 : value) * 10) / 10
    }

    // A send pending for another abonent than the control's goes out now.
    function settleIfRetargeted() {
        if (sendTimer.running && pending.owner !== control.abonent) {
            sendTimer.stop()
            root.setGain(pending.gain, pending.owner)
        }
    }

    width: 15
    implicitWidth: 15

    onGainChanged: showGain(gain)
    onEnabledChanged: {
        settleIfRetargeted()
        if (!enabled)
            sendTimer.stop()
    }
    Component.onCompleted: showGain(gain)

    Connections {
        target: root.control
        function onAbonentChanged() { root.settleIfRetargeted() }
    }

    QtObject {
        id: pending

        // The abonent the pending send is for (a guarded reference, so it
        // reads null once the object is gone) and its gain.
        property QtObject owner: null
        property real gain: 0
        // While the slider follows the stored gain.
        property bool following: false
    }

    Timer {
        id: sendTimer
        objectName: "gainSendTimer"

        interval: 700
        onTriggered: {
            if (root.enabled)
                root.setGain(pending.gain, pending.owner)
        }
    }

    Slider {
        id: slider
        objectName: "gainSlider"

        anchors.fill: parent
        orientation: Qt.Vertical
        from: root.bottomLimit
        to: root.calculateSliderValue(root.topLimit)
        stepSize: 0.1
        value: 61

        onValueChanged: {
            root.settleIfRetargeted()
            const gain = root.gainOfValue(value)
            if (root.enabled && !pending.following) {
                pending.owner = root.control.abonent
                pending.gain = gain
                sendTimer.restart()
            }
            if (gain !== root.gain)
                root.gain = gain
        }

        background: Item {
            x: slider.leftPadding + slider.implicitHandleWidth / 2 - 2
            y: slider.topPadding
            implicitWidth: 30
            width: 30
            height: slider.height

            Rectangle {

                y: slider.implicitHandleHeight / 2
                width: 4
                height: parent.height - slider.implicitHandleHeight
                color: root.sliderBottomColor

                Rectangle {
                    width: parent.width
                    height: slider.visualPosition * parent.height
                    color: root.sliderTopColor
                }
            }
        }

        handle: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.visualPosition * (slider.availableHeight - 20)
            implicitWidth: 15
            implicitHeight: 20
            color: slider.pressed ? slider.palette.alternateBase : slider.palette.brightText
            border.color: slider.palette.mid

            // The exact value.
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: slider.palette.mid
            }
        }
    }
}
