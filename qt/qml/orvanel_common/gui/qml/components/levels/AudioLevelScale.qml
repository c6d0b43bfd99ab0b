// The dB scale beside the level bars, at their height: its upper band
// labels the levels from the top limit down to -19 dB, its lower band
// -20 dB down to the bottom limit, so that the tick of a value lines up
// with the top edge of the bars' cell of that level. A column 200 pixels
// high or less shows the compact labels whatever its type.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: scale

    // The control whose colours the scale takes.
    required property OrvCommonUi.VolumeLevelsControlVerticalBase control

    property int type: OrvCommonUi.VolumeLevelsControlVerticalBase.ScaleType.Full
    // The tick segments towards the bars on either side.
    property bool showLeftTickmarks: true
    property bool showRightTickmarks: true
    property int topLimit: 12
    property int bottomLimit: -80
    property color tickmarksColor: control.tickmarksColor
    property color textColor: control.tickmarksTextColor

    width: 36
    implicitWidth: 36

    onHeightChanged: {
        if (height > 0) {
            upperPart.forceRepaint()
            lowerPart.forceRepaint()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"

        OrvCommonUi.AudioLevelScalePart {
            id: upperPart
            objectName: "upperScalePart"

            y: 0
            width: scale.width
            // Whole pixels, as the bars' upper band, so the ticks meet its
            // cells.
            height: Math.ceil(2 * scale.height / 3) - 10
            canvasHeight: Math.ceil(2 * scale.height / 3)
            valuesHeight: height - 1
            tickmarksCount: 32 - (12 - scale.topLimit)
            textStartValue: scale.topLimit
            topVerticalMargin: 10
            bottomVerticalMargin: 0
            topPart: true
            columnHeight: scale.height
            showLeftTickmarks: scale.showLeftTickmarks
            showRightTickmarks: scale.showRightTickmarks
            type: scale.type
            tickmarksColor: scale.tickmarksColor
            textColor: scale.textColor
        }

        OrvCommonUi.AudioLevelScalePart {
            id: lowerPart
            objectName: "lowerScalePart"

            y: upperPart.height
            width: scale.width
            height: scale.height - upperPart.height
            canvasHeight: height
            valuesHeight: height - 20
            tickmarksCount: 60 - (80 + scale.bottomLimit)
            textStartValue: -20
            topVerticalMargin: 10
            bottomVerticalMargin: 10
            topPart: false
            columnHeight: scale.height
            showLeftTickmarks: scale.showLeftTickmarks
            showRightTickmarks: scale.showRightTickmarks
            type: scale.type
            tickmarksColor: scale.tickmarksColor
            textColor: scale.textColor
        }
    }
}
