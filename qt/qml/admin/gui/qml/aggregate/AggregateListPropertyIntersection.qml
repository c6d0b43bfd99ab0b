// The values that the list property `propertyName` of every object
// holds (objects without a list do not restrict it), in the order of the
// first list.
import QtQuick
import admin.gui

Item {
    id: lists

    required property string propertyName
    property string signalName: propertyName + "Changed"
    property var intersection: []
    readonly property var aggregate: parent
    property var connectedObjects: []

    function usable(): bool {
        return !!aggregate && aggregate.valid && !aggregate.isAboutToUnload
    }
    function scheduleIntersect() {
        // qmllint disable type
        Qt.callLater(lists.intersect)
        // qmllint enable type
    }
    function intersect() {
        if (!usable())
            return
        const list = aggregate.objects
        const name = propertyName
        let result = null
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (!object || !object.valid)
                continue
            const values = object[name]
            if (!values || !values.length)
                continue
            if (result === null) {
                result = []
                for (let j = 0; j < values.length; ++j)
                    result.push(values[j])
                continue
            }
            const kept = []
            for (let j = 0; j < result.length; ++j) {
                const value = result[j]
                for (let k = 0; k < values.length; ++k) {
                    if (values[k] === value) {
                        kept.push(value)
                        break
                    }
                }
            }
            result = kept
            // Nothing more can be left out.
            if (result.length === 0)
                break
        }
        intersection = result === null ? [] : result
    }
    // Drops the connections to the objects followed before.
    function disconnectObjects() {
        const list = connectedObjects
        const name = signalName
        const slot = lists.scheduleIntersect
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            const signal = object ? object[name] : undefined
            if (signal)
                signal.disconnect(slot)
        }
        connectedObjects = []
    }
    // Follows the aggregate's objects (see AggregateObjectBase's
    // `followedObjects`).
    function follow() {
        if (!aggregate || aggregate.isAboutToUnload)
            return
        disconnectObjects()
        if (!usable())
            return
        const list = aggregate.followedObjects
        const name = signalName
        const slot = lists.scheduleIntersect
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            const signal = object ? object[name] : undefined
            if (signal)
                signal.connect(slot)
        }
        connectedObjects = list
        intersect()
    }

    Component.onCompleted: {
        if (usable())
            // qmllint disable type
            Qt.callLater(lists.follow)
            // qmllint enable type
    }
    Component.onDestruction: {
        if (aggregate && !aggregate.isAboutToUnload)
            disconnectObjects()
    }

    Connections {
        target: lists.aggregate
        function onObjectsFollowed() { lists.follow() }
        function onCollectRequested() { lists.intersect() }
    }
}
