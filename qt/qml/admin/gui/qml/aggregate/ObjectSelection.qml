// The objects a view has selected, classified: one object or several, and
// for several whether a property panel can edit them together. For one
// object it derives the related device, abonent, slot, member and
// connection; for several it feeds the aggregates that fit. The owner
// writes `selectedObjects`; everything else follows from it.
//
// Asks the main window (`appWindow`) whether an object can be disconnected.
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: selection

    enum State {
        None = 0,
        SingleObject = 1,
        MultipleDevices = 2,
        MultipleInvalid = 3,
        MultipleAbonents = 4,
        MultipleSlots = 5,
        MultipleIntercomAbonents = 6,
        MultipleIntercomConnections = 7,
        MultipleGroups = 8
    }

    property var selectedObjects: []

    // Selects `objects`, announcing nothing when they are the objects
    // selected already, in the same order: a view that chose the same rows
    // again (a reset that kept them) changes nothing for those who follow
    // the selection, such as a properties page with unapplied edits.
    function select(objects: var) {
        const held = selection.selectedObjects
        if (held && objects && held.length === objects.length && objects.every((object, i) => object === held[i]))
            return
        selection.selectedObjects = objects
    }
    readonly property int selectionState: priv.classify(selectedObjects)
    readonly property var singleObject: selectionState === ObjectSelection.State.SingleObject ? selectedObjects[0] : null
    readonly property var device: priv.isOfType(singleObject, Enums.EntryType.Device) ? singleObject : null
    readonly property var abonent: {
        if (device)
            return device.alwaysOneAbonent ? device.getAbonentObject() : null
        return priv.isOfType(singleObject, Enums.EntryType.Abonent) ? singleObject : null
    }
    readonly property var slot: priv.isOfType(singleObject, Enums.EntryType.Slot) ? singleObject : null
    readonly property var icomAbonent: {
        if (priv.isOfType(singleObject, Enums.EntryType.IcomAbonent))
            return singleObject
        if (priv.isSlotKind(singleObject) && priv.offers(singleObject, "getSelfIcomAbonentObject"))
            return singleObject.getSelfIcomAbonentObject()
        return null
    }
    readonly property var icomConnection: {
        if (priv.isOfType(singleObject, Enums.EntryType.IcomConnection))
            return singleObject
        if ((priv.isOfType(singleObject, Enums.EntryType.IcomAbonent) || priv.isSlotKind(singleObject))
                && icomAbonent && priv.offers(icomAbonent, "getIcomConnectionObject"))
            return icomAbonent.getIcomConnectionObject()
        return null
    }
    readonly property var multiDeviceObject: selectionState === ObjectSelection.State.MultipleDevices
                                             ? device_aggregate.item : null
    readonly property var multiAbonentObject: selectionState === ObjectSelection.State.MultipleAbonents
                                              || (selectionState === ObjectSelection.State.MultipleDevices
                                                  && priv.devicesKeepOneAbonent())
                                              ? abonent_aggregate.item : null
    readonly property var multiIntercomAbonentObject: selectionState === ObjectSelection.State.None
                                                      || selectionState === ObjectSelection.State.MultipleInvalid
                                                      ? null : member_aggregate
    readonly property var multiIntercomConnectionObject: priv.isConnectionsState(selectionState)
                                                         ? connection_aggregate.item : null
    property bool canDisconnect: false

    // Re-emitted whenever a selected object reports its connections changed.
    signal connectionsChanged()

    function updateCanDisconnect() {
        let can = false
        const list = selectedObjects ? selectedObjects : []
        for (let i = 0; i < list.length && !can; ++i)
            can = appWindow.canDisconnectObject(list[i])
        if (canDisconnect !== can)
            canDisconnect = can
    }

    onSelectionStateChanged: priv.makeAggregates()
    onSelectedObjectsChanged: {
        priv.followConnections()
        // qmllint disable type
        Qt.callLater(selection.updateCanDisconnect)
        // qmllint enable type
    }
    // qmllint disable type
    onConnectionsChanged: Qt.callLater(selection.updateCanDisconnect)
    // qmllint enable type

    QtObject {
        id: priv

        property var followed: []

        function offers(object: var, name: string): bool {
            return !!object && typeof object[name] === "function"
        }
        function usable(object: var): bool {
            return !!object && object.valid === true
        }
        function isOfType(object: var, type: int): bool {
            return !!object && object.type === type
        }
        function isSlotKind(object: var): bool {
            return !!object && (object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
                                || object.type === Enums.EntryType.SlotInConnection
                                || object.type === Enums.EntryType.SlotSelectorLayout)
        }
        function keepsOneAbonent(object: var): bool {
            return isOfType(object, Enums.EntryType.Device) && object.alwaysOneAbonent === true
        }
        function devicesKeepOneAbonent(): bool {
            const devices = device_aggregate.item as MultiDeviceAggregateObject
            return !!devices && devices.alwaysOneAbonent === true
        }
        // The aggregates the selection's state asks for, made at its first
        // asking and kept from then on: the panels hold them.
        function makeAggregates() {
            const state = selection.selectionState
            if (state === ObjectSelection.State.MultipleDevices)
                device_aggregate.active = true
            if (state === ObjectSelection.State.MultipleDevices || state === ObjectSelection.State.MultipleAbonents)
                abonent_aggregate.active = true
            if (isConnectionsState(state))
                connection_aggregate.active = true
        }
        function isConnectionsState(state: int): bool {
            return state === ObjectSelection.State.MultipleIntercomConnections
                    || state === ObjectSelection.State.MultipleGroups
        }
        // Whether every valid object has the same `key` as the first one.
        function sameKey(objects: var, key: string): bool {
            let first = undefined
            for (let i = 0; i < objects.length; ++i) {
                if (first === undefined)
                    first = objects[i][key]
                else if (objects[i][key] !== first)
                    return false
            }
            return true
        }
        function classify(objects: var): int {
            if (!objects || objects.length === 0)
                return ObjectSelection.State.None
            if (objects.length === 1)
                return ObjectSelection.State.SingleObject
            const validObjects = objects.filter(object => usable(object))
            // A panel over nothing edits nothing.
            if (validObjects.length === 0)
                return ObjectSelection.State.MultipleInvalid
            const type = validObjects[0].type
            if (validObjects.every(object => object.type === type)) {
                switch (type) {
                case Enums.EntryType.Device:
                    return ObjectSelection.State.MultipleDevices
                case Enums.EntryType.Abonent:
                    return ObjectSelection.State.MultipleAbonents
                case Enums.EntryType.Slot:
                    if (sameKey(validObjects, "deviceId"))
                        return ObjectSelection.State.MultipleSlots
                    break
                case Enums.EntryType.IcomAbonent:
                    if (sameKey(validObjects, "connectionId"))
                        return ObjectSelection.State.MultipleIntercomAbonents
                    break
                case Enums.EntryType.IcomConnection:
                    return objects.every(object => usable(object)
                                         && object.subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.None)
                            ? ObjectSelection.State.MultipleGroups : ObjectSelection.State.MultipleIntercomConnections
                default:
                    break
                }
            }
            if (validObjects.every(object => isOfType(object, Enums.EntryType.Abonent) || keepsOneAbonent(object)))
                return ObjectSelection.State.MultipleAbonents
            return ObjectSelection.State.MultipleInvalid
        }

        // Appends the members of `object` to `list`.
        function appendMembers(list: var, object: var): var {
            if (!offers(object, "getAllIcomAbonentObjects"))
                return list
            const members = object.getAllIcomAbonentObjects()
            for (let i = 0; members && i < members.length; ++i)
                list.push(members[i])
            return list
        }
        function allMembersOf(object: var): var {
            return appendMembers([], object)
        }
        function deviceObjects(): var {
            return selection.selectionState === ObjectSelection.State.MultipleDevices ? selection.selectedObjects : []
        }
        function abonentObjects(): var {
            const state = selection.selectionState
            const list = selection.selectedObjects
            if (state === ObjectSelection.State.MultipleAbonents)
                return list.map(object => offers(object, "getAbonentObject") ? object.getAbonentObject() : null)
            if (state === ObjectSelection.State.MultipleDevices && priv.devicesKeepOneAbonent()) {
                const abonents = []
                for (let i = 0; i < list.length; ++i) {
                    if (keepsOneAbonent(list[i])) {
                        const one = list[i].getAbonentObject()
                        if (one)
                            abonents.push(one)
                    }
                }
                return abonents
            }
            return null
        }
        function memberObjects(): var {
            const state = selection.selectionState
            const list = selection.selectedObjects
            switch (state) {
            case ObjectSelection.State.SingleObject: {
                const object = list[0]
                if (keepsOneAbonent(object) || isOfType(object, Enums.EntryType.Abonent)
                        || isOfType(object, Enums.EntryType.IcomConnection))
                    return allMembersOf(object)
                return null
            }
            case ObjectSelection.State.MultipleIntercomAbonents:
                return list
            case ObjectSelection.State.MultipleSlots: {
                const members = []
                for (let i = 0; i < list.length; ++i) {
                    const slotObject = list[i]
                    if (!usable(slotObject) || slotObject.type !== Enums.EntryType.Slot || !slotObject.occupied)
                        continue
                    const member = slotObject.getSelfIcomAbonentObject()
                    if (usable(member))
                        members.push(member)
                }
                return members
            }
            case ObjectSelection.State.MultipleDevices:
            case ObjectSelection.State.MultipleAbonents: {
                const members = []
                for (let i = 0; i < list.length; ++i) {
                    const object = list[i]
                    if (usable(object) && (isOfType(object, Enums.EntryType.Abonent) || keepsOneAbonent(object)))
                        appendMembers(members, object)
                }
                return members
            }
            case ObjectSelection.State.MultipleIntercomConnections:
            case ObjectSelection.State.MultipleGroups: {
                const members = []
                for (let i = 0; i < list.length; ++i) {
                    if (usable(list[i]) && isOfType(list[i], Enums.EntryType.IcomConnection))
                        appendMembers(members, list[i])
                }
                return members
            }
            default:
                return []
            }
        }
        function connectionObjects(): var {
            return isConnectionsState(selection.selectionState) ? selection.selectedObjects : []
        }

        // The selected objects' own `connectionsChanged()` leads to the
        // selection's.
        function followConnections() {
            for (let i = 0; i < followed.length; ++i) {
                const object = followed[i]
                if (object && object.connectionsChanged)
                    object.connectionsChanged.disconnect(selection.connectionsChanged)
            }
            const next = []
            const list = selection.selectedObjects ? selection.selectedObjects : []
            for (let i = 0; i < list.length; ++i) {
                const object = list[i]
                if (usable(object) && object.connectionsChanged) {
                    object.connectionsChanged.connect(selection.connectionsChanged)
                    next.push(object)
                }
            }
            followed = next
        }
    }

    // The aggregates of several devices, abonents and connections are made
    // when a selection first needs them: most selections are of one object,
    // and every tree view has a selection of its own. The members' aggregate
    // serves single objects too.
    Loader {
        id: device_aggregate
        active: false
        sourceComponent: MultiDeviceAggregateObject {
            objects: priv.deviceObjects()
        }
    }
    Loader {
        id: abonent_aggregate
        active: false
        sourceComponent: MultiAbonentAggregateObject {
            objects: priv.abonentObjects()
        }
    }
    MultiIntercomAbonentAggregateObject {
        id: member_aggregate
        objects: priv.memberObjects()
    }
    Loader {
        id: connection_aggregate
        active: false
        sourceComponent: MultiIntercomConnectionAggregateObject {
            objects: priv.connectionObjects()
        }
    }
}
