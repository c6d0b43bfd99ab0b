// The decibel scale of the horizontal level bar: labels from the bottom
// limit to the top limit with tick rows above and below them (each can be
// hidden), laid out in the bar's thirds so that, at the bar's width and
// placed under it, every tick sits under the cell boundary of its level.
// Wider than 250 pixels it labels every 3 dB from -15 up; narrower, every
// 6 dB.
//
// Its height follows the shown tick rows: 16 pixels for the labels and 7
// for each row, so 16, 23 or 30. The limits are taken within the ranges the
// indicator takes (-20..12 and -80..-20).
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: scale

    // Labels in the highlighted-text colour (on a selected row) instead of
    // the text colour.
    property bool isWhite: false
    property bool showTopTickmarks: true
    property bool showBottomTickmarks: true
    property int topLimit: 12
    property int bottomLimit: -80

    readonly property int textSpacing: 16
    readonly property int tickmarksSpacing: 7
    readonly property int horizontalMargin: 10
    readonly property int shownTopLimit: Math.max(-20, Math.min(12, scale.topLimit))
    readonly property int shownBottomLimit: Math.max(-80, Math.min(-20, scale.bottomLimit))
    readonly property int scaleSet: scale.width > 250 ? 0 : 1
    // The bar's seam at -20 dB and its width, on the whole pixels the bar
    // takes, so that each tick sits under its cell boundary.
    readonly property int seamX: Math.round(scale.width / 3)
    readonly property int wholeWidth: Math.round(scale.width)

    function forceRepaint() {
        lowerPart.forceRepaint();
        upperPart.forceRepaint();
    }

    implicitHeight: scale.textSpacing + (scale.showTopTickmarks ? scale.tickmarksSpacing : 0)
                    + (scale.showBottomTickmarks ? scale.tickmarksSpacing : 0)
    height: scale.implicitHeight

    Connections {
        target: scale
        function onHeightChanged() {
            if (scale.height > 0)
                scale.forceRepaint();
        }
    }

    OrvCommonUi.HorizontalAudioLevelScalePart {
        id: lowerPart
        objectName: "lowerScalePart"
        width: Math.max(0, scale.seamX - scale.horizontalMargin)
        height: scale.height
        tickmarksCount: -20 - scale.shownBottomLimit
        textStartValue: scale.shownBottomLimit
        canvasWidth: scale.seamX
        valuesWidth: Math.max(0, scale.seamX - scale.horizontalMargin)
        leftHorizontalMargin: scale.horizontalMargin
        isWhite: scale.isWhite
        showTopTickmarks: scale.showTopTickmarks
        showBottomTickmarks: scale.showBottomTickmarks
        scaleSet: scale.scaleSet
    }
    OrvCommonUi.HorizontalAudioLevelScalePart {
        id: upperPart
        objectName: "upperScalePart"
        x: scale.seamX - scale.horizontalMargin
        width: Math.max(0, scale.wholeWidth - scale.seamX + scale.horizontalMargin)
        height: scale.height
        tickmarksCount: 20 + scale.shownTopLimit
        textStartValue: -20
        canvasWidth: scale.wholeWidth - scale.seamX
        valuesWidth: Math.max(0, scale.wholeWidth - scale.seamX - 13)
        leftHorizontalMargin: scale.horizontalMargin
        rightPart: true
        isWhite: scale.isWhite
        showTopTickmarks: scale.showTopTickmarks
        showBottomTickmarks: scale.showBottomTickmarks
        scaleSet: scale.scaleSet
    }
}
