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
        let reference = undefined
        let found = false
        let differ = false
        for (let i = 0; i < list.length && !differ; ++i) {
            const object = list[i]
            if (!object || !object.valid)
                continue
            const value = object[propertyName]
            if (value === null || value === undefined)
                continue
            if (!found) {
                reference = value
                found = true
            } else if (!comparisonOfEquality(reference, value)) {
                differ = true
            }
        }
        differentValues = differ
        const next = differ || !found ? differentValue : (convFromObject ? convFromObject(reference) : reference)
        if (!comparisonOfEquality(next, aggrValue)) {
            const wasModified = modified
            aggrValue = next
            if (!wasModified)
                userValue = next
        }
        collected()
    }
    function disconnectObjects() {
        const list = connectedObjects
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (!object)
                continue
            if (object[signalName])
                object[signalName].disconnect(prop.scheduleCollect)
            object.validChanged.disconnect(prop.scheduleCollect)
        }
        connectedObjects = []
    }
    // Follows the current objects: their change signals lead to a
    // deferred collection, and the user value starts from the new
    // collected value.
    function follow() {
        if (!usable())
            return
        disconnectObjects()
        const list = aggregate.objects
        const connected = []
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (!object || !object.valid)
                continue
            if (object[signalName])
                object[signalName].connect(prop.scheduleCollect)
            object.validChanged.connect(prop.scheduleCollect)
            connected.push(object)
        }
        connectedObjects = connected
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
        if (usable())
            disconnectObjects()
    }

    Connections {
        target: prop.aggregate
        // qmllint disable type
        function onObjectsChanged() { Qt.callLater(prop.follow) }
        // qmllint enable type
        function onApplySignal() {
            if (prop.modified)
                prop.writeToObjects()
        }
        function onResetSignal() { prop.userValue = prop.aggrValue }
    }
}
