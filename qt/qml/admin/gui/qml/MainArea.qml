// The work view of administrators and coordinators: a row with the tab bar,
// the full-screen and logout buttons over one page per tab. A tab is offered
// while the general settings show it and the user holds its permission; its
// page is created once, by its loader. The area hands the window's
// navigation signals to the pages, shows the server's automation messages
// and remembers the last tab.
//
// The tabs keep their indexes (the stored "currentIndex" names one); a tab
// that is not offered keeps its place, and its button takes no room.
//
// Reads the root-context names `_qml_bridge` and `_statistics_model` (the
// event-log query services the Logging tab needs), of the main window its
// `generalSettings`, navigation signals and `logOut()`, and writes its
// `inConnectionsArea` and `inOperatorArea`.
//
// Not a bound file: the lazy loaders create its page components in their
// own context, and the pages reach their loaders' ids unqualified.
import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import admin.gui
import orvanel_common.gui as OrvCommonUi

FocusScope {
    id: root

    // The area is the main stack's current page.
    required property bool isCurrent

    // A tab button of the main row: the bar stands alone, without a frame
    // below it.
    component MainTabButton: CommonLazyTabButton {
        bottomOverlap: 0
        enableSideMargins: false
        leftPadding: 12
        rightPadding: 12
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var window: appWindow
        // qmllint enable unqualified
        readonly property var settings: ctx.window.generalSettings
        // The event-log query services; a window without the statistics
        // model (views shown without the program's controller) has none.
        // qmllint disable unqualified
        readonly property var statisticsServices: typeof _statistics_model === "undefined"
                                                  ? [] : (_statistics_model?.evtLogStatisticsConfig?.services ?? [])
        // qmllint enable unqualified

        // The tabs' indexes.
        readonly property int connectionsTab: 0
        readonly property int devicesTab: 1
        readonly property int trunksTab: 2
        readonly property int automationTab: 3
        readonly property int statisticsTab: 4
        readonly property int audioProcessingTab: 5
        readonly property int operatorTab: 6
        readonly property int serverStateTab: 7
        readonly property int settingsTab: 8

        readonly property bool operatorFullscreen:
            (operator_loader.item as OperatorTabArea)?.forcedOperatorFullscreen ?? false

        // The revision of the user's rights is read first (it is never
        // negative), so that every binding that asks follows a change of them.
        function permitted(key: string): bool {
            return ctx.bridge.userRightsRevision >= 0 && ctx.bridge.isCurrentUserPermission(key)
        }

        // Selects the tab if it can; the page's call follows whenever the
        // page exists and offers it, even when its tab is not offered any
        // more.
        function selectAndCall(index: int, loader: CommonLazyLoader, name: string, args: var) {
            bar.checkSetCurrentIndex(index)
            const page = loader.item
            if (page && typeof page[name] === "function")
                page[name](...args)
        }

        // The stored tab when it is offered, else Settings; with neither the
        // stack stays on its empty page until a tab is chosen (the bar's
        // check stands on a visible tab, or on none, and choosing that tab
        // shows its page too).
        function chooseFirstTab() {
            const stored = main_area_settings.currentIndex
            const first = bar.offers(stored) ? stored : bar.offers(ctx.settingsTab) ? ctx.settingsTab : -1
            if (first !== -1)
                bar.showTab(first)
        }
    }

    Component.onCompleted: ctx.chooseFirstTab()
    Component.onDestruction: main_area_settings.currentIndex = bar.currentIndex

    // The window knows whether the Connections or the Operator tab is shown;
    // once the area stops being current, neither is.
    Binding {
        target: ctx.window
        property: "inConnectionsArea"
        value: root.isCurrent && page_stack.currentItem === connections_loader
    }
    Binding {
        target: ctx.window
        property: "inOperatorArea"
        value: root.isCurrent && page_stack.currentItem === operator_loader
    }

    Connections {
        target: ctx.window

        function onNavigateToConnectionsAreaRequested(obj: var) {
            ctx.selectAndCall(ctx.connectionsTab, connections_loader, "selectObject", [obj])
        }
        function onIoLayoutRequested(obj: var) {
            ctx.selectAndCall(ctx.devicesTab, devices_loader, "navigateToIoLayout", [obj])
        }
        function onNavigateToTrunksTabAreaRequested(id: string) {
            ctx.selectAndCall(ctx.trunksTab, trunks_loader, "navigateToIoLayout", [id])
        }
        function onNavigateToDeviceTabAreaRequested(id: string) {
            ctx.selectAndCall(ctx.devicesTab, devices_loader, "navigateToRequestedTrunk", [id])
        }
        function onOpenConnectionsTabShortcut() { bar.checkSetCurrentIndex(ctx.connectionsTab) }
        function onOpenDevicesTabShortcut() { bar.checkSetCurrentIndex(ctx.devicesTab) }
        function onOpenTrunkTabShortcut() { bar.checkSetCurrentIndex(ctx.trunksTab) }
        function onOpenAutomationTabShortcut() { bar.checkSetCurrentIndex(ctx.automationTab) }
        function onOpenStatisticsTabShortcut() { bar.checkSetCurrentIndex(ctx.statisticsTab) }
        function onOpenStateTabShortcut() { bar.checkSetCurrentIndex(ctx.serverStateTab) }
        function onOpenSettingsTabShortcut() { bar.checkSetCurrentIndex(ctx.settingsTab) }
    }

    Connections {
        target: ctx.bridge

        function onShowAutomationMessage(state_machine_name: string, message: string) {
            automation_dialog.title = state_machine_name
            automation_dialog.message = message
            automation_dialog.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.bottomMargin: 6

        RowLayout {
            objectName: "mainTabRow"
            visible: !ctx.operatorFullscreen
            Layout.fillWidth: true

            CommonLazyTabBar {
                id: bar
                objectName: "mainTabBar"
                stack: page_stack
                font.pixelSize: 18
                clip: true
                Layout.fillWidth: true

                MainTabButton { text: qsTr("Connections"); loader: connections_loader }
                MainTabButton { text: qsTr("Devices"); loader: devices_loader }
                MainTabButton { text: qsTr("Trunks"); loader: trunks_loader }
                MainTabButton { text: qsTr("Automation"); loader: automation_loader }
                MainTabButton { text: qsTr("Logging"); loader: statistics_loader }
                MainTabButton { text: qsTr("Audio processing"); loader: audio_processing_loader }
                MainTabButton { text: qsTr("Operator"); loader: operator_loader }
                MainTabButton { text: qsTr("Servers"); loader: server_state_loader }
                MainTabButton { text: qsTr("Settings"); loader: settings_loader }
            }
            CommonFullscreenButton { objectName: "mainFullscreenButton" }
            CommonLogoutButton { objectName: "mainLogoutButton" }
        }

        CommonLazyStack {
            id: page_stack
            objectName: "mainPageStack"
            currentItem: empty_page
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item { id: empty_page }

            CommonLazyLoader {
                id: connections_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    ConnectionsTabArea {
                        objectName: "connectionsTabArea"
                        isCurrent: connections_loader.isCurrent
                    }
                }
                // qmllint enable unqualified
                isAvailable: ctx.settings.showConnectionsTab && ctx.permitted("Connections")
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: devices_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    DevicesTabArea {
                        objectName: "devicesTabArea"
                        isCurrent: devices_loader.isCurrent
                    }
                }
                // qmllint enable unqualified
                isAvailable: ctx.settings.showDevicesTab && ctx.permitted("Devices")
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: trunks_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    TrunksTabArea {
                        objectName: "trunksTabArea"
                        isCurrent: trunks_loader.isCurrent
                    }
                }
                // qmllint enable unqualified
                // The partner edition has no trunks.
                isAvailable: ctx.settings.showTrunksTab && ctx.permitted("Trunks") && !OrvCommonUi.Helper.isKestrona()
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: automation_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    AutomationTabArea { objectName: "automationTabArea" }
                }
                // qmllint enable unqualified
                // The partner edition has no automation.
                isAvailable: ctx.settings.showAutomationTab && ctx.permitted("Automation")
                             && !OrvCommonUi.Helper.isKestrona()
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: statistics_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    StatisticsTabArea {
                        objectName: "statisticsTabArea"
                        isCurrent: statistics_loader.isCurrent
                    }
                }
                // qmllint enable unqualified
                // Offered once the configuration names an event-log query
                // service to ask.
                isAvailable: ctx.settings.showStatisticsTab && ctx.permitted("Logging")
                             && ctx.statisticsServices.length > 0
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: audio_processing_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    AudioProcessingTabArea { objectName: "audioProcessingTabArea" }
                }
                // qmllint enable unqualified
                isAvailable: ctx.settings.showAudioProcessingTab && ctx.permitted("AudioProcessing")
                             && !OrvCommonUi.Helper.isKestrona()
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: operator_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    OperatorTabArea { isCurrent: operator_loader.isCurrent }
                }
                // qmllint enable unqualified
                isAvailable: ctx.settings.showOperatorTab && ctx.permitted("Operator")
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: server_state_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    ServerStateTabArea {
                        objectName: "serverStateTabArea"
                        isCurrent: server_state_loader.isCurrent
                    }
                }
                // qmllint enable unqualified
                isAvailable: ctx.settings.showServerStateTab && ctx.permitted("Servers")
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
            CommonLazyLoader {
                id: settings_loader
                // qmllint disable unqualified
                lazyComponent: Component {
                    SettingsTabArea {
                        objectName: "settingsTabArea"
                        isCurrent: settings_loader.isCurrent
                    }
                }
                // qmllint enable unqualified
                isAvailable: ctx.permitted("Settings")
                isCurrent: root.isCurrent && StackLayout.isCurrentItem
            }
        }
    }

    CommonInfoDialog {
        id: automation_dialog
        objectName: "automationMessageDialog"
    }

    Settings {
        id: main_area_settings
        category: "MainArea"
        property int currentIndex: 0
    }
}
