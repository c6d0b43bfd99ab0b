// (being written) The editing group of a matrix layout view's toolbar.
import QtQuick
import QtQuick.Layouts

RowLayout {
    required property var area

    function resolveUnsavedChangesAndThen(then_cb: var) {
        then_cb()
    }
    // The edit toggle's click.
    function toggleEditLock() {
    }
}
