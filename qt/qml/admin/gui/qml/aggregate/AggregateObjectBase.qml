// The base of the objects that let one panel edit several selected objects
// at once. Each edited property has a small component that collects the
// property over all objects (the common value, or the mark of different
// values), holds the user's value and writes it into every object when the
// aggregate applies. The components sit as children of the aggregate and
// reach it through their parent.
//
// Reads the root-context name `_qml_bridge`: when the loaded data goes, the
// aggregate stops touching objects that are being cleared.
import QtQuick
import admin.gui

Item {
    id: base

    // The aggregated objects (editable objects of one kind); may be null.
    required property var objects
    readonly property bool valid: !!objects && objects.length > 0
    readonly property string differentPlaceholderText: qsTr("<different values...>")
    // When true, each change of a user value goes into the objects at once.
    property bool applyUserValueImmediately: false
    // Set for good when the loaded data is about to be dropped.
    property bool isAboutToUnload: false

    signal resetSignal()
    signal applySignal()

    // Writes every modified user value into every object and makes each
    // changed object send its own change: edits made in the objects by other
    // means are dropped first, so that only what was edited here is sent.
    function apply() {
        if (!valid || isAboutToUnload)
            return
        const list = objects
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (object && object.valid && object.modified)
                object.resetChanges()
        }
        applySignal()
        for (let i = 0; i < list.length; ++i) {
            const object = list[i]
            if (object && object.valid && object.modified)
                object.applyChanges(true)
        }
    }
    function reset() {
        resetSignal()
    }

    // Whether the object offers `name` as a function.
    function offers(object: var, name: string): bool {
        return !!object && typeof object[name] === "function"
    }

    // The aggregate keeps its objects as children, so that the script engine
    // does not collect them while they are shown; an object that leaves is
    // given back unless another holder has taken it meanwhile, so that old
    // selections do not pile up in memory.
    QtObject {
        id: priv

        property var owned: []

        function takeObjects() {
            if (base.isAboutToUnload)
                return
            const next = base.objects ? base.objects : []
            const kept = new Set()
            for (let i = 0; i < next.length; ++i)
                kept.add(next[i])
            const previous = owned
            for (let i = 0; i < previous.length; ++i) {
                const object = previous[i]
                if (object && !kept.has(object) && base.offers(object, "parentObject")
                        && object.parentObject() === base)
                    object.setParentObject(null)
            }
            const taken = []
            for (let i = 0; i < next.length; ++i) {
                const object = next[i]
                if (base.offers(object, "setParentObject")) {
                    object.setParentObject(base)
                    taken.push(object)
                }
            }
            owned = taken
        }
    }

    onObjectsChanged: priv.takeObjects()
    Component.onCompleted: priv.takeObjects()

    Connections {
        target: _qml_bridge
        function onDataLoadedChanged() {
            if (!_qml_bridge.dataLoaded)
                base.isAboutToUnload = true
        }
    }

    // One edited property of the objects.
    component VarProperty: Item {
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
        readonly property Item aggregate: parent
        property var connectedObjects: []

        // Each collection of the value from the objects.
        signal collected()

        function usable(): bool {
            return !!aggregate && aggregate.valid && !aggregate.isAboutToUnload
        }
        function scheduleCollect() {
            Qt.callLater(prop.collect)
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
            const value = convToObject ? convToObject(userValue) : userValue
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
                Qt.callLater(prop.follow)
        }
        Component.onDestruction: {
            if (usable())
                disconnectObjects()
        }

        Connections {
            target: prop.aggregate
            function onObjectsChanged() { Qt.callLater(prop.follow) }
            function onApplySignal() {
                if (prop.modified)
                    prop.writeToObjects()
            }
            function onResetSignal() { prop.userValue = prop.aggrValue }
        }
    }

    // A bool property shown in a three-state check box.
    component CheckStateProperty: VarProperty {
        differentValue: Qt.PartiallyChecked
        convFromObject: function(value) { return value === true ? Qt.Checked : Qt.Unchecked }
        convToObject: function(value) {
            if (value === Qt.Checked)
                return true
            if (value === Qt.Unchecked)
                return false
            return null
        }
    }

    // A property shown in a text field: numbers become their text, and the
    // object's property converts the text back to its type when written.
    component StringProperty: VarProperty {
        differentValue: ""
        convFromObject: function(value) { return String(value) }
    }

    // A floating-point property: values closer than 1e-7 are equal, and a
    // typed text equals the number it reads as.
    component DoubleProperty: VarProperty {
        differentValue: ""
        comparisonOfEquality: function(a, b) {
            if (a === undefined || b === undefined)
                return a === b
            if (a === "" || b === "")
                return a === b
            if (a === null || b === null)
                return a === b
            const x = Number(a)
            const y = Number(b)
            if (isNaN(x) || isNaN(y))
                return String(a) === String(b)
            return Math.abs(x - y) < 0.0000001
        }
    }

    // One row of the objects' custom attributes (a string list model per
    // object, all with the same rows).
    component CustomAttributeProperty: Item {
        id: attribute

        property string stringListModelPropertyName: "customAttributesModel"
        required property int index
        property var differentValue: null
        property var aggrValue: null
        property string userValue: ""
        readonly property bool modified: !!aggregate && aggregate.valid
                                         && userValue !== (aggrValue === null ? "" : aggrValue)
        property bool differentValues: false
        readonly property Item aggregate: parent
        property var connectedObjects: []

        signal collected()

        function usable(): bool {
            return !!aggregate && aggregate.valid && !aggregate.isAboutToUnload
        }
        function modelOf(object: var): var {
            return object && object.valid ? object[stringListModelPropertyName] : null
        }
        function scheduleCollect() {
            Qt.callLater(attribute.collect)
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
        function disconnectObjects() {
            const list = connectedObjects
            for (let i = 0; i < list.length; ++i) {
                const object = list[i]
                if (!object)
                    continue
                const model = object[stringListModelPropertyName]
                if (model) {
                    model.dataChanged.disconnect(attribute.scheduleCollect)
                    model.modelReset.disconnect(attribute.scheduleCollect)
                }
                object.validChanged.disconnect(attribute.scheduleCollect)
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
                const model = object[stringListModelPropertyName]
                if (model) {
                    model.dataChanged.connect(attribute.scheduleCollect)
                    model.modelReset.connect(attribute.scheduleCollect)
                }
                object.validChanged.connect(attribute.scheduleCollect)
                connected.push(object)
            }
            connectedObjects = connected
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
                Qt.callLater(attribute.follow)
        }
        Component.onDestruction: {
            if (usable())
                disconnectObjects()
        }

        Connections {
            target: attribute.aggregate
            function onObjectsChanged() { Qt.callLater(attribute.follow) }
            function onApplySignal() {
                if (attribute.modified)
                    attribute.writeToObjects()
            }
            function onResetSignal() { attribute.userValue = attribute.aggrValue === null ? "" : attribute.aggrValue }
        }
    }

    // The values that the list property `propertyName` of every object
    // holds (objects without a list do not restrict it), in the order of the
    // first list.
    component ListPropertyIntersection: Item {
        id: lists

        required property string propertyName
        property string signalName: propertyName + "Changed"
        property var intersection: []
        readonly property Item aggregate: parent
        property var connectedObjects: []

        function usable(): bool {
            return !!aggregate && aggregate.valid && !aggregate.isAboutToUnload
        }
        function scheduleIntersect() {
            Qt.callLater(lists.intersect)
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
                Qt.callLater(lists.follow)
        }
        Component.onDestruction: {
            if (usable())
                disconnectObjects()
        }

        Connections {
            target: lists.aggregate
            function onObjectsChanged() { Qt.callLater(lists.follow) }
        }
    }
}
