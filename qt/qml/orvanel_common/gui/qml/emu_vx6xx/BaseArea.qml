// The common base of every emulated front panel: the device and bridge it
// works against, the three signals its host learns of actions through, and
// the readiness bookkeeping that asks the server once to start sending the
// device's screens when every screen of the panel can draw. Draws nothing.
import QtQuick

Item {
    id: root

    required property var deviceObj
    required property var bridgeObj
    property string deviceId: root.deviceObj ? root.deviceObj.id : ""
    property int screenPanelWidth: 240
    property int screenCount: 14
    property var availableScreens: []
    property bool managed: false
    property bool dbgLogEnabled: false

    signal screenJoystickAction(string device_id, int screenId, int joystick_id, int btn_direction, int btn_action)
    signal contextMenuAction(string device_id, int screenId, int joystick_id, var point)
    signal dropObjectsAction(string device_id, int screenId, int joystick_id, var draggedObjects)

    implicitWidth: root.screenPanelWidth * root.screenCount / 2

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str)
    }

    // Readiness report of one screen; once every screen has reported ready
    // the start of monitoring is asked for once, and further reports are
    // refused until a reset.
    function setCanvasAvailable(screen_id, available) {
        root.dbgLog("managed  " + root.managed)
        if (screen_id < 0 || screen_id >= root.screenCount || root.managed)
            return
        const flags = root.availableScreens.slice()
        flags[screen_id] = available
        root.availableScreens = flags
        let ready = 0
        for (let i = 0; i < flags.length; ++i) {
            if (flags[i] === true)
                ++ready
        }
        if (ready === root.screenCount)
            root.managed = true
        if (root.managed) {
            root.dbgLog("starting management " + root.screenCount)
            if (root.bridgeObj)
                root.bridgeObj.startMonitorDevice(root.deviceId)
        }
    }

    function reset() {
        root.availableScreens = []
        root.managed = false
    }

    Connections {
        target: root.bridgeObj
        ignoreUnknownSignals: true

        function onManagementEnabled(device_id, enabled) {
            // An empty id addresses no panel here.
            if (device_id === "" || device_id !== root.deviceId)
                return
            root.dbgLog("onManagementEnabled " + enabled)
            root.reset()
        }
    }
}
