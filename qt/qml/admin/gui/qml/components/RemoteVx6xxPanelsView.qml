// The list of remote intercom panels the administrator operates from here:
// one row per panel row of the host's proxy over the panel model, each the
// emulated front panel of its device under a control bar (rows:
// Vx6xxDelegate). Beside what the panels do themselves the view offers the
// administrator's operations on a panel key: the key's menu (assign,
// remove the assignment, disconnect, rename its channel slot), drops of
// abonents and slots on keys, and the request for the panel-wide menu,
// which the host answers. The design has the view reach the data manager
// (`_icom_data_manager`), the device tree (`_dev_abo_slot_tree_model`), the
// bridge (`_qml_bridge`) and the main window (`appWindow`) by their names.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

ListView {
    id: view

    readonly property int margins: 2
    readonly property int ctrlBarHeight: 30
    // Whether Ctrl is held, from the keys that reach the view.
    property bool withCtrlModifier: false
    // Set by a detached window: no current-row border.
    property bool windowed: false
    // The key menus, made on their first use (the shared menu reads the
    // data manager when made).
    property var occupiedSlotMenu: null
    property var emptySlotMenu: null
    // The assign pop-up, made on its first use.
    property var assignMenu: null
    readonly property alias renameDialog: rename_dialog

    // A right tap on a row away from its keys: the host's panel menu. `pos`
    // in the view's coordinates; `props` the geometry and title of a
    // window of that panel alone.
    signal openSingleContextMenu(point pos, string deviceId, var props)

    function disconnectObjects(objects: var) {
        ctx.window.disconnectObjects(objects)
    }

    // The search pop-up for an empty slot: a choice connects the chosen
    // abonent (or a device's only one) to the slot.
    function showAssignMenu(empty_slot_obj: var, position: point) {
        if (!empty_slot_obj)
            return
        const popup = view.madeMenu("assignMenu", assign_popup_component)
        popup.model.sourceModelIdxForCheckCanConnect = ctx.tree.getPersistentModelIndex(empty_slot_obj.entryPtr)
        popup.setCoordinates(position.x, position.y)
        popup.open()
    }

    // A right click on a panel key at the global point `pos`.
    function onRightMouseClicked(device_id: string, screen_id: int, joystick_id: int, pos: point) {
        view.openContextMenu(view.mapFromGlobal(pos.x, pos.y), device_id, screen_id, joystick_id)
        view.forceActiveFocus()
    }

    // The menu of a panel key, at `root_pos` in the view's coordinates.
    function openContextMenu(root_pos: point, device_id: string, screen_id: int, joystick_id: int) {
        const slot = view.keySlot(device_id, joystick_id)
        if (!slot || view.isServiceKey(slot.device, screen_id, joystick_id, true))
            return
        if (slot.object.getSelfIcomAbonentObject()) {
            view.madeMenu("occupiedSlotMenu", occupied_menu_component)
                    .openFor(slot.object, slot.object.checkGetSlotInConnectionObject(), root_pos)
        } else if (slot.device.deviceType !== OrvCommonUi.Enums.DeviceType.VX632) {
            const menu = view.madeMenu("emptySlotMenu", empty_menu_component)
            menu.slotObject = slot.object
            menu.popup(view, root_pos.x, root_pos.y)
        }
    }

    // Objects dropped on a panel key.
    function onDropObjects(device_id: string, screen_id: int, joystick_id: int, dropObjects: var) {
        if (device_id === "" || !dropObjects || dropObjects.length === 0)
            return
        const device = view.panelList().getDeviceObject(device_id)
        if (!device || device.deviceType === OrvCommonUi.Enums.DeviceType.VX632)
            return
        const abonent = device.getAbonentObject()
        if (!view.inTree(device) || !abonent || !view.inTree(abonent))
            return
        const slot = abonent.getChannelSlot(joystick_id)
        const target = slot ? slot : ctx.dataManager.getObject(abonent.entryPtr)
        if (view.isServiceKey(device, screen_id, joystick_id, false)) {
            // Dropping a channel slot on the service key frees it.
            if (dropObjects.length === 1 && dropObjects[0] && dropObjects[0].type === Enums.EntryType.Slot)
                dropObjects[0].removeSlotAssignment()
            return
        }
        for (const object of dropObjects) {
            if (object && object.deviceType === OrvCommonUi.Enums.DeviceType.VX632)
                return
        }
        ctx.window.onDropped(dropObjects, target, view.withCtrlModifier)
    }

    // The view's menu or pop-up held in the property `name`, made from
    // `component` the first time.
    function madeMenu(name: string, component: Component): var {
        if (!view[name])
            view[name] = component.createObject(view)
        return view[name]
    }

    // The panel model behind the host's proxy.
    function panelList(): var {
        return view.model ? view.model.sourceModel : null
    }
    function inTree(object: var): bool {
        return !!object && ctx.tree.getPersistentModelIndex(object.entryPtr).valid
    }
    // The device of a panel and its abonent's channel slot behind the key,
    // both in the tree; null otherwise.
    function keySlot(device_id: string, joystick_id: int): var {
        const list = view.panelList()
        const device = list ? list.getDeviceObject(device_id) : null
        if (!view.inTree(device))
            return null
        const abonent = device.getAbonentObject()
        const slot = abonent ? abonent.getChannelSlot(joystick_id) : null
        return view.inTree(slot) ? {device: device, object: slot} : null
    }
    // The control screen's service key (and, with `withNext`, the key after
    // it).
    function isServiceKey(device: var, screen_id: int, joystick_id: int, withNext: bool): bool {
        const type = device.deviceType
        if (screen_id !== OrvCommonUi.Validator.getControlScreenIndexByType(type))
            return false
        const service = OrvCommonUi.Validator.getServiceChannelSlot(type, screen_id)
        return joystick_id === service || (withNext && joystick_id === service + 1)
    }

    anchors.fill: parent
    anchors.margins: view.margins
    orientation: ListView.Vertical
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    maximumFlickVelocity: 700
    clip: true
    currentIndex: -1
    spacing: 10
    rightMargin: vertical_bar.policy === ScrollBar.AlwaysOn ? 2 + vertical_bar.width : 2

    ScrollBar.vertical: ScrollBar {
        id: vertical_bar
        policy: view.contentHeight > view.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    // The Ctrl key's own press and release count as well: some platforms
    // report the modifier's change only with the next key.
    Keys.onPressed: event => {
        view.withCtrlModifier = event.key === Qt.Key_Control || (event.modifiers & Qt.ControlModifier) !== 0
        event.accepted = false
    }
    Keys.onReleased: event => {
        view.withCtrlModifier = event.key !== Qt.Key_Control && (event.modifiers & Qt.ControlModifier) !== 0
        event.accepted = false
    }

    delegate: Vx6xxDelegate {
        id: row_delegate
        objectName: "remotePanel:" + row_delegate.deviceId
        width: view.width
        table: panel_table
        panelList: view.panelList()
        dataManager: ctx.dataManager
        bridge: ctx.bridge
        windowed: view.windowed
        current: row_delegate.ListView.isCurrentItem
        ctrlBarHeight: view.ctrlBarHeight
        margins: view.margins
        viewRightMargin: view.rightMargin

        onSelected: view.currentIndex = row_delegate.index
        onPanelMenuRequested: (pos, props) => view.openSingleContextMenu(row_delegate.mapToItem(view, pos),
                                                                         row_delegate.deviceId, props)
        onKeyMenuRequested: (device_id, screenId, joystick_id, point) =>
                            view.onRightMouseClicked(device_id, screenId, joystick_id, point)
        onObjectsDropped: (device_id, screenId, joystick_id, draggedObjects) =>
                          view.onDropObjects(device_id, screenId, joystick_id, draggedObjects)
    }

    RemoteVx6xxPanelTable {
        id: panel_table
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // A window may run without the manager and the tree: no panel shows
        // then.
        readonly property var dataManager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager
        readonly property var tree: typeof _dev_abo_slot_tree_model === "undefined" ? null : _dev_abo_slot_tree_model
        readonly property var bridge: _qml_bridge
        // qmllint enable unqualified
    }

    // The key menus: a click anywhere closes them.
    component ContextItemMenu: BaseMenu {
        modal: true
        dim: false
        Overlay.modal: Item {}
    }

    // The menu of a key whose slot takes part in a connection.
    Component {
        id: occupied_menu_component

        ContextItemMenu {
            id: occupied_menu
            objectName: "occupiedSlotMenu"

            property var slotObject: null
            property var slotInConnectionObject: null

            function openFor(slot: var, slot_in_connection: var, pos: point) {
                occupied_menu.slotObject = slot
                occupied_menu.slotInConnectionObject = slot_in_connection
                if (slot.slotType === Enums.SlotType.Channel) {
                    occupied_menu.appendItem(occupied_menu.actionRecord(qsTr("Remove slot assignment"),
                                                                        () => slot.removeSlotAssignment()))
                    occupied_menu.appendItem(occupied_menu.actionRecord(qsTr("Disconnect"), () => {
                        view.disconnectObjects([slot_in_connection ? slot_in_connection : slot])
                    }))
                }
                occupied_menu.appendSeparator()
                occupied_menu.appendItem(occupied_menu.actionRecord(qsTr("Rename channel..."), () => {
                    rename_dialog.title = qsTr("Rename channel")
                    rename_dialog.openFor(slot)
                }))
                occupied_menu.popup(view, pos.x, pos.y)
            }

            onClosed: {
                occupied_menu.slotObject = null
                occupied_menu.slotInConnectionObject = null
            }
        }
    }

    // The menu of a key whose slot is free.
    Component {
        id: empty_menu_component

        ContextItemMenu {
            id: empty_menu
            objectName: "emptySlotMenu"

            property var slotObject: null

            onClosed: empty_menu.slotObject = null

            CommonContextMenuItem {
                id: assign_item
                objectName: "assignSlotItem"
                text: qsTr("Assign...")
                onTriggered: {
                    if (empty_menu.slotObject)
                        view.showAssignMenu(empty_menu.slotObject, assign_item.mapToItem(view, 0, 0))
                }
            }
        }
    }

    // Its search model works on the real device tree only, so it is made
    // when first asked for.
    Component {
        id: assign_popup_component

        AbonentSearchMenu {
            id: assign_popup
            objectName: "remotePanelAssignMenu"

            parent: view
            sourceModel: ctx.tree
            onSourceModelIdxSelected: idx => {
                const slot = assign_popup.model.sourceModelIdxForCheckCanConnect
                if (idx && idx.valid && slot && slot.valid)
                    ctx.dataManager.connect([idx.internalId], slot.internalId)
            }
            onClosed: assign_popup.model.sourceModelIdxForCheckCanConnect = ctx.tree.getPersistentModelIndex(0)
        }
    }

    RemoteVx6xxRenameDialog {
        id: rename_dialog
        objectName: "renameChannelDialog"

        dataManager: ctx.dataManager
        deviceTree: ctx.tree
    }
}
