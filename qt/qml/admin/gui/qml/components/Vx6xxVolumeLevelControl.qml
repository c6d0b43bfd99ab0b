// A small level meter of a remote panel row's control bar: the common
// horizontal level bar from -60 to +12 dB without tick marks, in the
// lamp colours of the administrator's style.
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.HorizontalAudioLevelIndicator {
    implicitWidth: 80
    width: 80
    indicatorHeight: 10
    showTickmarks: false
    topLimit: 12
    bottomLimit: -60
    backgroundVolumeColor: Style.highlightBaseGreen
    backgroundMidVolumeColor: Qt.lighter(Style.lampYellow, 2.0)
    backgroundHighVolumeColor: Style.highlightBaseRed
    volumeColor: Style.lampGreen
    volumeMidColor: Style.lampYellow
    volumeHighColor: Style.lampRed
    borderColor: Style.lampGreen
}
