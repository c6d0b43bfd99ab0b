// The Devices tab: a split view with the Devices and Services tables on the
// left (a lazy tab bar over their panes) and the side pages of the selected
// device on the right (DevicesTabSidePages). It hands the shown table's
// selection to the side pages only after their unsaved edits are applied or
// discarded, keeps the split ratios and the tables' layouts in the
// application settings (DevicesTabLeftSettings) and offers the Services
// tab only while the general setting shows it and the server has service
// devices.
//
// Reads the root-context names `_qml_bridge`, `_icom_data_manager` and
// `_device_diagnostic_manager`, and of the main window its general
// settings and role-name conversions.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import admin.gui

Item {
    id: root

    // The tab is the main area's current one.
    required property bool isCurrent
    // The device just asked to be created: its table selects it once it
    // comes.
    property alias switchToCreatedId: tab_actions.switchToCreatedId
    // The side pages hold edits not yet applied.
    readonly property bool modified: side_pages.modified
    readonly property var deviceTable: ctx.devicesPane ? ctx.devicesPane.deviceTable : undefined
    readonly property var model: ctx.devicesPane ? ctx.devicesPane.deviceModel : undefined
    readonly property var servicesTable: ctx.servicesPane ? ctx.servicesPane.deviceTable : undefined
    readonly property var servicesModel: ctx.servicesPane ? ctx.servicesPane.deviceModel : undefined
    readonly property int rowHeight: 26
    // The selection of the table shown on the left, or null; set a turn
    // after the shown table changes.
    property var objectSelection: null
    readonly property var oppositeSelectedObjects: root.objectSelection ? root.objectSelection.selectedObjects : null
    readonly property var defaultDeviceColumnRoles: [Enums.Role.DeviceId, Enums.Role.TreeTitleOrId,
        Enums.Role.TreeType, Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
        Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2,
        Enums.Role.DeviceConnectionState, Enums.Role.DeviceDiagTestState, Enums.Role.RtpState]

    // Runs `then_cb` once the side pages' edits are resolved: at once
    // without edits; with "autoApplyChanges" they are applied first, else
    // the administrator is asked (OK applies, Cancel discards).
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!root.modified) {
            then_cb()
            return
        }
        if (ctx.settings.autoApplyChanges) {
            root.applyChanges()
            then_cb()
            return
        }
        apply_unsaved_dialog.openAndThen(then_cb)
    }
    function applyChanges() { side_pages.applyChanges() }
    function resetChanges() { side_pages.resetChanges() }

    // Shows the device in the devices table and its I/O layout; what is no
    // entry's object selects nothing.
    function navigateToIoLayout(obj: var) {
        const entry = obj?.entryPtr
        if (entry !== undefined && entry !== null)
            ctx.selectInDevices(model => model.getPersistentModelIndex(entry))
    }
    function navigateToRequestedTrunk(id: string) {
        ctx.selectInDevices(model => model.getDevicePersistentModelIndex(id))
    }
    function forceLayout() {
        if (root.deviceTable)
            root.deviceTable.forceLayout()
    }

    onActiveFocusChanged: {
        if (root.activeFocus && root.deviceTable)
            root.deviceTable.forceActiveFocus()
    }
    // The table selecting again the very objects the side pages show (its
    // rows were loaded anew) changes nothing there, and asks nothing.
    onOppositeSelectedObjectsChanged: {
        if (!ctx.sameObjects(root.oppositeSelectedObjects, side_pages.selectedObjects))
            root.resolveUnsavedChangesAndThen(() => ctx.later(ctx.handOver))
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var bridge: _qml_bridge
        readonly property var dataManager: _icom_data_manager
        readonly property var diagnosticManager: _device_diagnostic_manager
        readonly property var window: appWindow
        // qmllint enable unqualified
        readonly property var settings: ctx.window.generalSettings

        readonly property DevicesTablePane devicesPane: devices_loader.item as DevicesTablePane
        readonly property DevicesTablePane servicesPane: services_loader.item as DevicesTablePane
        readonly property var shownSelection: {
            if (dev_stack.currentItem === devices_loader)
                return ctx.devicesPane ? ctx.devicesPane.deviceTable.objectSelection : null
            if (dev_stack.currentItem === services_loader)
                return ctx.servicesPane ? ctx.servicesPane.deviceTable.objectSelection : null
            return null
        }
        // The Services tab is offered: its setting is on and the server has
        // service devices (checkVisible).
        property bool servicesShown: false
        property bool panelCompleted: false

        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        function sameObjects(a: var, b: var): bool {
            const left = Array.from(a ?? [])
            const right = Array.from(b ?? [])
            return left.length === right.length && left.every(object => right.includes(object))
        }
        // The side pages follow the table's selection of now.
        function handOver() {
            side_pages.handOver(Array.from(root.oppositeSelectedObjects ?? []))
        }
        // Not a binding: a hidden Services tab also moves the bar to the
        // Devices tab, which a binding could not do.
        function checkVisible() {
            ctx.servicesShown = ctx.settings.showDevicesServicesTab && ctx.dataManager.availabilityServiceDevices
            if (!ctx.servicesShown && bar.currentIndex !== 0)
                bar.checkSetCurrentIndex(0)
        }
        // The devices table shown, `indexOf(model)`'s row selected and the
        // I/O layout page chosen.
        function selectInDevices(indexOf: var) {
            bar.checkSetCurrentIndex(0)
            const pane = ctx.devicesPane
            if (pane)
                pane.deviceTable.tableView.clearSelectionAndSetCurrentSelectedIndex(indexOf(pane.deviceModel))
            side_pages.showIoLayout()
        }
        function restorePane(loader: CommonLazyLoader) {
            const pane = loader.item as DevicesTablePane
            if (!pane || !left_panel_settings.values.initialized)
                return
            left_panel_settings.restore(pane, loader === services_loader)
            if (loader === services_loader)
                ctx.checkVisible()
        }
        function restoreAtStart() {
            left_panel_settings.initialize()
            ctx.restorePane(devices_loader)
            ctx.restorePane(services_loader)
            ctx.panelCompleted = true
            ctx.checkVisible()
            const stored = left_panel_settings.values.currentTabIndex
            bar.showTab(stored === 1 && ctx.servicesShown && bar.offers(1) ? 1 : 0)
        }
        function saveAtEnd() {
            if (ctx.devicesPane)
                left_panel_settings.save(ctx.devicesPane, false)
            if (ctx.servicesPane)
                left_panel_settings.save(ctx.servicesPane, true)
            left_panel_settings.values.currentTabIndex = bar.currentIndex
        }
    }

    Binding {
        target: root
        property: "objectSelection"
        value: ctx.shownSelection
        delayed: true
    }

    Connections {
        target: ctx.settings
        function onShowDevicesServicesTabChanged() { ctx.checkVisible() }
    }
    Connections {
        target: ctx.dataManager
        function onAvailabilityServiceDevicesChanged() { ctx.later(ctx.checkVisible) }
    }

    DeviceActions {
        id: tab_actions
        dataManager: ctx.dataManager
        objectSelection: root.objectSelection
    }

    SplitView {
        id: split_view
        objectName: "devicesSplitView"
        anchors.fill: parent

        // A drag of the handle sets the panels' widths; once it ends they
        // become the stored ratios the preferred widths follow again.
        onResizingChanged: {
            if (split_view.resizing || split_view.width <= 0)
                return
            devices_settings.leftPanelRatio = left_panel.width / split_view.width
            devices_settings.rightPanelRatio = right_panel.width / split_view.width
            left_panel.SplitView.preferredWidth = Qt.binding(() => split_view.width * left_panel.ratio)
            right_panel.SplitView.preferredWidth = Qt.binding(() => split_view.width * right_panel.ratio)
        }

        FocusScope {
            id: left_panel
            objectName: "devicesLeftPanel"

            property real ratio: devices_settings.leftPanelRatio

            focus: true
            SplitView.preferredWidth: split_view.width * left_panel.ratio
            SplitView.minimumWidth: 474
            SplitView.fillHeight: true

            Component.onCompleted: ctx.restoreAtStart()
            Component.onDestruction: ctx.saveAtEnd()

            ColumnLayout {
                id: left_column
                anchors.fill: parent
                spacing: 0

                CommonLazyTabBar {
                    id: bar
                    objectName: "devicesTabBar"
                    stack: dev_stack
                    highlighted: true
                    z: 1
                    Layout.fillWidth: true

                    CommonLazyTabButton {
                        objectName: "devicesTabButton"
                        text: qsTr("Devices")
                        loader: devices_loader
                    }
                    CommonLazyTabButton {
                        id: services_button
                        objectName: "servicesTabButton"
                        text: qsTr("Services")
                        loader: services_loader
                        visible: services_loader.isAvailable && ctx.servicesShown
                        width: services_button.visible ? services_button.implicitWidth : 0
                    }
                }
                HighlightedFrame {
                    highlighted: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.rightMargin: Style.defaultMargin

                    CommonLazyStack {
                        id: dev_stack
                        objectName: "devicesStack"
                        anchors.fill: parent
                        currentItem: empty_page
                        unsavedChangesResolver: then_cb => root.resolveUnsavedChangesAndThen(then_cb)

                        Item { id: empty_page }

                        CommonLazyLoader {
                            id: devices_loader
                            objectName: "devicesLoader"
                            // qmllint disable unqualified
                            lazyComponent: Component {
                                DevicesTablePane {
                                    objectName: "devicesPane"
                                    type: DevicesTablePane.PaneType.Devices
                                    actions: tab_actions
                                    dialogs: tab_dialogs
                                    settings: left_panel_settings.values
                                    labelParent: root
                                    isCurrent: devices_loader.isCurrent
                                    rowHeight: root.rowHeight
                                }
                            }
                            // qmllint enable unqualified
                            isAvailable: true
                            isCurrent: root.isCurrent && dev_stack.currentItem === devices_loader
                            onLoaded: {
                                if (ctx.panelCompleted)
                                    ctx.restorePane(devices_loader)
                            }
                        }
                        CommonLazyLoader {
                            id: services_loader
                            objectName: "servicesLoader"
                            // qmllint disable unqualified
                            lazyComponent: Component {
                                DevicesTablePane {
                                    objectName: "servicesPane"
                                    type: DevicesTablePane.PaneType.Services
                                    actions: tab_actions
                                    dialogs: tab_dialogs
                                    settings: left_panel_settings.values
                                    labelParent: root
                                    isCurrent: services_loader.isCurrent
                                    rowHeight: root.rowHeight
                                    onModelRowsChanged: ctx.checkVisible()
                                }
                            }
                            // qmllint enable unqualified
                            isAvailable: ctx.settings.showDevicesServicesTab
                            isCurrent: root.isCurrent && dev_stack.currentItem === services_loader
                            onLoaded: {
                                if (ctx.panelCompleted)
                                    ctx.restorePane(services_loader)
                            }
                        }
                    }
                }
            }
        }

        FocusScope {
            id: right_panel
            objectName: "devicesRightPanel"

            property real ratio: devices_settings.rightPanelRatio

            SplitView.preferredWidth: split_view.width * right_panel.ratio
            SplitView.fillHeight: true

            DevicesTabSidePages {
                id: side_pages
                objectName: "devicesSidePages"
                anchors.fill: parent
                selection: root.objectSelection
                dialogs: tab_dialogs
                isCurrent: root.isCurrent
                autoApply: ctx.settings.autoApplyChanges
                highlighted: right_panel.activeFocus
                diagnosticMode: ctx.bridge.devicesDiagnosticMode
                inDiagnosticMode: ctx.diagnosticManager.inDiagnosticMode
            }
        }
    }

    DevicesTabDialogs {
        id: tab_dialogs
        objectName: "devicesTabDialogs"
        anchors.fill: parent
        actions: tab_actions
        createForm: Component { DeviceCreateArea {} }
        replaceForm: Component { DeviceReplaceArea {} }
    }

    CommonApplyUnsavedDialog {
        id: apply_unsaved_dialog
        objectName: "devicesApplyUnsavedDialog"
        onAccepted: root.applyChanges()
        onRejected: root.resetChanges()
    }

    Settings {
        id: devices_settings
        category: "Devices"
        property real leftPanelRatio: 2 / 5
        property real rightPanelRatio: 3 / 5
    }

    DevicesTabLeftSettings {
        id: left_panel_settings
        window: ctx.window
        bridge: ctx.bridge
        availableColumns: ctx.dataManager.devicesAvailableColumns
        defaultColumns: root.defaultDeviceColumnRoles
    }
}
