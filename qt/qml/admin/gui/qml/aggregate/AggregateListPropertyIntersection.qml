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
        let result = null
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (!object || !object.valid)
                continue
            const values = object[propertyName]
            if (!values || !values.length)
                continue
            const own = []
            for (let j = 0; j < values.length; ++j)
                own.push(values[j])
            result = result === null ? own : result.filter(value => own.indexOf(value) >= 0)
        }
        intersection = result === null ? [] : result
    }
    function disconnectObjects() {
        const list = connectedObjects
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (!object)
                continue
            if (object[signalName])
                object[signalName].disconnect(lists.scheduleIntersect)
            object.validChanged.disconnect(lists.scheduleIntersect)
        }
        connectedObjects = []
    }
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
                object[signalName].connect(lists.scheduleIntersect)
            object.validChanged.connect(lists.scheduleIntersect)
            connected.push(object)
        }
        connectedObjects = connected
        intersect()
    }

    Component.onCompleted: {
        if (usable())
            // qmllint disable type
            Qt.callLater(lists.follow)
            // qmllint enable type
    }
    Component.onDestruction: {
        if (usable())
            disconnectObjects()
    }

    Connections {
        target: lists.aggregate
        // qmllint disable type
        function onObjectsChanged() { Qt.callLater(lists.follow) }
        // qmllint enable type
    }
}
