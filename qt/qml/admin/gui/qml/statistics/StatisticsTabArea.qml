// The Logging tab: the chooser of the event-log query service over the
// tabs Statistics, Actions, Audit and System, each page created once by its
// loader. The pages read the chosen service through the chooser's id,
// `url_combobox` (`url_combobox.valueAt(url_combobox.currentIndex)` is its
// URL), and their state survives switching tabs.
//
// A tab is shown while its page may exist and the user may see it: the
// Audit and System tabs only to administrators. When the page on show loses
// its tab (the user's rights change), the first tab still shown takes its
// place, or none; with none shown, the first tab offered is shown. A loader
// without a page is never offered.
//
// Reads the root-context names `_qml_bridge` (the user's rights) and
// `_statistics_model` (the query services). Not a bound file: the loaders
// create their pages in this file's context, where the pages reach the
// chooser.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

FocusScope {
    id: root

    // The Logging tab is the main area's visible tab.
    property bool isCurrent: false

    // A tab of the bar, shown while `shown` (its rule) holds and its page
    // may exist.
    component StatisticsTabButton: CommonLazyTabButton {
        id: tab

        property bool shown: true
        readonly property bool offered: tab.shown && tab.loader.isAvailable

        visible: tab.offered
        width: tab.offered ? tab.implicitWidth : 0

        // Once every tab has followed a change of the user's rights.
        // qmllint disable type
        onOfferedChanged: Qt.callLater(ctx.checkShownPage)
        // qmllint enable type
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var statistics: _statistics_model
        // qmllint enable unqualified

        // The role type lives in the common module, which the lint does not
        // see through the bridge's description.
        // qmllint disable type
        readonly property bool isAdmin: ctx.bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Admin
        // qmllint enable type
        property bool completed: false

        // The revision of the user's rights is read first, so that every
        // binding that asks follows a change of them.
        function permitted(key: string): bool {
            return ctx.bridge.userRightsRevision >= 0 && ctx.bridge.isCurrentUserPermission(key)
        }

        // Whether tab `idx` is shown (the bar holds only the area's own tabs).
        function tabOffered(idx: int): bool {
            // qmllint disable
            return bar.itemAt(idx)?.offered === true
            // qmllint enable
        }

        function firstOfferedTab(): int {
            for (let idx = 0; idx < bar.count; ++idx) {
                if (ctx.tabOffered(idx))
                    return idx
            }
            return -1
        }

        // The page on show whose tab is not offered gives way to the first
        // offered tab's, or to the empty page; the empty page gives way as
        // soon as a tab is offered.
        function checkShownPage() {
            if (!ctx.completed)
                return
            for (let idx = 0; idx < bar.count; ++idx) {
                if ((bar.itemAt(idx) as CommonLazyTabButton)?.loader === page_stack.currentItem && ctx.tabOffered(idx))
                    return
            }
            const first = ctx.firstOfferedTab()
            if (first !== -1) {
                bar.showTab(first)
            } else {
                page_stack.currentItem = empty_page
                if (bar.currentIndex !== -1)
                    bar.clearCurrentIndex()
            }
        }
    }

    Component.onCompleted: {
        ctx.completed = true
        ctx.checkShownPage()
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: qsTr("Connected to ")
            }
            ComboBox {
                id: url_combobox
                objectName: "urlComboBox"
                implicitWidth: 400
                model: ctx.statistics.evtLogStatisticsConfig.services
                textRole: "text"
                valueRole: "url"
            }
            Item { Layout.fillWidth: true }
        }

        CommonLazyTabBar {
            id: bar
            objectName: "statisticsTabBar"
            stack: page_stack
            highlighted: root.activeFocus
            // Drawn over the frame's top border.
            z: 1
            Layout.fillWidth: true
            Layout.bottomMargin: -column.spacing

            StatisticsTabButton {
                objectName: "statisticsTab"
                text: qsTr("Statistics")
                loader: statistics_loader
                shown: ctx.permitted("LoggingStatistics")
            }
            StatisticsTabButton {
                objectName: "actionsTab"
                text: qsTr("Actions")
                loader: actions_loader
                shown: ctx.permitted("LoggingActions")
            }
            StatisticsTabButton {
                objectName: "auditTab"
                text: qsTr("Audit")
                loader: audit_loader
                shown: ctx.isAdmin
            }
            StatisticsTabButton {
                objectName: "systemTab"
                text: qsTr("System")
                loader: system_loader
                shown: ctx.isAdmin
            }
        }

        HighlightedFrame {
            objectName: "statisticsFrame"
            highlighted: root.activeFocus
            Layout.fillWidth: true
            Layout.fillHeight: true

            CommonLazyStack {
                id: page_stack
                objectName: "statisticsPageStack"
                anchors.fill: parent
                currentItem: empty_page

                Item { id: empty_page }

                // Each page is made on its first show.
                CommonLazyLoader {
                    id: statistics_loader
                    objectName: "statisticsLoader"
                    lazyComponent: Component { StatisticsArea {} }
                    isAvailable: ctx.permitted("LoggingStatistics") && statistics_loader.lazyComponent !== null
                    isCurrent: root.isCurrent && StackLayout.isCurrentItem
                }
                CommonLazyLoader {
                    id: actions_loader
                    objectName: "actionsLoader"
                    lazyComponent: Component { StatisticsLogsArea {} }
                    isAvailable: ctx.permitted("LoggingActions") && actions_loader.lazyComponent !== null
                    isCurrent: root.isCurrent && StackLayout.isCurrentItem
                }
                CommonLazyLoader {
                    id: audit_loader
                    objectName: "auditLoader"
                    lazyComponent: Component { AuditArea {} }
                    isAvailable: ctx.permitted("LoggingAudit") && audit_loader.lazyComponent !== null
                    isCurrent: root.isCurrent && StackLayout.isCurrentItem
                }
                // Its page takes `isCurrent`: it refreshes itself while shown.
                CommonLazyLoader {
                    id: system_loader
                    objectName: "systemLoader"
                    lazyComponent: Component { SystemLogsArea { isCurrent: system_loader.isCurrent } }
                    isAvailable: system_loader.lazyComponent !== null
                    isCurrent: root.isCurrent && StackLayout.isCurrentItem
                }
            }
        }
    }
}
