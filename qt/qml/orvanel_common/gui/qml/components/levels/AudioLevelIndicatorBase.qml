// The settings of one level bar: its level, width, limits and colours (by
// default those of the control it belongs to). The bands of cells
// (`IndicatorPart`) read them; `AudioLevelIndicator` is the full two-band
// bar, and a control may build a bar of its own on this base.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: bar

    // The control whose colours the bar takes.
    required property OrvCommonUi.VolumeLevelsControlVerticalBase control

    property bool showTickmarks: true
    // In whole dB; -100 lights no cell.
    property int audioLevel: -100
    property int indicatorWidth: 12
    // The highest level shown (-20..12) and the lowest (-80..-20).
    property int topLimit: 12
    property int bottomLimit: -80
    property color backgroundColor: control.backgroundColor
    property color volumeColor: control.volumeColor
    property color volumeMidColor: control.volumeMidColor
    property color volumeHighColor: control.volumeHighColor
    property color borderColor: control.borderColor
    property int borderWidth: 1
    // A thick line at the top edge of the 0 dB cell.
    property bool checkZeroLevel: false

    width: indicatorWidth
    implicitWidth: indicatorWidth
}
