// A level bar of one dB cells: about two thirds of its height for the
// levels from the top limit down to -19 dB (3 dB tick lines, the mid and
// high colours above 0 dB), one third for -20 dB down to the bottom limit
// (5 dB tick lines, one colour), with 10-pixel margins above and below and a
// border around both bands.
import QtQuick
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.AudioLevelIndicatorBase {
    id: bar

    // Redraws the tick lines of both bands.
    function forceRepaint() {
        upperBand.forceRepaint()
        lowerBand.forceRepaint()
    }

    onHeightChanged: {
        if (height > 0)
            forceRepaint()
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"

        OrvCommonUi.IndicatorPart {
            id: upperBand
            objectName: "upperBand"

            levelIndicatorBase: bar
            y: 10
            width: bar.width
            height: Math.ceil(2 * bar.height / 3) - 10
            recCount: 32 - (12 - bar.topLimit)
            startLevel: bar.topLimit
            tickmarksPerdB: 3
            drawOverload: true
            drawFirstTickmark: false
            drawTickmarks: bar.showTickmarks
            checkZeroLevel: bar.checkZeroLevel
        }

        OrvCommonUi.IndicatorPart {
            id: lowerBand
            objectName: "lowerBand"

            levelIndicatorBase: bar
            anchors.top: upperBand.bottom
            width: bar.width
            height: Math.floor(bar.height / 3) - 10
            recCount: 60 - (80 + bar.bottomLimit)
            startLevel: -20
            tickmarksPerdB: 5
            drawOverload: false
            drawFirstTickmark: true
            drawTickmarks: bar.showTickmarks
        }

        Rectangle {
            y: 10
            width: bar.width
            height: bar.height - 20
            color: "transparent"
            border.width: bar.borderWidth
            border.color: bar.borderColor
        }
    }
}
