// One band of a level bar: `recCount` cells of one dB, the top one standing
// for `startLevel`, lit up to the bar's level, and a canvas over them with
// the band's tick lines. A change of level only recolours the cells; the
// canvas draws again only when its tick settings, its size or the line
// colour change.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Rectangle {
    id: band

    // The bar whose level, colours and border width the band uses.
    required property OrvCommonUi.AudioLevelIndicatorBase levelIndicatorBase
    property int recCount: 0
    property int tickmarksPerdB: 3
    property int startLevel: 12
    // Lit cells above 0 dB in the mid and high colours.
    property bool drawOverload: true
    property bool drawTickmarks: false
    // A tick line on the band's top edge too.
    property bool drawFirstTickmark: false
    property bool checkZeroLevel: false

    // The cell indexes (0 at the top) whose top edge gets a tick line: the
    // cells whose level is a multiple of `tickmarksPerdB`.
    function tickIndexes(): list<int> {
        const indexes = []
        if (!drawTickmarks || tickmarksPerdB <= 0)
            return indexes
        let first = Math.abs(startLevel) % tickmarksPerdB
        if (startLevel < 0 && first > 0)
            first = tickmarksPerdB - first
        for (let i = first; i < recCount; i += tickmarksPerdB) {
            if (i > 0 || drawFirstTickmark)
                indexes.push(i)
        }
        return indexes
    }

    // The top edge of cell k, in whole pixels: the cells then fill the band
    // without gaps or overlaps and the tick lines meet their edges. The
    // software renderer also keeps whole-pixel cells that touch as one
    // covered area; cells at fractional places leave a pixel row between
    // them uncovered, and every such row is one more area the renderer
    // carries through all the items of a frame.
    function cellY(k: int): int {
        return recCount > 0 ? Math.round(k * height / recCount) : 0
    }

    // The colour of the cell that stands for `level`.
    function cellColor(level: int): color {
        if (level > levelIndicatorBase.audioLevel)
            return levelIndicatorBase.backgroundColor
        if (!drawOverload || level <= 0)
            return levelIndicatorBase.volumeColor
        return level > 6 ? levelIndicatorBase.volumeHighColor : levelIndicatorBase.volumeMidColor
    }

    // Clears the canvas and draws the tick lines anew.
    function forceRepaint() {
        ticks.clearFirst = true
        ticks.requestPaint()
    }

    color: "transparent"

    onDrawTickmarksChanged: forceRepaint()
    onCheckZeroLevelChanged: forceRepaint()
    onRecCountChanged: forceRepaint()
    onStartLevelChanged: forceRepaint()
    onWidthChanged: forceRepaint()
    onHeightChanged: forceRepaint()

    Connections {
        target: band.levelIndicatorBase
        function onBorderColorChanged() { band.forceRepaint() }
        function onBorderWidthChanged() { band.forceRepaint() }
    }

    Item {
        anchors.fill: parent

        Repeater {
            model: Math.max(0, band.recCount)

            Rectangle {
                required property int index
                readonly property int level: band.startLevel - index

                objectName: "levelCell"
                y: band.cellY(index)
                width: band.width
                height: band.cellY(index + 1) - y
                color: band.cellColor(level)
            }
        }
    }

    Canvas {
        id: ticks
        objectName: "tickCanvas"

        // Set by a forced repaint: the next paint starts from a clear canvas.
        property bool clearFirst: false

        anchors.fill: parent
        antialiasing: false

        onPaint: {
            const ctx = getContext("2d")
            if (clearFirst) {
                ctx.clearRect(0, 0, width, height)
                clearFirst = false
            }
            if (band.recCount <= 0)
                return
            const borderWidth = band.levelIndicatorBase.borderWidth
            ctx.strokeStyle = band.levelIndicatorBase.borderColor
            if (band.checkZeroLevel && band.startLevel > 0) {
                ctx.lineWidth = borderWidth + 4
                ctx.beginPath()
                ctx.moveTo(0, band.cellY(band.startLevel))
                ctx.lineTo(width, band.cellY(band.startLevel))
                ctx.stroke()
            }
            const indexes = band.tickIndexes()
            if (indexes.length === 0)
                return
            ctx.lineWidth = borderWidth
            ctx.beginPath()
            for (const i of indexes) {
                ctx.moveTo(0, band.cellY(i))
                ctx.lineTo(width, band.cellY(i))
            }
            ctx.stroke()
        }
    }
}
