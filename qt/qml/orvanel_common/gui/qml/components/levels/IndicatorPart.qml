// One band of a level bar: `recCount` cells of one dB, the top one standing
// for `startLevel`, lit up to the bar's level, and a canvas over them with
// the band's tick lines. The cells are one item that draws them itself
// (`LevelCells`): a change of level only moves the lit count, and draws
// only when that count changes. The canvas draws again only when its tick
// settings, its size or the line colour change.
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
    // without gaps or overlaps and the tick lines meet their edges (the
    // cells' item places its edges by the same rule).
    function cellY(k: int): int {
        return recCount > 0 ? Math.round(k * height / recCount) : 0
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

    OrvCommonUi.LevelCells {
        objectName: "levelCells"

        // The lowest level of the band, the bottom cell's.
        readonly property int lowestLevel: band.startLevel - band.recCount + 1

        anchors.fill: parent
        vertical: true
        cellCount: Math.max(0, band.recCount)
        // A cell is lit when its level is at most the bar's.
        litCount: band.levelIndicatorBase.audioLevel - lowestLevel + 1
        // Above 0 dB the mid colour, above +6 dB the high one.
        midStart: band.drawOverload ? 1 - lowestLevel : cellCount
        highStart: band.drawOverload ? 7 - lowestLevel : cellCount
        unlitColor: band.levelIndicatorBase.backgroundColor
        lowColor: band.levelIndicatorBase.volumeColor
        midColor: band.levelIndicatorBase.volumeMidColor
        highColor: band.levelIndicatorBase.volumeHighColor
    }

    Canvas {
        id: ticks
        objectName: "tickCanvas"

        // Set by a forced repaint: the next paint starts from a clear canvas.
        property bool clearFirst: false

        anchors.fill: parent
        antialiasing: false
        // Without lines the canvas has nothing to show, and left out it
        // costs the frames nothing.
        visible: band.drawTickmarks || (band.checkZeroLevel && band.startLevel > 0)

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
