// A framed cell of a panel's row that takes the room the row gives it; the
// panel sets its widths and alignment.
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.CommonRect {
    Layout.fillWidth: true
    Layout.fillHeight: true
}
