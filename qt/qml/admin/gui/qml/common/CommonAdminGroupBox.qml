// The collapsible group box of the property pages: the common module's group
// box with the administrator's default margin below its shown content.
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

OrvCommonUi.OrvCommonGroupBox {
    bottomPaddingSize: Style.defaultMargin
}
