// The control cell of the default control mode: the full level control of
// the abonent. A DECT handset's gains are not the administrator's: its
// gain controls are disabled, and both sliders show 0 once such an abonent
// comes into the cell.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

ControlBaseDelegate {
    id: cell

    readonly property bool dect: !!cell.abonentObject
                                 && cell.abonentObject.deviceType === OrvCommonUi.Enums.DeviceType.DECT

    function resetDectLevel() {
        if (cell.dect)
            levels.resetLevel()
    }

    onAbonentObjectChanged: cell.resetDectLevel()
    Component.onCompleted: cell.resetDectLevel()

    VolumeLevelsControlVerticalDefault {
        id: levels
        objectName: "cellLevels"

        abonent: cell.abonentObject
        enableLevelControl: !cell.dect
        Layout.fillHeight: true
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignHCenter
    }
}
