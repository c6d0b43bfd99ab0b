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

}
