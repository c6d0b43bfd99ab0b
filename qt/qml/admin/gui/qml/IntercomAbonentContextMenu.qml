// The context menu of a connection member (or of several selected members
// as one aggregate): it fills itself whenever it gets its member. A host
// that adds entries of its own replaces the handler with one that calls
// `initIcomAbonentMenu()` first and adds its entries when that answers true.
import QtQuick
import admin.gui

BaseMenu {
    id: root

    property var icomAbonentObject: null
    property var icomAbonentObjectChangeHandler: root.initIcomAbonentMenu

    // Appends the member's entries; false without a member.
    function initIcomAbonentMenu(): bool {
        if (!root.icomAbonentObject)
            return false
        root.appendIcomAbonentMenuItems(root.icomAbonentObject)
        return true
    }

    onIcomAbonentObjectChanged: {
        const handler = root.icomAbonentObjectChangeHandler
        if (typeof handler === "function")
            handler()
    }

    // Closed, the menu lets its member go (the handler then adds nothing),
    // so that the next opening builds afresh.
    Connections {
        target: root

        function onClosed() {
            root.icomAbonentObject = null
        }
    }
}
