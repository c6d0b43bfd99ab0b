// One edited property of the objects.
import QtQuick
import admin.gui

Item {
    id: prop

    required property string propertyName
    property string signalName: propertyName + "Changed"
    // What the user value holds when the objects differ or none has a
    // value.
    property var differentValue: null
    property var aggrValue
    property var userValue
    property var convToObject: null
    property var convFromObject: null
    property var comparisonOfEquality: function(a, b) { return a === b }
    readonly property bool modified: !!aggregate && aggregate.valid
                                     && !comparisonOfEquality(userValue, differentValue)
                                     && !comparisonOfEquality(userValue, aggrValue)
    property bool differentValues: false
    readonly property var aggregate: parent
    property var connectedObjects: []

    // Each collection of the value from the objects.
    signal collected()

    function usable(): bool {
        return !!aggregate && aggregate.valid && !aggregate.isAboutToUnload
    }
    function scheduleCollect() {
        // qmllint disable type
        Qt.callLater(prop.collect)
        // qmllint enable type
    }
    function collect() {
        if (!usable())
            return
        const list = aggregate.objects
        const name = propertyName
        const equal = comparisonOfEquality
        let reference = undefined
        let found = false
        let differ = false
        for (let i = 0; i < list.length && !differ; ++i) {
            const object = list[i]
            if (!object || !object.valid)
                continue
            const value = object[name]
            if (value === null || value === undefined)
                continue
            if (!found) {
                reference = value
                found = true
            } else if (!equal(reference, value)) {
                differ = true
            }
        }
        differentValues = differ
        const next = differ || !found ? differentValue : (convFromObject ? convFromObject(reference) : reference)
        if (!equal(next, aggrValue)) {
            const wasModified = modified
            aggrValue = next
            if (!wasModified)
                userValue = next
        }
        collected()
    }
    // Drops the connections to the objects followed before.
    function disconnectObjects() {
        const list = connectedObjects
        const name = signalName
        const slot = prop.scheduleCollect
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            const signal = object ? object[name] : undefined
            if (signal)
                signal.disconnect(slot)
        }
        connectedObjects = []
    }
    // Follows the aggregate's objects: their change signals lead to a
    // deferred collection, and the user value starts from the new
    // collected value.
    function follow() {
        if (!aggregate || aggregate.isAboutToUnload)
            return
        disconnectObjects()
        if (!usable())
            return
        const list = aggregate.followedObjects
        const name = signalName
        const slot = prop.scheduleCollect
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            const signal = object ? object[name] : undefined
            if (signal)
                signal.connect(slot)
        }
        // The aggregate replaces its list and never changes it: keeping it
        // is enough to know what to drop later.
        connectedObjects = list
        collect()
        userValue = aggrValue
    }
    function writeToObjects() {
        if (!usable())
            return
        // qmllint disable
        const value = convToObject ? convToObject(userValue) : userValue
        // qmllint enable
        if (value === null || value === undefined || comparisonOfEquality(value, differentValue))
            return
        const list = aggregate.objects
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (!object || !object.valid || object[propertyName] === undefined)
                continue
            if (!comparisonOfEquality(object[propertyName], value))
                object[propertyName] = value
        }
    }

    onUserValueChanged: {
        if (aggregate && aggregate.applyUserValueImmediately && aggregate.valid
                && !comparisonOfEquality(userValue, differentValue) && !comparisonOfEquality(userValue, aggrValue))
            writeToObjects()
    }
    // A component made while the aggregate already holds objects (a new
    // custom attribute) follows them at once.
    Component.onCompleted: {
        if (usable())
            // qmllint disable type
            Qt.callLater(prop.follow)
            // qmllint enable type
    }
    Component.onDestruction: {
        if (aggregate && !aggregate.isAboutToUnload)
            disconnectObjects()
    }

    Connections {
        target: prop.aggregate
        function onObjectsFollowed() { prop.follow() }
        function onCollectRequested() { prop.collect() }
        function onApplySignal() {
            if (prop.modified)
                prop.writeToObjects()
        }
        function onResetSignal() { prop.userValue = prop.aggrValue }
    }
}
