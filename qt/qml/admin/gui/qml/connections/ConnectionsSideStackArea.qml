// A side of the Connections tab as the tab places it in its split view.
// Each side watches its own selection: a change of it or of its
// connections checks the connection again, and while Auto Follow is on a
// new single object is followed on the other side. The tab's part in it
// comes through `tab`, the tab's helper.
import QtQuick
import QtQuick.Controls
import admin.gui

ConnectionsSideArea {
    id: side

    required property ConnectionsSideArea oppositeArea
    required property ConnectionsTabLogic tab
    property real ratio: 0.5

    isCurrent: side.tab.isCurrent
    withinFocus: side.tab.isCurrent && side.tab.lastFocusedArea === side
    canCreateIcomConnection: side.tab.canCreateIcomConnection
    oppositeSelectedObjects: side.oppositeArea.objectSelection ? side.oppositeArea.objectSelection.selectedObjects
                                                               : []
    oppositeAreaType: side.oppositeArea.currentAreaType
    toolbarMinHeight: side.tab.toolbarMinHeight
    SplitView.preferredWidth: side.tab.splitWidth * side.ratio

    onActiveFocusChanged: {
        if (side.activeFocus)
            side.tab.lastFocusedArea = side
    }
    onObjectSelectionChanged: side.tab.selectionChanged()
    onObjectSelectionForCheckConnectChanged: side.tab.selectionChanged()
    onPropertiesRequested: side.oppositeArea.selectPropertiesTab()
    onDisconnectRequested: objects => side.tab.window.disconnectObjects(objects)
    onFollowRequested: obj => side.tab.followIcomAbonentObject(obj)
    onConnectRequested: {
        const handler = side.oppositeArea.oppositeConnectRequestHandler
        if (handler)
            handler()
        else
            side.tab.connectSelections()
    }
    onCreateGroupRequested: is_selector => side.tab.createGroup(is_selector)

    Connections {
        target: side.objectSelection
        function onSelectedObjectsChanged() { side.tab.selectionChanged() }
        function onConnectionsChanged() { side.tab.selectionChanged() }
        function onSingleObjectChanged() { side.tab.autoFollow(side) }
    }
}
