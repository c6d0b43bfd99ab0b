// A remote panel in a window of its own, outside the main window: the
// Manage page (`adminVx6xxArea`) hands a device's panel over to it and gets
// it back when the window closes, so the panel shows in one place at a
// time. The window shows its device through the same panels view as the
// page, over a proxy of its own on the shared panel model
// (`_remote_vx6xx_model`) that takes only that device.
//
// A window lives from its opening to its closing: when it closes it gives
// its device back (once), leaves the main window's list of detached windows
// (`appWindow.vx6xx_windows`) and is destroyed, so closing all detached
// windows touches only open ones. It reads the bridge (`_qml_bridge`) and
// the main window (`appWindow`) by their names.
import QtQuick
import admin.gui

Window {
    id: root

    // The Manage page that opened the window; it takes the device back.
    property var adminVx6xxArea: null
    readonly property alias panelView: panel_view
    // The window's own proxy: the device it shows.
    readonly property alias model: panel_view.model
    readonly property alias contextMenu: context_menu

    // The panel menu at `pos` (the view's coordinates) for the device.
    function openSingleContextMenu(pos: point, dev_id: string) {
        const at = panel_view.mapToItem(root.contentItem, pos.x, pos.y)
        context_menu.x = at.x
        context_menu.y = at.y
        context_menu.deviceObject = root.model.sourceModel ? root.model.sourceModel.getDeviceObject(dev_id) : null
        context_menu.open()
    }
    // Gives the device back to the Manage page, which shows its panel
    // again; the panel there starts afresh. An empty id (the device removed
    // or reset meanwhile) gives nothing back.
    function switchDevice(dev_id: string) {
        const area = root.adminVx6xxArea
        if (!area)
            return
        area.forceActiveFocus()
        if (dev_id === "")
            return
        area.model.set(dev_id)
        if (ctx.panels)
            ctx.panels.setManaged(dev_id, false)
    }

    width: 1920
    height: 325
    // The opener asks for the panel's size at a fixed place; a wide panel
    // would pass the screen's edge, out of reach, so the window opens
    // wholly on its screen (the panel scrolls sideways within it).
    Component.onCompleted: {
        const placed = WindowGeometry.onOneScreen(Qt.rect(root.x, root.y, root.width, root.height))
        root.x = placed.x
        root.y = placed.y
        root.width = placed.width
        root.height = placed.height
    }
    onClosing: close => {
        close.accepted = true
        if (priv.closed)
            return
        priv.closed = true
        root.switchDevice(root.model.deviceId)
        const windows = ctx.window.vx6xx_windows
        const at = windows.indexOf(root)
        if (at !== -1)
            windows.splice(at, 1)
        root.destroy()
    }

    QtObject {
        id: priv

        // The closing has run: the device went back already.
        property bool closed: false
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.window
    }

    RemoteVx6xxPanelsView {
        id: panel_view
        objectName: "detachedPanelsView"

        anchors.fill: parent
        windowed: true
        // The proxy's C++ type is outside the lint's view.
        // qmllint disable
        model: RemoteVx6xxProxyModel {
            sourceModel: ctx.panels
        }
        // qmllint enable

        onOpenSingleContextMenu: (pos, deviceId, props) => {
            root.openSingleContextMenu(pos, deviceId)
            panel_view.forceActiveFocus()
        }
    }

    BaseMenu {
        id: context_menu
        objectName: "detachedPanelMenu"

        // The device the menu was opened for; null while it is closed.
        property var deviceObject: null

        function build() {
            context_menu.removeAll()
            const device = context_menu.deviceObject
            const id = device ? device.id : ""
            context_menu.appendItem(context_menu.actionRecord(qsTr("Remove"), () => {
                const panels = root.model.sourceModel
                const obj = panels ? panels.getDeviceObject(id) : null
                if (root.adminVx6xxArea)
                    root.adminVx6xxArea.removeDevice(obj)
                root.close()
            }))
            if (!device)
                return
            context_menu.appendItem(context_menu.actionRecord(qsTr("Go to device"),
                                                              () => ctx.window.navigateToConnectionsAreaRequested(device)))
            context_menu.appendItem(context_menu.actionRecord(qsTr("Open on manage tab"), () => root.close()))
        }

        // The entries follow the device, so they stay when the menu closes.
        clearOnClose: false
        onDeviceObjectChanged: context_menu.build()
        onClosed: context_menu.deviceObject = null
        Component.onCompleted: context_menu.build()
    }

    Connections {
        target: ctx.bridge

        // The configuration went: every panel row goes, the stored list
        // stays; the window shows nothing until it is closed.
        function onDataLoadedChanged(data_loaded: bool) {
            if (!data_loaded && root.model.sourceModel)
                root.model.sourceModel.deleteAllPanels(false)
        }
    }
    Connections {
        target: ctx.panels

        // The device's panel row went elsewhere: the window lets it go and
        // closes once it shows nothing.
        function onDeviceReset(dev_id: string) {
            root.model.reset(dev_id)
            if (root.model.count < 1)
                root.close()
        }
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var bridge: _qml_bridge
        readonly property var panels: typeof _remote_vx6xx_model === "undefined" ? null : _remote_vx6xx_model
        // qmllint enable unqualified
    }
}
