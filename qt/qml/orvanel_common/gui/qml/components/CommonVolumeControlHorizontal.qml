// A horizontal audio level meter: the level bar above its decibel scale, in
// one column of the meter's width, so that the scale's marks meet the bar's
// cell boundaries. It shows the level its host binds and edits nothing. It
// has no size of its own: the host sizes it. Hosts that need another
// arrangement place a HorizontalAudioLevelIndicator above a
// HorizontalAudioLevelScale of the same width themselves.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    property int inLevel: -100
    property int topLimit: 12
    property int bottomLimit: -80
    property bool showIndicatorTickmarks: false
    property bool showTopScaleTickmarks: false
    property bool showBottomScaleTickmarks: false

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrvCommonUi.HorizontalAudioLevelIndicator {
            objectName: "horizontalLevelIndicator"
            Layout.fillWidth: true
            audioLevel: root.inLevel
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
            showTickmarks: root.showIndicatorTickmarks
        }
        OrvCommonUi.HorizontalAudioLevelScale {
            objectName: "horizontalLevelScale"
            Layout.fillWidth: true
            topLimit: root.topLimit
            bottomLimit: root.bottomLimit
            showTopTickmarks: root.showTopScaleTickmarks
            showBottomTickmarks: root.showBottomScaleTickmarks
        }
    }
}
