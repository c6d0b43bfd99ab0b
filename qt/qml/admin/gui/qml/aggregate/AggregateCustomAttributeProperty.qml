// One row of the objects' custom attributes (a string list model per
// object, all with the same rows).
import QtQuick
import admin.gui

Item {
    id: attribute

    property string stringListModelPropertyName: "customAttributesModel"
    required property int index
    property var differentValue: null
    property var aggrValue: null
    property string userValue: ""
    readonly property bool modified: !!aggregate && aggregate.valid
                                     && userValue !== (aggrValue === null ? "" : aggrValue)
    property bool differentValues: false
    readonly property var aggregate: parent
    property var connectedObjects: []

    signal collected()

    function usable(): bool {
        return !!aggregate && aggregate.valid && !aggregate.isAboutToUnload
    }
    function modelOf(object: var): var {
        return object && object.valid ? object[stringListModelPropertyName] : null
    }
    function scheduleCollect() {
        // qmllint disable type
        Qt.callLater(attribute.collect)
        // qmllint enable type
    }
    function collect() {
        if (!usable())
            return
        const list = aggregate.objects
        let reference = null
        let differ = false
        for (let i = 0; i < list.length && !differ; ++i) {
            const model = modelOf(list[i])
            if (!model || index >= model.rowCount())
                continue
            const value = model.data(model.index(index, 0))
            if (value === null || value === undefined)
                continue
            if (reference === null)
                reference = String(value)
            else if (reference !== String(value))
                differ = true
        }
        differentValues = differ
        const next = differ || reference === null ? differentValue : reference
        if (next !== aggrValue) {
            const wasModified = modified
            aggrValue = next
            if (!wasModified)
                userValue = next === null ? "" : next
        }
        collected()
    }
    // Drops the connections to the models of the objects followed before.
    function disconnectObjects() {
        const list = connectedObjects
        const name = stringListModelPropertyName
        const slot = attribute.scheduleCollect
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            const model = object ? object[name] : null
            if (model) {
                model.dataChanged.disconnect(slot)
                model.modelReset.disconnect(slot)
            }
        }
        connectedObjects = []
    }
    // Follows the models of the aggregate's objects (see
    // AggregateObjectBase's `followedObjects`).
    function follow() {
        if (!aggregate || aggregate.isAboutToUnload)
            return
        disconnectObjects()
        if (!usable())
            return
        const list = aggregate.followedObjects
        const name = stringListModelPropertyName
        const slot = attribute.scheduleCollect
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            const model = object ? object[name] : null
            if (model) {
                model.dataChanged.connect(slot)
                model.modelReset.connect(slot)
            }
        }
        connectedObjects = list
        collect()
        userValue = aggrValue === null ? "" : aggrValue
    }
    function writeToObjects() {
        if (!usable() || userValue === null || userValue === differentValue)
            return
        const list = aggregate.objects
        for (let i = 0; i < list.length; ++i) {
            const model = modelOf(list[i])
            if (!model || index >= model.rowCount())
                continue
            const row = model.index(index, 0)
            if (String(model.data(row)) !== userValue)
                model.setData(row, userValue)
        }
    }

    onUserValueChanged: {
        if (aggregate && aggregate.applyUserValueImmediately && aggregate.valid
                && userValue !== differentValue && userValue !== (aggrValue === null ? "" : aggrValue))
            writeToObjects()
    }
    Component.onCompleted: {
        if (usable())
            // qmllint disable type
            Qt.callLater(attribute.follow)
            // qmllint enable type
    }
    Component.onDestruction: {
        if (aggregate && !aggregate.isAboutToUnload)
            disconnectObjects()
    }

    Connections {
        target: attribute.aggregate
        function onObjectsFollowed() { attribute.follow() }
        function onCollectRequested() { attribute.collect() }
        function onApplySignal() {
            if (attribute.modified)
                attribute.writeToObjects()
        }
        function onResetSignal() { attribute.userValue = attribute.aggrValue === null ? "" : attribute.aggrValue }
    }
}
