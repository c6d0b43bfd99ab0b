// The Automation tab: a device filter over two pages, the GPIO table and the
// state machines. The filter is the user's automation device filter, which
// the server keeps: a choice here goes to the server through the GPIO proxy,
// and a filter the server reports re-ticks the filter and re-filters the
// table. Nothing of the page is stored in the settings.
//
// No tick, and every device ticked, both mean every device: the proxy's
// empty set, which also lets through devices that come later and which the
// server's empty filter gives back. So a choice that shows what was shown
// before changes nothing and sends nothing, and the server's echo of an
// empty filter sends nothing back. Only a user's choice writes the filter:
// a change of the device list (a reload empties it first) sends nothing.
//
// Reads the root-context name `_gpio_model` (its device list).
import QtQuick
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // The GPIO page's proxy: the rows the GPIO table shows.
    readonly property var gpioModel: gpio_page.gpioModel
    // The state-machine page, made by its loader (tests may give pages of
    // their own). It takes `includedDeviceIds`, tells whether it holds
    // unsaved edits (`modified`) and settles them in
    // `resolveUnsavedChangesAndThen(then_cb)`.
    property Component stateMachinesPage: Component {
        StateMachinesArea { objectName: "stateMachinesArea" }
    }

    // Before another main tab shows: only unsaved state-machine edits ask.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        const page = ctx.stateMachines()
        if (!page || page.modified !== true || typeof page.resolveUnsavedChangesAndThen !== "function") {
            then_cb()
            return
        }
        page.resolveUnsavedChangesAndThen(then_cb)
    }

    QtObject {
        id: ctx

        readonly property int stateMachinesIndex: 1

        // The state-machine page, of no type known here; null while none.
        function stateMachines(): var {
            return state_machines_loader.item
        }

        // The filter's choice as the proxy's set: the ticked devices that
        // are still offered, or none for every device.
        function setNewValues() {
            if (!device_filter.componentCompleted || !root.gpioModel)
                return
            const items = Array.from(device_filter.allItems ?? [])
            const offered = new Set(items.map(item => item.id))
            const ticked = Array.from(device_filter.selectedValues ?? [])
            const chosen = ticked.filter(id => offered.has(id))
            // A device gone from the list leaves the choice. The filter the
            // server holds is not rewritten for it (the GPIO model keeps that
            // filter whole and ticks the device again should it come back).
            if (chosen.length !== ticked.length) {
                device_filter.selectedValues = chosen
                return
            }
            root.gpioModel.includedDeviceIds = chosen.length === offered.size ? [] : chosen
        }

        // The filter the server reported last, ticked.
        function tickServersFilter() {
            device_filter.selectedValues = Array.from(root.gpioModel?.selectedDeviceIds ?? [])
        }

        function shownPage(): Item {
            return stack.currentIndex === ctx.stateMachinesIndex ? state_machines_loader : gpio_page
        }

        // Shows the bar's page; while the area holds the focus the page
        // takes it over, else it gets it with the area.
        function showBarsPage() {
            stack.currentIndex = bar.currentIndex
            ctx.focusShownPage()
        }

        function focusShownPage() {
            const shown = ctx.shownPage()
            const loaded = shown === state_machines_loader ? state_machines_loader.item : null
            if (loaded)
                loaded.focus = true
            if (root.activeFocus)
                shown.forceActiveFocus()
            else
                shown.focus = true
        }

        // The GPIO page is left at once; the state-machine page first
        // settles its unsaved edits, and the stack follows its answer.
        function switchToBarsTab() {
            const page = ctx.stateMachines()
            if (stack.currentIndex === ctx.stateMachinesIndex && page
                    && typeof page.resolveUnsavedChangesAndThen === "function")
                page.resolveUnsavedChangesAndThen(() => ctx.showBarsPage())
            else
                ctx.showBarsPage()
            // The page on show at this moment, which is still the page being
            // left while its question is open.
            ctx.focusShownPage()
        }
    }

    Component.onCompleted: stack.currentIndex = bar.currentIndex

    Connections {
        target: root.gpioModel

        function onSelectedDeviceIdsChanged() {
            ctx.tickServersFilter()
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent

        RowLayout {
            Layout.fillWidth: true

            FilterComboBox {
                id: device_filter
                objectName: "automationDeviceFilter"

                // Until set, a change of the choice is not applied: the
                // proxy has applied the server's filter already.
                property bool componentCompleted: false

                // qmllint disable unqualified
                allItems: _gpio_model.allDevices
                // qmllint enable unqualified
                textRole: "title"
                valueRole: "id"
                displayText: qsTr("Device")
                foundSome: (root.gpioModel?.count ?? 0) > 0
                Layout.preferredWidth: 100

                onSelectedValuesChanged: ctx.setNewValues()
                // Once, when the change that made the list is over (qmllint
                // 6.4 takes `Qt.callLater` for a property).
                // qmllint disable type
                onAllItemsChanged: Qt.callLater(ctx.setNewValues)
                // qmllint enable type

                Component.onCompleted: {
                    ctx.tickServersFilter()
                    device_filter.componentCompleted = true
                }
            }
        }

        HighlightedTabBar {
            id: bar
            objectName: "automationTabBar"
            highlighted: root.focus
            z: 1
            Layout.fillWidth: true
            Layout.bottomMargin: -column.spacing

            onCurrentIndexChanged: ctx.switchToBarsTab()

            HighlightedTabButton {
                text: qsTr("GPIO")
                width: implicitWidth
            }
            HighlightedTabButton {
                text: qsTr("State machines")
                width: implicitWidth
            }
        }

        HighlightedFrame {
            highlighted: root.focus
            Layout.fillWidth: true
            Layout.fillHeight: true

            StackLayout {
                id: stack
                objectName: "automationPageStack"
                anchors.fill: parent

                GpioArea {
                    id: gpio_page
                    objectName: "automationGpioPage"
                }
                Loader {
                    id: state_machines_loader
                    objectName: "automationStateMachinesPage"
                    sourceComponent: root.stateMachinesPage
                }
            }
        }
    }

    // The state-machine page offers the devices the filter lets through.
    Binding {
        target: state_machines_loader.item
        property: "includedDeviceIds"
        value: root.gpioModel ? root.gpioModel.includedDeviceIds : []
        when: state_machines_loader.status === Loader.Ready
    }
}
