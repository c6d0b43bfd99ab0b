// One band of the dB scale: a label per dB position where the label set in
// force has its text, and tick marks on either side of the labels' gap. The
// upper band (`topPart`) labels from `textStartValue` down to just above
// its end; the lower band labels its end as well (the bottom limit) and
// always ticks it.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Rectangle {
    id: part

    property int tickmarksCount: 0
    property int textStartValue: 12
    property int topVerticalMargin: 10
    property int bottomVerticalMargin: 0
    property int canvasHeight: 0
    property int valuesHeight: 0
    property bool topPart: true
    // The labels of the `Full` and the `Compact` scale.
    property var scaleList: [["+12", "+9", "+6", "+3", "0", "-3", "-6", "-9", "-12", "-15", "-20", "-40", "-60", "-80"],
                             ["+12", "+6", "0", "-6", "-12", "-15", "-20", "-40", "-60", "-80"]]
    // The height of the whole scale column: at 200 pixels or less only the
    // compact labels fit.
    property int columnHeight: 0
    property bool showLeftTickmarks: true
    property bool showRightTickmarks: true
    required property color tickmarksColor
    required property color textColor
    required property int type

    // The labels in force.
    readonly property var labelSet: scaleList[columnHeight > 200 ? type : OrvCommonUi.VolumeLevelsControlVerticalBase.ScaleType.Compact]

    function valueText(value: int): string {
        return value > 0 ? "+" + value : String(value)
    }

    // The positions k (value `textStartValue` - k) that get a tick: the
    // first always, the labelled ones, and in the lower band its end. The
    // upper band's end is the lower band's start, which that band ticks.
    function tickPositions(): list<int> {
        const positions = []
        const last = topPart ? tickmarksCount - 1 : tickmarksCount
        for (let k = 0; k <= last; ++k) {
            if (k === 0 || labelSet.includes(valueText(textStartValue - k)) || (!topPart && k === tickmarksCount))
                positions.push(k)
        }
        return positions
    }

    // Draws the tick marks anew.
    function forceRepaint() {
        marks.requestPaint()
    }

    color: "transparent"

    onTickmarksCountChanged: forceRepaint()
    onTextStartValueChanged: forceRepaint()
    onLabelSetChanged: forceRepaint()
    onShowLeftTickmarksChanged: forceRepaint()
    onShowRightTickmarksChanged: forceRepaint()
    onTickmarksColorChanged: forceRepaint()
    onWidthChanged: forceRepaint()
    onCanvasHeightChanged: forceRepaint()

    Repeater {
        model: part.tickmarksCount > 0 ? part.tickmarksCount + (part.topPart ? 0 : 1) : 0

        Text {
            required property int index
            readonly property string valueLabel: part.valueText(part.textStartValue - index)

            objectName: "scaleLabel"
            width: part.width
            y: index * part.valuesHeight / part.tickmarksCount + 2
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 10
            color: part.textColor
            text: valueLabel
            visible: part.labelSet.includes(valueLabel)
        }
    }

    Canvas {
        id: marks
        objectName: "scaleCanvas"

        width: part.width
        height: part.canvasHeight
        antialiasing: false

        onPaint: {
            const ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            if (part.tickmarksCount <= 0)
                return
            const step = (part.canvasHeight - part.topVerticalMargin - part.bottomVerticalMargin) / part.tickmarksCount
            ctx.strokeStyle = part.tickmarksColor
            ctx.lineWidth = 1
            ctx.beginPath()
            for (const k of part.tickPositions()) {
                const y = part.topVerticalMargin + k * step
                if (part.showLeftTickmarks) {
                    ctx.moveTo(0, y)
                    ctx.lineTo(width / 2 - 11, y)
                }
                if (part.showRightTickmarks) {
                    ctx.moveTo(width / 2 + 11, y)
                    ctx.lineTo(width, y)
                }
            }
            ctx.stroke()
        }
    }
}
