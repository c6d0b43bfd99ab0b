// What the Devices tab keeps of its tables in the application settings
// (category "Devices_Left_Panel"): the left tab shown, each table's columns,
// order and manual widths as role names, its filter text, and the Devices
// table's Type choices (type names) and State choices (the JSON text of the
// state numbers). DevicesTabLeftSettings reads and writes them.
import QtQml
import Qt.labs.settings

Settings {
    property bool initialized: false
    property int currentTabIndex: 0
    property var storedDeviceColumnRoles: []
    property var storedManualColumnWidths: ({})
    property var storedDeviceColumnsOrder: []
    property string devicesFilter: ""
    property var storedServicesColumnRoles: []
    property var storedServicesManualColumnWidths: ({})
    property var storedServicesColumnsOrder: []
    property string servicesFilter: ""
    property string stateFilterSelectedValues: ""
    property var typeFilterSelectedValues: []

    category: "Devices_Left_Panel"
}
