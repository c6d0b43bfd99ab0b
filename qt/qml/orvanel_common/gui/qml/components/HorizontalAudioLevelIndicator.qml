// The horizontal level bar: one-decibel cells from the bottom limit to the
// top limit that light up to `audioLevel` (green below 0 dB, yellow from 0
// up to +6 dB, red above), inside a border, with optional tick marks. The
// lower third holds the cells below -20 dB, the upper two thirds the cells
// from -20 dB up, whatever the limits, so that the bar lines up with a
// horizontal level scale of the same width placed under it.
//
// The level is a whole number of decibels: a bound fraction is dropped
// towards zero. The top limit is taken within -20..12 and the bottom limit
// within -80..-20; a limit outside counts as the nearest end.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: indicator

    property bool showTickmarks: true
    property int audioLevel: -100
    property int indicatorHeight: 12
    property int topLimit: 12
    property int bottomLimit: -80
    property color backgroundVolumeColor: OrvCommonUi.Style.colorGroup.highlightBaseGreen
    property color volumeColor: OrvCommonUi.Style.colorGroup.lampGreen
    property color volumeMidColor: OrvCommonUi.Style.colorGroup.lampYellow
    property color volumeHighColor: OrvCommonUi.Style.colorGroup.lampRed
    property color backgroundMidVolumeColor: Qt.lighter(OrvCommonUi.Style.colorGroup.lampYellow, 2.0)
    property color backgroundHighVolumeColor: OrvCommonUi.Style.colorGroup.highlightBaseRed
    property color borderColor: OrvCommonUi.Style.colorGroup.lampGreen
    property int borderWidth: 1

    // The room left at both ends for the scale's end labels.
    readonly property int horizontalMargin: 10
    readonly property int shownTopLimit: Math.max(-20, Math.min(12, indicator.topLimit))
    readonly property int shownBottomLimit: Math.max(-80, Math.min(-20, indicator.bottomLimit))
    // The seam at -20 dB and the bar's right end, on whole pixels: a canvas
    // at a fractional place or size would be drawn blurred, and the scale
    // puts its ticks on the same pixels.
    readonly property int seamX: Math.round(indicator.width / 3)
    readonly property int barEnd: Math.round(indicator.width) - indicator.horizontalMargin

    function forceRepaint() {
        lowerPart.forceRepaint();
        upperPart.forceRepaint();
    }

    implicitHeight: indicator.indicatorHeight
    height: indicator.implicitHeight

    Connections {
        target: indicator
        function onHeightChanged() {
            if (indicator.height > 0)
                indicator.forceRepaint();
        }
    }

    OrvCommonUi.HorizontalIndicatorPart {
        id: lowerPart
        objectName: "lowerIndicatorPart"
        x: indicator.horizontalMargin
        width: Math.max(0, indicator.seamX - indicator.horizontalMargin)
        height: indicator.height
        recCount: -20 - indicator.shownBottomLimit
        startLevel: indicator.shownBottomLimit
        tickmarksPerdB: 5
        drawOverload: false
        drawTickmarks: indicator.showTickmarks
        audioLevel: indicator.audioLevel
        backgroundVolumeColor: indicator.backgroundVolumeColor
        volumeColor: indicator.volumeColor
        volumeMidColor: indicator.volumeMidColor
        volumeHighColor: indicator.volumeHighColor
        backgroundMidVolumeColor: indicator.backgroundMidVolumeColor
        backgroundHighVolumeColor: indicator.backgroundHighVolumeColor
        borderColor: indicator.borderColor
        borderWidth: indicator.borderWidth
    }
    OrvCommonUi.HorizontalIndicatorPart {
        id: upperPart
        objectName: "upperIndicatorPart"
        x: indicator.seamX
        width: Math.max(0, indicator.barEnd - indicator.seamX)
        height: indicator.height
        recCount: 20 + indicator.shownTopLimit
        startLevel: -20
        tickmarksPerdB: 3
        firstTickmarkPadding: 2
        drawTickmarks: indicator.showTickmarks
        audioLevel: indicator.audioLevel
        backgroundVolumeColor: indicator.backgroundVolumeColor
        volumeColor: indicator.volumeColor
        volumeMidColor: indicator.volumeMidColor
        volumeHighColor: indicator.volumeHighColor
        backgroundMidVolumeColor: indicator.backgroundMidVolumeColor
        backgroundHighVolumeColor: indicator.backgroundHighVolumeColor
        borderColor: indicator.borderColor
        borderWidth: indicator.borderWidth
    }
    Rectangle {
        objectName: "indicatorBorder"
        x: indicator.horizontalMargin
        width: Math.max(0, indicator.barEnd - indicator.horizontalMargin)
        height: indicator.indicatorHeight
        color: "transparent"
        border.width: indicator.borderWidth
        border.color: indicator.borderColor
    }
}
