// The device actions of the Devices tab, made once by the tab and handed to
// its table panes, action row and dialogs: which action a selection allows,
// and the requests that go to the data manager or the device objects. No
// action waits for its answer: the table and the objects change when the
// server's notifications come, and a failed request reaches the window's
// error list through the shared request-error handling.
//
// A selection is an ObjectSelection; an action that needs something of
// every selected device is never allowed for an empty selection, and no
// request goes out with an empty list or an empty id.
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

QtObject {
    id: actions

    // The data manager (`restartVx6xxDevices`, `removeDevices`, ...).
    required property var dataManager
    // The selection of the table the tab shows, or null.
    property var objectSelection: null
    // The id of a device just asked to be created: its table selects it
    // once its row comes, however late, and clears this.
    property var switchToCreatedId: null

    function selectedOf(selection: var): var {
        return selection ? Array.from(selection.selectedObjects ?? []) : []
    }
    function selected(): var {
        return actions.selectedOf(actions.objectSelection)
    }
    function present(object: var): bool {
        return !!object && object.valid === true
    }
    function connected(object: var): bool {
        return object.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
    }
    // Merivo and virtual devices are never enabled or disabled.
    function switchable(object: var): bool {
        return object.deviceType !== OrvCommonUi.Enums.DeviceType.Virtual
            && object.deviceType !== OrvCommonUi.Enums.DeviceType.Merivo
    }
    // The one device of a selection that is not of several devices, or
    // null.
    function singleOf(selection: var): var {
        if (!selection || selection.selectionState === ObjectSelection.State.MultipleDevices)
            return null
        return selection.singleObject ?? null
    }

    // Over the tab's selection. An empty selection reads as all enabled
    // (the button says "Disable"), though no action runs on it.
    function devicesEnabled(): bool {
        return !!actions.objectSelection && actions.selected()
            .every(object => actions.present(object) && actions.switchable(object) && object.enabledOnServer)
    }
    function devicesEnabledButton(): bool {
        const objects = actions.selected()
        return objects.length > 0 && objects.every(object => actions.switchable(object))
    }
    function devicesEnabledOnServer(): bool {
        const objects = actions.selected()
        return objects.length > 0 && objects.every(object => object.enabledOnServer === true)
    }
    function enableDevices() {
        for (const object of actions.selected()) {
            if (actions.present(object))
                object.enableDevice()
        }
    }
    function disableDevices() {
        for (const object of actions.selected()) {
            if (actions.present(object) && object.enabledOnServer)
                object.disableDevice()
        }
    }
    function enabledDevicesIDs(): string {
        return actions.selected().filter(object => actions.present(object) && object.enabledOnServer)
            .map(object => object.id).join(", ")
    }

    // Over a table's own selection. A DECT base goes only without its
    // handsets, Merivo and virtual devices always, any other device while
    // it is not connected; of several devices, none may be connected.
    function canRemove(selection: var): bool {
        const objects = actions.selectedOf(selection)
        if (objects.length === 0)
            return false
        const single = actions.singleOf(selection)
        if (single) {
            if (single.deviceType === OrvCommonUi.Enums.DeviceType.DECT)
                return Number(single.abonentsCount) === 0
            if (!actions.switchable(single))
                return true
            return !actions.connected(single)
        }
        return !objects.some(object => actions.connected(object))
    }
    function canRestart(selection: var): bool {
        const objects = actions.selectedOf(selection)
        return objects.length > 0 && objects.every(object => object.isVx6xx === true && actions.connected(object))
    }
    function restart(selection: var) {
        const ids = actions.selectedOf(selection).filter(object => actions.present(object)).map(object => object.id)
        if (ids.length > 0)
            actions.dataManager.restartVx6xxDevices(ids)
    }
    function canReplace(selection: var): bool {
        const single = actions.singleOf(selection)
        return !!single && single.deviceType !== OrvCommonUi.Enums.DeviceType.DECT && actions.switchable(single)
    }
    function canFlash(selection: var): bool {
        const single = actions.singleOf(selection)
        return !!single && single.isVx6xx === true && actions.connected(single)
    }

    // The requests the dialogs send once confirmed.
    function removeDevices(ids: var) {
        const list = Array.from(ids ?? []).filter(id => String(id) !== "")
        if (list.length > 0)
            actions.dataManager.removeDevices(list)
    }
    function flash(device: var) {
        if (actions.present(device))
            actions.dataManager.flashVx6xxDevice(device.id)
    }
    function replace(replaceeId: string, substituteId: string) {
        if (replaceeId !== "" && substituteId !== "")
            actions.dataManager.replaceDevice(replaceeId, substituteId)
    }
    function create(deviceId: string, type: int, title: string, abonentsCount: string) {
        actions.switchToCreatedId = deviceId
        actions.dataManager.createDevice(deviceId, type, title, abonentsCount === "" ? 0 : parseInt(abonentsCount, 10))
    }
}
