// The track of the common sliders: a thin strip along the slider's available
// length, light from `from` up to the current value and dark beyond it. A
// horizontal strip is centred in the available height; a vertical one is
// centred on the line x = left padding, the line the handle and the gain
// slider's zero mark are centred on too. Items placed inside it (the gain
// slider's zero mark) are in the strip's coordinates.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: track

    required property Slider slider
    required property int stripWidth
    required property color lightColor
    required property color darkColor

    readonly property bool horizontal: slider.orientation === Qt.Horizontal

    x: horizontal ? slider.leftPadding : slider.leftPadding - stripWidth / 2
    y: horizontal ? slider.topPadding + (slider.availableHeight - height) / 2 : slider.topPadding
    implicitWidth: horizontal ? 200 : stripWidth
    implicitHeight: horizontal ? stripWidth : 200
    width: horizontal ? slider.availableWidth : stripWidth
    height: horizontal ? stripWidth : slider.availableHeight
    color: horizontal ? darkColor : lightColor

    // Horizontally the light stretch from `from` to the value; vertically
    // the dark stretch from the top (`to`) down to the value. A mirrored
    // horizontal slider has `from` at its right end, so its light stretch
    // starts there.
    Rectangle {
        objectName: "sliderTrackPart"

        readonly property real length: track.slider.visualPosition * (track.horizontal ? track.width : track.height)

        x: track.horizontal && track.slider.mirrored ? track.width - width : 0
        width: track.horizontal ? (track.slider.mirrored ? track.width - length : length) : track.width
        height: track.horizontal ? track.height : length
        color: track.horizontal ? track.lightColor : track.darkColor
    }
}
