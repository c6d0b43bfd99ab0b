// The control cell of the extended control mode: the abonent's level
// control with the server-side and mixed listening and test modes.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import admin.gui

ControlBaseDelegate {
    id: cell

    VolumeLevelsControlVerticalExtended {
        objectName: "cellLevels"

        abonent: cell.abonentObject
        Layout.fillHeight: true
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignHCenter
    }
}
