// The administrator's level controls' common form: the common base in the
// lamp colours of the active colour scheme (lit cells and the slider track
// below the handle) and the palette's colours for the rest. The Default,
// Extended and Compact controls derive from it.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

OrvCommonUi.VolumeLevelsControlVerticalBase {
    bordersColor: palette.mid
    backgroundColor: palette.button
    volumeColor: Style.lampGreen
    volumeMidColor: Style.lampYellow
    volumeHighColor: Style.lampRed
    borderColor: palette.dark
    tickmarksColor: palette.midlight
    tickmarksTextColor: palette.text
    sliderTopColor: palette.mid
    sliderBottomColor: Style.lampGreen
}
