// The "Manage" page of the bottom stack: the remote panels of the devices
// the administrator operates from here, over a proxy of the panel model
// `_remote_vx6xx_model`. It gives a device a panel (from the window's
// menus or a device dropped on the page), refuses a device that has one
// already, removes panels, offers the panel menu, moves a panel into a
// window of its own (components/RemoteVx6xxWindow.qml) until that window
// closes, shows the panels the panel model restores once the data has
// loaded, and drops them all when the data goes. The panel rows belong to the panel model, which stores
// them; this page stores nothing. It reads the device tree
// (`_dev_abo_slot_tree_model`), the bridge (`_qml_bridge`) and the main
// window (`appWindow`) by their names.
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: area

    // This page's proxy: the devices set into it, and the rows without one.
    // The proxy's C++ type is outside the lint's view.
    // qmllint disable
    property var model: RemoteVx6xxProxyModel {
        sourceModel: ctx.panels
    }
    // qmllint enable
    // The panel model; null in a window without one (nothing is done then).
    readonly property var panels: area.model.sourceModel
    readonly property alias panelView: panel_view
    // The panel menu, made on its first use (the shared menu reads the data
    // manager when made).
    property var panelMenu: null
    readonly property alias warningDialog: warning_dialog

    // Gives the device a panel, or makes its panel current and says it has
    // one.
    function assignObject(obj: var) {
        if (!obj || !area.panels)
            return
        const index = ctx.tree.getPersistentModelIndex(obj.entryPtr)
        if (!index.valid)
            return
        const row = area.panels.getDeviceRow(obj.id)
        if (row === -1) {
            area.checkAssign(obj, index, -1)
            return
        }
        area.makeCurrent(row)
        area.assignOrReplace(index, row)
    }
    function checkAssign(obj: var, idx: var, row: var) {
        if (!area.panels)
            return
        const message = area.panels.checkAlreadyAssigned(idx)
        if (message === "") {
            area.assignIdxToRow(obj, idx, row)
            return
        }
        warning_dialog.modelIdx = idx
        warning_dialog.row = row
        warning_dialog.message = message
        warning_dialog.open()
    }
    function assignIdxToRow(obj: var, idx: var, row: var) {
        if (obj === null || obj === undefined || idx === null || idx === undefined || row === null || row === undefined
                || !area.panels)
            return
        area.panels.assign(idx)
        area.model.set(obj.id)
    }
    function assignOrReplace(model_idx: var, row: int) {
        if (!model_idx || !model_idx.valid || row <= -1 || !area.panels)
            return
        area.checkAssign(area.panels.getDeviceObject(row), model_idx, row)
    }
    function removeWithCheck(obj: var) {
        if (!obj || !area.panels)
            return
        const index = ctx.tree.getPersistentModelIndex(obj.entryPtr)
        area.model.reset(obj.id)
        area.panels.deletePanel(index)
    }
    function removeDevice(obj: var) {
        area.removeWithCheck(obj)
    }
    // The panel leaves this page; its row stays.
    function clear(obj: var) {
        if (obj)
            area.model.reset(obj.id)
    }
    function positionAtDeviceId(device_id: string) {
        if (!area.panels)
            return
        const row = area.panels.getDeviceRow(device_id)
        if (row === -1)
            return
        const shown = area.makeCurrent(row)
        // The warning keeps the keys while it is open (the window shows the
        // panel right after asking for it).
        if (!warning_dialog.visible)
            panel_view.forceActiveFocus()
        if (shown !== -1)
            panel_view.positionViewAtIndex(shown, ListView.Contain)
    }
    function openSingleContextMenu(pos: point, deviceId: string, props: var) {
        if (!area.panelMenu)
            area.panelMenu = panel_menu_component.createObject(area)
        const menu = area.panelMenu
        menu.windowProperties = props ?? []
        menu.deviceId = deviceId
        menu.deviceObject = area.panels ? area.panels.getDeviceObject(deviceId) : null
        menu.popup(panel_view, pos.x, pos.y)
        panel_view.forceActiveFocus()
    }
    // The panel moves into a window of its own (`windowProperties`: the
    // view's list of one map of its geometry, title and type text), which
    // gives it back when it closes. Without a map the window keeps its own
    // size and is titled after the device.
    function openOnDettachedWindow(id: string, windowProperties: var) {
        const obj = area.panels ? area.panels.getDeviceObject(id) : null
        if (!obj)
            return
        area.clear(obj)
        const props = windowProperties && windowProperties.length > 0 ? windowProperties[0] : null
        const initial = {
            x: props ? props.x : 100,
            y: props ? props.y : 100,
            title: props ? props.title + " " + props.type : area.deviceTitle(obj),
            flags: Qt.Window | Qt.WindowCloseButtonHint | Qt.WindowMinimizeButtonHint | Qt.WindowTitleHint
        }
        if (props) {
            initial.width = props.width
            initial.height = props.height
        }
        const window = detached_window_component.createObject(null, initial)
        ctx.window.vx6xx_windows.push(window)
        window.adminVx6xxArea = area
        window.palette = ctx.window.palette
        window.model.set(id)
        window.model.sourceModel.setManaged(id, false)
        window.show()
    }
    // The abonent's title (its id when it has none) and the device type.
    function deviceTitle(obj: var): string {
        const abonent = obj.getAbonentObject()
        const title = !abonent ? "" : abonent.title !== "" ? abonent.title : abonent.id
        return title + " " + OrvCommonUi.EnumConvert.deviceTypeToStr(obj.deviceType, Qt.uiLanguage)
    }

    // The view's row of the panel model's row made current; the view's
    // row, -1 when this page does not show it.
    function makeCurrent(row: int): int {
        const source = area.panels
        const shown = area.model.mapFromSource(source.index(row, 0)).row
        panel_view.currentIndex = shown
        return shown
    }

    // One device dragged from a tree gets a panel.
    DropArea {
        id: drop_area
        objectName: "remotePanelsDropArea"
        anchors.fill: parent

        onDropped: drop => area.dropObjects(drop.source ? drop.source.draggedObjects : null)
    }
    function dropObjects(objects: var) {
        if (!objects || objects.length !== 1)
            return
        const obj = objects[0]
        if (!obj || obj.type !== Enums.EntryType.Device)
            return
        const index = ctx.tree.getPersistentModelIndex(obj.entryPtr)
        if (index.valid)
            area.checkAssign(obj, index, -1)
    }

    RemoteVx6xxPanelsView {
        id: panel_view
        objectName: "remotePanelsView"
        model: area.model

        onOpenSingleContextMenu: (pos, deviceId, props) => area.openSingleContextMenu(pos, deviceId, props)
    }

    // An empty page says where its panels come from.
    Label {
        objectName: "remotePanelsEmptyHint"
        anchors.centerIn: parent
        width: parent.width - 4 * Style.defaultMargin
        visible: area.model.count === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: area.palette.dark
        text: qsTr("No panels here yet. A device's panel comes here with \"Enable manage panel\" in the device's"
                   + " menu (right-click the device in a tree), or when the device is dragged here.")
    }

    Component {
        id: panel_menu_component

        BaseMenu {
            id: panel_menu
            objectName: "remotePanelMenu"

            property string deviceId: ""
            property var deviceObject: null
            property var windowProperties: []

            function build() {
                panel_menu.removeAll()
                panel_menu.appendItem(panel_menu.actionRecord(qsTr("Remove"), () => {
                    const id = panel_menu.deviceId
                    const device = area.panels ? area.panels.getDeviceObject(id) : null
                    area.model.reset(id)
                    area.removeDevice(device)
                }))
                const device = panel_menu.deviceObject
                if (!device)
                    return
                panel_menu.appendItem(panel_menu.actionRecord(qsTr("Go to device"),
                                                              () => ctx.window.navigateToConnectionsAreaRequested(device)))
                const windowProperties = panel_menu.windowProperties
                panel_menu.appendItem(panel_menu.actionRecord(qsTr("Open on remote window"),
                                                              () => area.openOnDettachedWindow(device.id, windowProperties)))
            }

            // The entries follow the device, so they stay when the menu closes.
            clearOnClose: false
            onDeviceObjectChanged: panel_menu.build()
            onClosed: panel_menu.deviceObject = null
            Component.onCompleted: panel_menu.build()
        }
    }

    Component {
        id: detached_window_component

        RemoteVx6xxWindow {}
    }

    CommonWarningDialog {
        id: warning_dialog
        objectName: "alreadyAssignedDialog"

        property var modelIdx: null
        property var row: null

        title: qsTr("Already assigned")
        standardButtons: Dialog.Close
        onClosed: {
            warning_dialog.message = ""
            warning_dialog.modelIdx = null
            warning_dialog.row = null
        }
    }

    Connections {
        target: ctx.panels

        // Every restored panel shows here and starts afresh.
        function onRemoteDevicesRestore(devs: var) {
            if (!devs)
                return
            for (const entry of devs) {
                area.model.set(entry.id)
                area.panels.setManaged(entry.id, false)
            }
        }
    }
    Connections {
        target: ctx.bridge

        function onDataLoadedChanged(loaded: bool) {
            if (!loaded && ctx.panels)
                ctx.panels.deleteAllPanels(false)
        }
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var tree: typeof _dev_abo_slot_tree_model === "undefined" ? null : _dev_abo_slot_tree_model
        readonly property var bridge: _qml_bridge
        // The program always publishes the panel model and the tree; a
        // window without them shows no panels.
        readonly property var panels: typeof _remote_vx6xx_model === "undefined" ? null : _remote_vx6xx_model
        // qmllint enable unqualified
    }
}
