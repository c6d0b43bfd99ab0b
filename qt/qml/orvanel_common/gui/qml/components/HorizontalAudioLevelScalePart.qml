// One segment of the horizontal level scale: a label per decibel value from
// `textStartValue` on (only those of the active label set visible) and the
// tick rows above and below the labels on a canvas. The horizontal level
// scale places two of them and hands each the label set and tick rows they
// share.
//
// The canvas paints when its size changes, when a tick row is shown or
// hidden, the label set or the tick colour changes, and when
// `forceRepaint()` asks; each paint starts from a cleared canvas.
pragma ComponentBehavior: Bound
import QtQuick

Rectangle {
    id: part

    property int tickmarksCount: 0
    property int textStartValue: 12
    property int leftHorizontalMargin: 0
    property int rightHorizontalMargin: 0
    property int canvasWidth: 0
    property int valuesWidth: 0
    // The segment from -20 dB up: it has a label and a tick at its end value
    // too, which close the scale.
    property bool rightPart: false
    property bool isWhite: false

    // What the scale shares with its segments.
    property bool showTopTickmarks: true
    property bool showBottomTickmarks: true
    // 0: the full label set of a wide scale, 1: the sparse one.
    property int scaleSet: 0

    readonly property var scaleList: [
        ["+12", " +9", " +6", " +3", "   0", " -3", " -6", " -9", "-12", "-15", "-20", "-40", "-60", "-80"],
        ["+12", " +6", "   0", " -6", "-12", "-20", "-40", "-60", "-80"]
    ]
    readonly property int labelCount: Math.max(0, part.tickmarksCount) + (part.rightPart ? 1 : 0)
    readonly property color tickmarkColor: part.palette.mid

    // A value's label: single digits are padded to the width of two-digit
    // values, 0 a little more, so that the texts of one font sit alike over
    // their ticks.
    function getStrFromScaleValue(value: int): string {
        let text = value > -10 && value < 10 ? " " : "";
        if (value === 0)
            text += "  ";
        return text + (value > 0 ? "+" + value : String(value));
    }

    function calculateVisible(text: string): bool {
        return part.scaleList[part.scaleSet === 0 ? 0 : 1].indexOf(text) !== -1;
    }

    // The values that carry a tick inside this segment: the start value, the
    // labelled ones, and the end value of the segment from -20 dB up. The
    // lower segment's end value (-20) lies beyond its canvas; the upper
    // segment's first tick marks it. A lower segment without values (a bottom
    // limit of -20) has no tick: its start is the upper segment's.
    function tickmarkValues(): list<int> {
        const values = [];
        if (part.tickmarksCount <= 0 && !part.rightPart)
            return values;
        const count = Math.max(0, part.tickmarksCount);
        for (let i = 0; i <= count; ++i) {
            const value = part.textStartValue + i;
            const marked = i === 0 || part.calculateVisible(part.getStrFromScaleValue(value))
                    || (part.rightPart && i === count);
            if (marked && part.tickmarkX(value) < part.width)
                values.push(value);
        }
        return values;
    }

    // Where a value's tick sits, in whole pixels from the segment's left edge.
    function tickmarkX(value: int): int {
        if (part.tickmarksCount <= 0)
            return part.leftHorizontalMargin;
        const cellWidth = (part.canvasWidth - part.leftHorizontalMargin - part.rightHorizontalMargin) / part.tickmarksCount;
        return Math.round(part.leftHorizontalMargin + (value - part.textStartValue) * cellWidth);
    }

    function forceRepaint() {
        tickmarks.requestPaint();
    }

    color: "transparent"

    Connections {
        target: part
        function onShowTopTickmarksChanged() { part.forceRepaint(); }
        function onShowBottomTickmarksChanged() { part.forceRepaint(); }
        function onScaleSetChanged() { part.forceRepaint(); }
        function onTickmarkColorChanged() { part.forceRepaint(); }
    }

    Repeater {
        objectName: "scaleLabels"
        model: part.labelCount

        Text {
            required property int index

            x: part.tickmarksCount > 0 ? index * part.valuesWidth / part.tickmarksCount : 0
            height: part.height
            text: part.getStrFromScaleValue(part.textStartValue + index)
            textFormat: Text.PlainText
            visible: part.calculateVisible(text)
            font.pixelSize: 11
            color: part.isWhite ? part.palette.highlightedText : part.palette.text
            verticalAlignment: part.showTopTickmarks === part.showBottomTickmarks ? Text.AlignVCenter
                             : part.showTopTickmarks ? Text.AlignBottom : Text.AlignTop
        }
    }

    Canvas {
        id: tickmarks
        objectName: "scaleTickmarks"
        anchors.fill: parent
        antialiasing: false

        onPaint: {
            const context = tickmarks.getContext("2d");
            context.clearRect(0, 0, tickmarks.width, tickmarks.height);
            const h = tickmarks.height;
            const topEnd = part.showBottomTickmarks ? h / 2 - 8 : h - 16;
            const bottomStart = part.showTopTickmarks ? h / 2 + 8 : 16;
            context.fillStyle = part.tickmarkColor;
            const values = part.tickmarkValues();
            for (let i = 0; i < values.length; ++i) {
                const x = part.tickmarkX(values[i]);
                if (part.showTopTickmarks)
                    context.fillRect(x, 0, 1, topEnd);
                if (part.showBottomTickmarks)
                    context.fillRect(x, bottomStart, 1, h - bottomStart);
            }
        }
    }
}
