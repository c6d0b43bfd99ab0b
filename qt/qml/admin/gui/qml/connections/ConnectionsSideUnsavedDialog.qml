// The question a Connections side asks before its Properties page's unsaved
// edits are left: Ok applies them, Cancel and Escape drop them; either way
// the callers waiting go on. The side makes it when first wanted: most
// sessions never see it.
import QtQuick
import admin.gui

CommonApplyUnsavedDialog {
    id: root

    // The loader of the Properties page whose edits are asked about.
    required property ConnectionsSideLoader propertiesLoader
    // The Properties page once made (untyped: pages differ).
    readonly property var propertiesPage: root.propertiesLoader.item
    property bool answered: false
    // The callers waiting for the answer.
    property var pendingContinuations: []

    // Queues `then_cb` for the answer, asking unless the question is open.
    function askAndThen(then_cb: var) {
        root.pendingContinuations.push(then_cb)
        if (!root.visible) {
            root.answered = false
            root.openAndThen(root.runContinuations)
        }
    }
    function runContinuations() {
        const waiting = root.pendingContinuations
        root.pendingContinuations = []
        for (const then_cb of waiting)
            then_cb()
    }
    function resetChanges() {
        if (root.propertiesPage)
            root.propertiesPage.resetChanges()
    }

    objectName: "connSideUnsavedDialog"

    onAccepted: {
        root.answered = true
        root.propertiesPage?.applyChanges()
    }
    onRejected: {
        root.answered = true
        root.resetChanges()
    }
    onClosed: {
        if (root.answered)
            return
        root.resetChanges()
        root.runContinuations()
    }
}
