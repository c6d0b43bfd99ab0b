// The control cell of the simplified control mode: the abonent's levels
// and mode images only, which edit nothing.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import admin.gui

ControlBaseDelegate {
    id: cell

    VolumeLevelsControlVerticalCompact {
        objectName: "cellLevels"

        abonent: cell.abonentObject
        Layout.fillHeight: true
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignHCenter
    }
}
