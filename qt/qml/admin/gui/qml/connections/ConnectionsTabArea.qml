// The Connections tab: two side areas next to each other, a tool bar with
// Connect, Disconnect, Jump, Follow and Auto Follow, and the dialog that
// creates intercom groups. From the two sides' selections it decides which
// objects are the sources and which is the destination, asks the data
// manager whether they can be connected and hands the connection to the
// main window. It moves a side's selection to the partner of an object,
// keeps track of the side that had the focus last and feeds each side's
// Properties page with the selection of the other side.
//
// Drags and drops between the sides are the trees' and the main window's
// business; the tab takes no part in them.
//
// Its pieces in this folder: the sides (ConnectionsSideStackArea over
// ConnectionsSideArea), the tab's helper with the connection work
// (ConnectionsTabLogic), the tool bar (ConnectionsTabToolBar) and the group
// dialog (ConnectionsGroupCreateDialog).
//
// Reads of the main window its side settings and shortcut signals.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    // The tab is the main area's current one.
    required property bool isCurrent
    // The two sides' selections can be connected.
    property alias canCreateIcomConnection: ctx.canCreateIcomConnection
    // Raised by the sides on every change of a selection or of its
    // connections; each change checks the connection again.
    property alias connectionsUpdateCounter: ctx.connectionsUpdateCounter
    readonly property bool withCtrlModifier: left_area.withCtrlModifier || right_area.withCtrlModifier
    readonly property bool autoFollowEnabled: top_panel.autoFollowChecked
    // The side whose tables had the focus last.
    property alias lastFocusedArea: ctx.lastFocusedArea
    readonly property var focusedObjectSelection: ctx.focusedObjectSelection
    readonly property var focusedObject: ctx.focusedObject
    // Its own intercom abonent can change with any connection, so the
    // answer is asked again on each.
    readonly property bool focusedObjectHasPartner: ctx.focusedObjectHasPartner

    // Each side resolves its own unsaved property edits, the left first,
    // then the right, each as its own rule says (apply, ask or discard);
    // a side without edits goes on at once. Nothing is discarded unasked,
    // not even when both sides hold edits.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        left_area.resolveUnsavedChangesAndThen(() => right_area.resolveUnsavedChangesAndThen(then_cb))
    }

    // Selects the object in the side that had the focus last, on the page
    // that shows it.
    function selectObject(obj: var) {
        ctx.selectObjectInView(obj, root.lastFocusedArea, true)
    }

    function openContextMenu(menu: var, position: point) {
        menu.x = position.x
        menu.y = position.y
        menu.open()
    }

    onConnectionsUpdateCounterChanged: ctx.checkConnectLater()
    onWithCtrlModifierChanged: ctx.checkConnectLater()
    onActiveFocusChanged: {
        if (root.activeFocus && root.lastFocusedArea)
            root.lastFocusedArea.forceActiveFocus()
    }

    ConnectionsTabLogic {
        id: ctx

        leftArea: left_area
        rightArea: right_area
        dialogParent: root
        isCurrent: root.isCurrent
        splitWidth: split_view.width
        withCtrlModifier: root.withCtrlModifier
        autoFollowEnabled: root.autoFollowEnabled
    }

    // The window's shortcuts reach the tab only while it is shown.
    Connections {
        target: ctx.window
        enabled: root.isCurrent

        function onSwitchingBetweenWorkspaceHalvesShortcut() {
            ctx.otherSide(root.lastFocusedArea).forceActiveFocus()
        }
        function onSwitchingBetweenAbonentsGroupsPropertiesShortcut() {
            root.lastFocusedArea.selectNextTab()
            root.lastFocusedArea.forceFocusOnCurrentTable()
        }
        function onToggleSearchBarShortcut() {
            root.lastFocusedArea.toggleSearchBar()
        }
    }

    ColumnLayout {
        anchors.fill: parent

        ConnectionsTabToolBar {
            id: top_panel
            objectName: "connectionsToolBar"
            logic: ctx
            Layout.fillWidth: true
        }

        SplitView {
            id: split_view
            objectName: "connectionsSplitView"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A drag of the handle sets the sides' widths; once it ends they
            // become the ratios the preferred widths follow again.
            onResizingChanged: {
                if (split_view.resizing || split_view.width <= 0)
                    return
                connections_settings.leftAreaRatio = left_area.width / split_view.width
                connections_settings.rightAreaRatio = right_area.width / split_view.width
                left_area.SplitView.preferredWidth = Qt.binding(() => split_view.width * left_area.ratio)
                right_area.SplitView.preferredWidth = Qt.binding(() => split_view.width * right_area.ratio)
            }

            ConnectionsSideStackArea {
                id: left_area
                objectName: "connectionsLeftArea"
                oppositeArea: right_area
                tab: ctx
                rightMargin: 10
                focus: true
                ratio: connections_settings.leftAreaRatio
                settings: ctx.window.connectionsLeftAreaSettings
            }
            ConnectionsSideStackArea {
                id: right_area
                objectName: "connectionsRightArea"
                oppositeArea: left_area
                tab: ctx
                leftMargin: 10
                ratio: connections_settings.rightAreaRatio
                settings: ctx.window.connectionsRightAreaSettings
            }
        }
    }

    CommonSettings {
        id: connections_settings
        category: "Connections"
        property real leftAreaRatio: 2 / 3
        property real rightAreaRatio: 1 / 3
    }
}
