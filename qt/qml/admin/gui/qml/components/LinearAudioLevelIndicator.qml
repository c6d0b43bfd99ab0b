// A level bar of one band of equal one-dB cells from the top limit down to
// the cell above the bottom limit (+12 to -59 dB by default), lit from the
// bottom up to the level in the lamp colours (red above +6, yellow from +1
// to +6, green below), with tick lines every `squaresCount`-th of the band
// and 5-pixel margins above and below. The Compact level control's bar.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

OrvCommonUi.AudioLevelIndicatorBase {
    id: bar

    // The number of tick intervals the band aims at.
    property int squaresCount: 12

    backgroundColor: palette.button
    volumeColor: Style.lampGreen
    volumeMidColor: Style.lampYellow
    volumeHighColor: Style.lampRed
    borderColor: palette.dark
    topLimit: 12
    bottomLimit: -60

    onHeightChanged: {
        if (height > 0)
            band.forceRepaint()
    }

    OrvCommonUi.IndicatorPart {
        id: band
        objectName: "linearBand"

        levelIndicatorBase: bar
        y: 5
        width: bar.width
        height: Math.max(0, bar.height - 10)
        recCount: bar.topLimit - bar.bottomLimit
        startLevel: bar.topLimit
        drawTickmarks: bar.showTickmarks
        tickmarksPerdB: Math.round(recCount / bar.squaresCount)
    }

    Rectangle {
        y: 5
        width: bar.width
        height: band.height
        color: "transparent"
        border.width: bar.borderWidth
        border.color: bar.borderColor
    }
}
