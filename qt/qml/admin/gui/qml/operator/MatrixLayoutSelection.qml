// (being written) The operator's selection rules of a matrix layout view.
import QtQuick

QtObject {
    required property var area

    readonly property bool canConnect: false
    readonly property bool canBeginCreateGroup: false

    function checkConnect(check_only: bool): bool {
        return false
    }
    function doConnect() {
    }
    function resetGroupCreateMode() {
    }
    function clearSelection() {
    }
    function clearAndSelectAllButtonsFromConnection(conn_id: string) {
    }
    function updateTimer() {
    }
    function updateAbonentObjectForProperties(abo_e_ptr: var) {
    }
    function updateIcomAbonentObjectForProperties(iabo_e_ptr: var) {
    }
    function updatePropertiesObjects() {
    }
    function checkUnsavedProperties() {
    }
    function buttonLeftClicked(cell_index: var) {
    }
}
