// A caption of the panel settings in the panel colours. Its own `enabled`
// only greys the text: a caption next to a locked control shows it as
// locked, while the item itself (and whatever it holds) stays enabled.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Label {
    id: root

    // Shadows the item's input enabling on purpose: it picks the colour alone.
    property bool enabled: true

    font.pixelSize: OrvCommonUi.Style.commonLabelPixelSize
    color: root.enabled ? OrvCommonUi.Style.commonLabelColor : OrvCommonUi.Style.commonDisabledLabelColor
}
