// Asks whether unsaved changes are applied. The host applies them in its own
// `onAccepted` and drops them in its own `onRejected`; `openAndThen(f)`
// then runs the continuation `f` (switching the page, changing the
// selection) once, after those handlers, on Ok or Cancel. A close without an
// answer (Escape) drops the continuation: it never runs on a later opening.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonWarningDialog {
    id: root

    property var thenCb: null

    title: qsTranslate("Common", "Unsaved changes")
    message: qsTranslate("Common", "Apply unsaved changes?")
    standardButtons: Dialog.Ok | Dialog.Cancel

    function openAndThen(then_cb) {
        root.thenCb = then_cb
        root.open()
    }

    function fireCallback() {
        if (!root.thenCb)
            return
        const callback = root.thenCb
        root.thenCb = null
        callback()
    }

    Connections {
        target: root
        function onAccepted() {
            root.fireCallback()
        }
        function onRejected() {
            root.fireCallback()
        }
        // An answer has run the continuation before the dialog closes.
        function onClosed() {
            root.thenCb = null
        }
    }
}
