// The context menus of a devices table: the menu of one device and the
// menu of several selected devices, opened by a right click on a row.
// A click on the selection opens the menu the tab's selection allows, a
// click beside it the clicked device's own; a connected service device has
// none, alone or among the selected.
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: menus

    required property DeviceActions actions
    required property DevicesTabDialogs dialogs
    // The table the menus open over.
    required property Item table
    // The main window (`navigateToTrunksTabAreaRequested`).
    required property var window

    // The object whose menu is open, or null.
    property var contextMenuObject: null

    function connected(object: var): bool {
        return object.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
    }
    function connectedService(object: var): bool {
        return object.isServiceDevice === true && menus.connected(object)
    }
    function open(menu: var, position: point) {
        menu.popup(menus.table, position.x, position.y)
    }
    // `is_selection`: the clicked row is among the selected.
    function openFor(position: point, object: var, is_selection: bool) {
        if (!object)
            return
        menus.contextMenuObject = object
        if (menus.connectedService(object) || (is_selection && !menus.menuForSelection(position)))
            menus.closed()
        else if (!is_selection)
            menus.openDeviceMenu(position, object)
    }
    function closed() {
        menus.contextMenuObject = null
        default_context_menu.removeAll()
    }
    // The menu of a click on the selection, by the tab's selection; false
    // when none opens.
    function menuForSelection(position: point): bool {
        const selection = menus.actions.objectSelection
        const state = selection ? selection.selectionState : ObjectSelection.State.None
        if (state === ObjectSelection.State.SingleObject) {
            menus.openDeviceMenu(position, selection.singleObject)
            return true
        }
        if (state !== ObjectSelection.State.MultipleDevices
                || menus.actions.selected().some(object => menus.connectedService(object)))
            return false
        menus.open(multiple_context_menu, position)
        return true
    }
    // The device's own entries, then Enable or Disable, the trunk's
    // configuration and Remove, each only where it applies.
    function openDeviceMenu(position: point, object: var) {
        const menu = default_context_menu
        if (object.type === Enums.EntryType.Device)
            menu.appendDeviceMenuItems(object)
        const own = menu.menuItems.length
        const fixed = []
        if (menus.actions.switchable(object)) {
            const text = object.enabledOnServer ? qsTranslate("DevicesTabArea", "Disable")
                                                : qsTranslate("DevicesTabArea", "Enable")
            fixed.push(menu.actionRecord(text, () => menus.enableOrDisable(object)))
        }
        if (object.deviceType === OrvCommonUi.Enums.DeviceType.Trunk
                && object.trunkRole === OrvCommonUi.Enums.TrunkRole.Master) {
            fixed.push(menu.actionRecord(qsTranslate("DevicesTabArea", "Go to trunk config"), () => {
                if (menus.actions.present(object))
                    menus.window.navigateToTrunksTabAreaRequested(object.id)
            }))
        }
        if (!menus.connected(object)) {
            fixed.push(menu.actionRecord(qsTranslate("DevicesTabArea", "Remove"),
                                         () => menus.dialogs.confirmDeletion(object)))
        }
        if (own > 0 && fixed.length > 0)
            menu.appendSeparator()
        menu.appendItems(fixed)
        menus.open(menu, position)
    }
    function enableOrDisable(object: var) {
        if (!menus.actions.present(object))
            return
        if (object.enabledOnServer)
            menus.dialogs.confirmDisable(object)
        else
            object.enableDevice()
    }

    BaseMenu {
        id: default_context_menu
        objectName: "deviceContextMenu"

        modal: true
        Overlay.modal: Item {}
        onClosed: menus.closed()
    }
    Menu {
        id: multiple_context_menu
        objectName: "multipleDevicesContextMenu"

        readonly property var selected: menus.actions.selected()
        readonly property bool switchable: multiple_context_menu.selected.every(object => menus.actions.switchable(object))

        modal: true
        Overlay.modal: Item {}
        delegate: CommonContextMenuItem {}
        onClosed: menus.closed()

        CommonContextMenuItem {
            text: qsTranslate("DevicesTabArea", "Enable")
            visible: multiple_context_menu.switchable
            height: visible ? implicitHeight : 0
            onTriggered: {
                for (const object of multiple_context_menu.selected)
                    object.enableDevice()
            }
        }
        CommonContextMenuItem {
            text: qsTranslate("DevicesTabArea", "Disable")
            visible: multiple_context_menu.switchable
            height: visible ? implicitHeight : 0
            onTriggered: menus.dialogs.confirmMultipleDisable(multiple_context_menu.selected)
        }
        CommonContextMenuItem {
            text: qsTranslate("DevicesTabArea", "Remove")
            visible: !multiple_context_menu.selected.some(object => menus.connected(object))
            height: visible ? implicitHeight : 0
            onTriggered: menus.dialogs.confirmMultipleDeletion(menus.actions.objectSelection.multiDeviceObject)
        }
    }
}
