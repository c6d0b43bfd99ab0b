// The operator's work area: the matrix layouts and the matrix groups on two
// tabs. It is the Operator tab of the main area and, for an operator without
// controller mode, the whole work place (`onlyOperatorMode`). It also runs
// the operator's forced full screen: with the general setting on, becoming
// current shows the layouts page with the window full screen and the tab
// bar hidden (the main area then hides its own tab row too), until the
// window leaves full screen or the area stops being current.
//
// Reads `appWindow.generalSettings.operatorForcedFullScreenMode`, reads and
// writes `appWindow.visibility` and follows its changes.
import QtQuick
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // The area is the page its container shows.
    required property bool isCurrent
    // The operator's whole work place: no editing, and the bar starts hidden.
    property bool onlyOperatorMode: false
    property bool forcedOperatorFullscreen: root.onlyOperatorMode

    // The two pages, each created by its loader (tests give pages of their
    // own). The file has no bound components: a bound default page would
    // refuse to be made by the loader, whose context is not the component's.
    property Component layoutsPage: Component {
        MatrixLayoutsTabArea {
            // qmllint disable unqualified
            isCurrent: root.isCurrent && stack.currentIndex === ctx.layoutsIndex
            onlyOperatorMode: root.onlyOperatorMode
            forcedOperatorFullscreen: root.forcedOperatorFullscreen
            // qmllint enable unqualified
        }
    }
    property Component groupsPage: Component {
        MatrixGroupsTabArea {}
    }

    // Hands the callback to the page on show, which applies or discards its
    // unsaved edits first; a slot without such a page lets it run at once.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        ctx.resolveByPage(ctx.shownLoader().item, then_cb)
    }

    // Only a change counts: an area created current (or made current while
    // it is created) does not enter the forced full screen by itself.
    onIsCurrentChanged: {
        if (!ctx.completed)
            return
        if (!root.isCurrent) {
            root.forcedOperatorFullscreen = false
            return
        }
        if (!ctx.window.generalSettings.operatorForcedFullScreenMode)
            return
        root.forcedOperatorFullscreen = true
        bar.setCurrentIndex(ctx.layoutsIndex)
        ctx.window.visibility = Window.FullScreen
    }

    Component.onCompleted: {
        stack.currentIndex = bar.currentIndex
        ctx.completed = true
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified

        readonly property int layoutsIndex: 0
        readonly property int groupsIndex: 1
        property bool completed: false

        function shownLoader(): Loader {
            return stack.currentIndex === ctx.groupsIndex ? groups_loader : layouts_loader
        }

        function resolveByPage(page: var, then_cb: var) {
            if (page && typeof page.resolveUnsavedChangesAndThen === "function")
                page.resolveUnsavedChangesAndThen(then_cb)
            else
                then_cb()
        }

        // The page changes once the page being left has answered.
        function switchToBarsTab() {
            root.resolveUnsavedChangesAndThen(() => {
                stack.currentIndex = bar.currentIndex
                const shown = ctx.shownLoader()
                if (shown.item)
                    shown.item.focus = true
                // A click on a tab leaves the focus with the tab, which the
                // page's focus within the area does not take over: while the
                // area holds the focus the page takes it over, else it gets
                // it with the area.
                if (root.activeFocus)
                    shown.forceActiveFocus()
                else
                    shown.focus = true
            })
        }
    }

    // Full screen entered or left by other means (the layouts page's own
    // button, the window's key) shows or hides the bar while current.
    Connections {
        target: ctx.window

        function onVisibilityChanged() {
            if (root.isCurrent)
                root.forcedOperatorFullscreen = ctx.window.visibility === Window.FullScreen
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent

        HighlightedTabBar {
            id: bar
            objectName: "operatorTabBar"
            visible: !root.forcedOperatorFullscreen
            highlighted: root.focus
            z: 1
            Layout.fillWidth: true
            Layout.bottomMargin: -column.spacing

            onCurrentIndexChanged: ctx.switchToBarsTab()

            HighlightedTabButton {
                text: qsTr("Layouts")
                width: implicitWidth
            }
            HighlightedTabButton {
                text: qsTr("Groups")
                width: implicitWidth
            }
        }

        HighlightedFrame {
            highlighted: root.focus
            Layout.fillWidth: true
            Layout.fillHeight: true

            StackLayout {
                id: stack
                objectName: "operatorPageStack"
                anchors.fill: parent

                Loader {
                    id: layouts_loader
                    objectName: "operatorLayoutsPage"
                    sourceComponent: root.layoutsPage
                }
                Loader {
                    id: groups_loader
                    objectName: "operatorGroupsPage"
                    sourceComponent: root.groupsPage
                }
            }
        }
    }
}
