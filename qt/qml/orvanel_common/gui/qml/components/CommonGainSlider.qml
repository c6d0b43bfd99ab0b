// A common slider for gains in whole dB: the wheel moves it by 1 dB a notch,
// and a short cross line on the track marks the value 0. Its host sizes it;
// on its own it is only as large as its handle.
import QtQuick
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonSlider {
    id: root

    // Where 0 lies along the range, from `from` (0) to `to` (1): below 0 or
    // above 1 when the range does not hold 0; an empty range at 0 holds it at
    // its start.
    readonly property real zeroFraction: from === to ? (from > 0 ? -1 : from < 0 ? 2 : 0) : -from / (to - from)
    // The zero mark's distance from the track's left end, in whole pixels:
    // at the value 0, or at the end beyond which 0 lies.
    property int zeroWidth: {
        const fromLeft = Math.round(availableWidth * Math.min(Math.max(zeroFraction, 0), 1))
        return mirrored ? availableWidth - fromLeft : fromLeft
    }
    // The zero mark's distance from the track's top, in whole pixels. Within
    // the range it stands half a strip above the value 0, so that it meets
    // the middle of the handle; a range without 0 has it at the end beyond
    // which 0 lies.
    property int zeroHeight: {
        if (zeroFraction < 0)
            return availableHeight
        if (zeroFraction > 1)
            return 0
        return Math.round(availableHeight * (1 - zeroFraction) - stripWidth / 2)
    }

    wheelEnabled: true
    stepSize: 1
    implicitWidth: implicitHandleWidth
    implicitHeight: implicitHandleHeight

    background: OrvCommonUi.CommonSliderTrack {
        objectName: "sliderTrack"
        slider: root
        stripWidth: root.stripWidth
        lightColor: root.lightBackgroundColor
        darkColor: root.darkBackgroundColor

        // A cross line through the strip, centred on it.
        Rectangle {
            objectName: "zeroMark"

            readonly property bool horizontal: root.orientation === Qt.Horizontal

            x: horizontal ? root.zeroWidth : -root.stripWidth
            y: horizontal ? -root.stripWidth : root.zeroHeight
            width: horizontal ? 1 : 3 * root.stripWidth
            height: horizontal ? 3 * root.stripWidth : 1
            color: root.lightBackgroundColor
        }
    }
}
