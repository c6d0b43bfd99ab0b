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
    //
    // The objects' values are collected first, at once: the change signals
    // of what an application wrote are collected only on the next turn, and
    // an application that follows in the same turn (the pane's own and its
    // host's before the selection moves) would otherwise take those values
    // for new edits, drop them from the objects and send them again. With
    // nothing edited here, nothing is touched.
    function apply() {
        if (!valid || isAboutToUnload)
            return
        collectRequested()
        if (!priv.anyComponentModified())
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

    // Whether the objects may be touched.
    function usable(): bool {
        return valid && !isAboutToUnload
    }

    // The objects the components follow: the valid ones of `objects` when
    // the aggregate last followed them. Each component connects its own
    // property's change signal over this list (and keeps the list it
    // connected to drop those connections later); the validity of each
    // object is followed here once for all of them.
    readonly property alias followedObjects: priv.followed
    // The components follow `followedObjects` anew.
    signal objectsFollowed()
    // The validity of an object changed: the components collect anew.
    signal collectRequested()

    function objectValidityChanged() {
        // qmllint disable type
        Qt.callLater(priv.requestCollect)
        // qmllint enable type
    }

    // The aggregate keeps its objects as children, so that the script engine
    // does not collect them while they are shown; an object that leaves is
    // given back unless another holder has taken it meanwhile, so that old
    // selections do not pile up in memory.
    QtObject {
        id: priv

        property var owned: []
        // The list last taken: bindings that give an equal list again (a
        // selection recomputed for another reason) change nothing.
        property var taken: []
        property var followed: []

        function sameList(a: var, b: var): bool {
            if (a.length !== b.length)
                return false
            for (let i = 0; i < a.length; ++i)
                if (a[i] !== b[i])
                    return false
            return true
        }
        function takeObjects() {
            if (base.isAboutToUnload)
                return
            const next = base.objects ? base.objects : []
            if (sameList(next, taken))
                return
            taken = next
            // Every object held is given back first and the listed ones
            // taken again: no membership test per object (a script set
            // searches its elements one by one, which over thousands of
            // objects costs far more than giving back and taking).
            giveBack()
            const held = []
            for (let i = 0; i < next.length; ++i) {
                const object = next[i]
                if (base.offers(object, "setParentObject")) {
                    object.setParentObject(base)
                    held.push(object)
                }
            }
            owned = held
            // qmllint disable type
            Qt.callLater(priv.follow)
            // qmllint enable type
        }
        // Hands every object still held here back to the script engine:
        // held objects are this aggregate's children, which would otherwise
        // die with it while other views still show them.
        function giveBack() {
            const previous = owned
            owned = []
            for (let i = 0; i < previous.length; ++i) {
                const object = previous[i]
                if (object && object.parentObject() === base)
                    object.setParentObject(null)
            }
        }
        function unfollow() {
            const list = followed
            const slot = base.objectValidityChanged
            for (let i = 0; i < list.length; ++i) {
                const object = list[i]
                if (object)
                    object.validChanged.disconnect(slot)
            }
            followed = []
        }
        function follow() {
            if (base.isAboutToUnload)
                return
            unfollow()
            const list = base.objects ? base.objects : []
            const slot = base.objectValidityChanged
            const next = []
            for (let i = 0; i < list.length; ++i) {
                const object = list[i]
                if (!object || !object.valid)
                    continue
                object.validChanged.connect(slot)
                next.push(object)
            }
            followed = next
            base.objectsFollowed()
        }
        // Whether a property component (a child with a `modified` flag)
        // holds an edit.
        function anyComponentModified(): bool {
            const list = base.children
            for (let i = 0; i < list.length; ++i)
                if (priv.holdsEdit(list[i]))
                    return true
            return false
        }
        function holdsEdit(component: var): bool {
            return !!component && component.modified === true
        }
        function requestCollect() {
            if (base.usable())
                base.collectRequested()
        }
    }

    onObjectsChanged: priv.takeObjects()
    Component.onCompleted: priv.takeObjects()
    // The objects outlive the aggregate: they no longer reach it.
    Component.onDestruction: {
        priv.unfollow()
        priv.giveBack()
    }

    Connections {
        target: _qml_bridge
        function onDataLoadedChanged() {
            if (!_qml_bridge.dataLoaded)
                base.isAboutToUnload = true
        }
    }
}
