// One segment of the horizontal level bar: a row of one-decibel cells that
// light up to the level in their zone's colour, and the segment's tick marks
// on a canvas over them. The horizontal level indicator places two of them
// and hands each the level, colours and line width they share.
//
// The cells are one item that draws them itself (`LevelCells`): a level
// change only moves the lit count, and draws only when that count changes.
// The canvas paints when its size changes, when `drawTickmarks`, the tick
// colour or the line width changes, and when `forceRepaint()` asks. Each
// paint starts from a cleared canvas, so no mark of an earlier size or
// setting stays behind.
pragma ComponentBehavior: Bound
import QtQuick
import orvanel_common.gui as OrvCommonUi

Rectangle {
    id: part

    // Cell k stands for the level startLevel + k and lights once the level
    // reaches its upper edge.
    property int recCount: 0
    property int startLevel: -20
    property int tickmarksPerdB: 3
    // When not 0, ticks go on the cells whose index modulo tickmarksPerdB is
    // this; when 0, on the cells whose level is a multiple of tickmarksPerdB.
    property int firstTickmarkPadding: 0
    // Lit cells from 0 dB up take the lamp colours; without, the two
    // background zone colours.
    property bool drawOverload: true
    property bool drawTickmarks: false

    // What the indicator shares with its segments.
    property int audioLevel: -100
    property color backgroundVolumeColor: "transparent"
    property color volumeColor: "transparent"
    property color volumeMidColor: "transparent"
    property color volumeHighColor: "transparent"
    property color backgroundMidVolumeColor: "transparent"
    property color backgroundHighVolumeColor: "transparent"
    property color borderColor: "transparent"
    property int borderWidth: 1

    // The left edge of cell k, in whole pixels, so that the cells fill the
    // segment without gaps and the tick marks meet their edges.
    function cellX(k: int): int {
        return part.recCount > 0 ? Math.round(k * part.width / part.recCount) : 0;
    }

    // The cells whose left edge carries a tick line, the segment's left edge
    // (cell 0) first.
    function tickmarkIndexes(): list<int> {
        const indexes = [0];
        for (let k = 1; k < part.recCount; ++k) {
            const marked = part.firstTickmarkPadding !== 0
                    ? k % part.tickmarksPerdB === part.firstTickmarkPadding
                    : (part.startLevel + k) % part.tickmarksPerdB === 0;
            if (marked)
                indexes.push(k);
        }
        return indexes;
    }

    function forceRepaint() {
        tickmarks.requestPaint();
    }

    Connections {
        target: part
        function onDrawTickmarksChanged() { part.forceRepaint(); }
        function onBorderColorChanged() { part.forceRepaint(); }
        function onBorderWidthChanged() { part.forceRepaint(); }
    }

    OrvCommonUi.LevelCells {
        objectName: "indicatorCells"

        anchors.fill: parent
        vertical: false
        cellCount: Math.max(0, part.recCount)
        // A cell is lit once the level reaches its upper edge.
        litCount: part.audioLevel - part.startLevel
        // From 0 dB the mid colours, from +6 dB the high ones.
        midStart: -part.startLevel
        highStart: 6 - part.startLevel
        unlitColor: part.backgroundVolumeColor
        lowColor: part.volumeColor
        midColor: part.drawOverload ? part.volumeMidColor : part.backgroundMidVolumeColor
        highColor: part.drawOverload ? part.volumeHighColor : part.backgroundHighVolumeColor
    }

    Canvas {
        id: tickmarks
        objectName: "indicatorTickmarks"
        anchors.fill: parent
        z: 1
        antialiasing: false
        // Without marks the canvas has nothing to show, and left out it
        // costs the frames nothing.
        visible: part.drawTickmarks

        onPaint: {
            const context = tickmarks.getContext("2d");
            context.clearRect(0, 0, tickmarks.width, tickmarks.height);
            if (!part.drawTickmarks)
                return;
            context.fillStyle = part.borderColor;
            const indexes = part.tickmarkIndexes();
            for (let i = 0; i < indexes.length; ++i)
                context.fillRect(part.cellX(indexes[i]), 0, part.borderWidth, tickmarks.height);
        }
    }
}
