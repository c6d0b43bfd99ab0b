// The stored column layout of one server panel of the System page: the
// panel's own category ("System_Log_Left_Area", "System_Log_Right_Area"),
// the same four keys as the other logging pages keep. The panel writes the
// defaults on its first start.
import Qt.labs.settings

Settings {
    property bool initialized: false
    // JSON text: role number to width in pixels, as the user dragged them.
    property string manualColumnWidths: ""
    // JSON text: the array of the roles in display order.
    property string storedColumnsOrder: ""
    // The chosen roles.
    property var storedColumnRoles: []
}
