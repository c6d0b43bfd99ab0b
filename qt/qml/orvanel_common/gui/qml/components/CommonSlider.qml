// A slider with a thin strip as its track and a flat handle. While the user
// changes the value with the pointer over the slider, a small bubble above
// the handle shows the value; 1500 ms after the last such change the bubble
// hides and `valueApplied()` tells the host that the user has settled on the
// value. Changes made otherwise (by the host, or by keys with the pointer
// elsewhere) show nothing and signal nothing.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Slider {
    id: root

    // The thickness of the track; the handle's and the bubble's sizes follow
    // it.
    readonly property int stripWidth: 4
    property bool showTooltip: true
    // The track from `from` to the value, the handle and the bubble.
    property color lightBackgroundColor: palette.midlight
    // The track beyond the value.
    property color darkBackgroundColor: palette.base
    // The bubble's text.
    property color textColor: palette.text
    property bool visibleTooltip: false

    signal valueApplied()

    // Shows the bubble for a change the user makes over the slider and
    // restarts the wait for the value to settle.
    function checkShowTooltip() {
        if (showTooltip && hovered) {
            visibleTooltip = true
            tooltipTimer.restart()
        }
    }

    // The bubble works on hover, whatever the platform's hover default.
    hoverEnabled: true

    onValueChanged: checkShowTooltip()

    Timer {
        id: tooltipTimer
        objectName: "tooltipTimer"

        interval: 1500
        repeat: false
        onTriggered: {
            root.visibleTooltip = false
            root.valueApplied()
        }
    }

    background: OrvCommonUi.CommonSliderTrack {
        objectName: "sliderTrack"
        slider: root
        stripWidth: root.stripWidth
        lightColor: root.lightBackgroundColor
        darkColor: root.darkBackgroundColor
    }

    // Drawn across the strip: horizontally it stands up from the strip's
    // middle, vertically it is centred on the strip's line x = left padding.
    handle: Rectangle {
        objectName: "sliderHandle"

        readonly property bool horizontal: root.orientation === Qt.Horizontal

        x: horizontal ? root.leftPadding + root.visualPosition * (root.availableWidth - width) : root.leftPadding - width / 2
        y: horizontal ? root.topPadding + (root.availableHeight - height) / 2
                      : root.topPadding + root.visualPosition * (root.availableHeight - height)
        implicitWidth: horizontal ? root.stripWidth : 3 * root.stripWidth
        implicitHeight: horizontal ? 3 * root.stripWidth : root.stripWidth
        color: root.lightBackgroundColor

        Rectangle {
            objectName: "valueBubble"

            x: (parent.width - width) / 2
            y: -height - 2
            width: 5 * root.stripWidth
            height: width
            radius: root.stripWidth
            color: root.lightBackgroundColor
            visible: root.visibleTooltip

            Text {
                objectName: "valueBubbleText"
                anchors.centerIn: parent
                text: String(root.value)
                color: root.textColor
            }
        }
    }
}
