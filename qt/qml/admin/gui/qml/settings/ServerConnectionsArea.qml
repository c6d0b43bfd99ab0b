// Stand-in for the connection profiles page until that page lands: the four
// members the Settings tab asks of a page, and nothing else.
import QtQuick

FocusScope {
    property bool modifiedByUser: false
    property bool canApplyChanges: true

    function applyChanges() {}
    function resetChanges() {}
}
