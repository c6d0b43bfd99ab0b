// One row of the remote panels view: a panel row of the panel model shown as
// the emulated front panel of its device under a control bar. The row marks
// itself managed when made, becomes the view's current row on a left tap,
// removes its panel on Delete, and asks for the panel menu on a right tap
// unless a key or joystick action on the panel came first. The panel's own
// signals reach the view through this row only, so that every panel plugs
// in the same way. A type without a panel, or a row without a device, shows
// nothing and takes no room.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

ItemDelegate {
    id: row

    // The panel model's roles.
    required property int index
    required property string deviceId
    required property var deviceObject
    required property var deviceType
    required property bool managed

    // Set by the view.
    required property RemoteVx6xxPanelTable table
    // The panel model (the view model's `sourceModel`).
    required property var panelList
    required property var dataManager
    required property var bridge
    required property bool windowed
    required property bool current
    required property int ctrlBarHeight
    required property int margins
    required property real viewRightMargin

    readonly property var abonentObj: row.deviceObject ? row.deviceObject.getAbonentObject() : null
    readonly property string abonentTitle: !row.abonentObj ? ""
                                                           : row.abonentObj.title !== "" ? row.abonentObj.title
                                                                                         : row.abonentObj.id
    readonly property string deviceTypeText: row.deviceObject
                                             ? OrvCommonUi.EnumConvert.deviceTypeToStr(row.deviceObject.deviceType, Qt.uiLanguage)
                                             : ""
    readonly property var abonentId: row.abonentObj ? row.abonentObj.abonentId : null
    // The next right tap must not open the panel menu: a key's own menu or
    // a key action took it.
    property bool panelMenuCalled: false
    // The panel of the row's type; null: the row shows nothing.
    readonly property var panelRecord: row.deviceObject ? row.table.panelOf(row.deviceType) : null
    readonly property Vx6xxBaseContentItem rowContent: row.contentItem as Vx6xxBaseContentItem
    // The panel whose signals the row takes.
    property var panel: row.rowContent ? row.rowContent.panel : null

    // A right tap away from the keys: the panel menu, at `pos` in the
    // row's coordinates.
    signal panelMenuRequested(point pos, var props)
    // The panel's requests, with the key's screen and number; `point` is
    // global.
    signal keyMenuRequested(string device_id, int screenId, int joystick_id, point point)
    signal objectsDropped(string device_id, int screenId, int joystick_id, var draggedObjects)
    signal selected()

    // The geometry and title of a window of this panel alone.
    function windowProperties(): var {
        return [{x: 100, y: 100, width: (row.rowContent ? row.rowContent.contentWidth : 0) + 20, height: row.contentItem.height + 20,
                 title: row.abonentTitle, type: row.deviceTypeText}]
    }

    visible: row.panelRecord !== null
    height: row.panelRecord ? row.panelRecord.height + row.ctrlBarHeight : 0
    padding: 0
    hoverEnabled: false

    Component.onCompleted: {
        if (!row.managed && row.deviceId !== "")
            row.panelList.setManaged(row.deviceId, true)
    }

    Keys.onDeletePressed: event => {
        event.accepted = true
        // Once the key's delivery is over: the row goes with its panel.
        const list = row.panelList
        const deviceId = row.deviceId
        Qt.callLater(() => list.deletePanel(list.getDeviceRow(deviceId)))
    }

    contentItem: Vx6xxBaseContentItem {
        row: row
        panelComponent: row.panelRecord ? row.panelRecord.panel : null
        columnWidth: row.panelRecord ? row.panelRecord.width : 0
        fillsWidth: row.panelRecord ? row.panelRecord.fillsWidth : false
        barHeight: row.ctrlBarHeight
        deviceObject: row.deviceObject
        bridgeObject: row.bridge
        abonentObj: row.abonentObj
        abonentId: row.abonentId
        titleText: row.deviceTypeText + " " + row.abonentTitle
        dataManager: row.dataManager

        onTapped: (button, position) => {
            if (button === Qt.LeftButton) {
                row.selected()
                row.forceActiveFocus()
                return
            }
            if (!row.panelMenuCalled)
                row.panelMenuRequested(position, row.windowProperties())
            row.panelMenuCalled = false
        }
    }

    background: Rectangle {
        width: (row.parent ? row.parent.width : row.width) - row.viewRightMargin
        height: row.contentItem.height - row.margins
        radius: 3
        color: row.palette.window
        border.color: row.current && !row.windowed ? row.palette.highlight : row.palette.mid
        border.width: row.current && !row.windowed ? 2 : 1
    }

    // The panels' signals; a panel that lacks one simply never sends it.
    Connections {
        target: row.panel
        ignoreUnknownSignals: true

        function onContextMenuAction(device_id: string, screenId: int, joystick_id: int, point: point) {
            row.panelMenuCalled = true
            row.keyMenuRequested(device_id, screenId, joystick_id, point)
        }
        function onScreenJoystickAction(device_id: string, screenId: int, joystick_id: int, btn_direction: var,
                                        btn_action: var) {
            // The panel has sent the action to the bridge already.
            row.panelMenuCalled = true
        }
    }
    Connections {
        target: row.panel
        enabled: !!row.panelRecord && row.panelRecord.takesDrops
        ignoreUnknownSignals: true

        function onDropObjectsAction(device_id: string, screenId: int, joystick_id: int, draggedObjects: var) {
            row.objectsDropped(device_id, screenId, joystick_id, draggedObjects)
        }
    }
}
