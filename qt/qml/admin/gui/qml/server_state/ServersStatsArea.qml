// The Statistics page of the Servers tab: server A and server B side by
// side, each with its core statistics text and two metrics tables, the
// statistics and the counters of the period. While the page is current it
// asks the server metrics source for new statistics of each server that is
// Active or Standby every ten seconds, the first time at once; a panel shows
// its contents only while its server is Active, else the last text it got
// centred in its frame. Without one, a Standby server's panel says that the
// standby server keeps no statistics (a real standby answers the request
// with "rejected by standby server"), any other "No server statistics". The
// lamp is green while the server runs (Active or Standby), as on the State
// page, and red only while it is Inactive.
//
// Reads the root-context names `_server_metrics_source` (the statistics and
// the tables' metrics) and `_qml_bridge` (the servers' states), and the main
// window `appWindow` (`isActiveOrStandby`).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

FocusScope {
    id: root

    // The Servers tab and this page are shown to the user.
    required property bool isCurrent

    function getServerStatistics(role: int) {
        ctx.source.getServerStatistics(role)
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var source: _server_metrics_source
        // Untyped for the servers' states: qmllint 6.4 does not know the
        // common module's enumeration types of those properties.
        readonly property var states: _qml_bridge
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    Timer {
        objectName: "serversStatsPollTimer"
        interval: 10000
        repeat: true
        triggeredOnStart: true
        running: root.isCurrent
        onTriggered: {
            if (ctx.window.isActiveOrStandby(ctx.states.serverStateA))
                root.getServerStatistics(OrvCommonUi.Enums.ServerRedundancyRole.A)
            if (ctx.window.isActiveOrStandby(ctx.states.serverStateB))
                root.getServerStatistics(OrvCommonUi.Enums.ServerRedundancyRole.B)
        }
    }

    // The text is taken whatever the panel's state.
    Connections {
        target: ctx.source

        function onServerACoreStatisticsChanged(text: string) {
            panel_a.takeStatistics(text)
        }
        function onServerBCoreStatisticsChanged(text: string) {
            panel_b.takeStatistics(text)
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ServerStatsArea {
            id: panel_a

            objectName: "serverStatsA"
            serverSide: Enums.MetricsSide.ServerA
            server_name: qsTr("Server A")
            serverState: ctx.states.serverStateA
            metricsSource: ctx.source
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
        }
        ServerStatsArea {
            id: panel_b

            objectName: "serverStatsB"
            serverSide: Enums.MetricsSide.ServerB
            server_name: qsTr("Server B")
            serverState: ctx.states.serverStateB
            metricsSource: ctx.source
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
        }
    }

    // One server's panel: its lamp and name over a frame with its text and
    // tables, or its text alone while the server is not Active.
    component ServerStatsArea: ColumnLayout {
        id: panel

        required property int serverSide
        required property var metricsSource
        readonly property string defaultServerStatistics: qsTr("No server statistics")
        readonly property string standbyServerStatistics: qsTr("The standby server keeps no statistics")
        property string server_name: ""
        property int serverState: OrvCommonUi.Enums.ServerRedundancyState.Inactive
        readonly property bool active: panel.serverState === OrvCommonUi.Enums.ServerRedundancyState.Active
        readonly property bool standby: panel.serverState === OrvCommonUi.Enums.ServerRedundancyState.Standby
        // The last text the source delivered for this server, kept until
        // the server stops being Active.
        property string receivedStats: ""
        property bool statsReceived: false
        readonly property string server_stats: panel.statsReceived
                                               ? panel.receivedStats
                                               : (panel.standby ? panel.standbyServerStatistics
                                                                : panel.defaultServerStatistics)

        function takeStatistics(text: string) {
            panel.receivedStats = text
            panel.statsReceived = true
        }

        spacing: 0
        onActiveChanged: {
            if (!panel.active) {
                panel.statsReceived = false
                panel.receivedStats = ""
            }
        }

        RowLayout {
            spacing: 0

            CommonActivityIndicator {
                objectName: "serverLamp"
                size: 16
                active: panel.active || panel.standby
                Layout.leftMargin: Style.settingsLeftMargin
            }
            // The settings pieces are inline components of another file,
            // which this Qt's lint does not resolve.
            // qmllint disable
            SettingsCommon.TitleLabel {
                objectName: "serverTitle"
                text: panel.server_name
                Layout.leftMargin: Style.settingsLeftMargin - 2 * 16
            }
            // qmllint enable
        }

        // qmllint disable
        SettingsCommon.SettingsBackgroundRectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: Style.settingPaneMinimumWidth
            Layout.leftMargin: Style.settingsLeftMargin

            CommonScrollFlickable {
                objectName: "serverStatsScroll"
                anchors.fill: parent
                anchors.margins: 1

                Item {
                    implicitHeight: contents.implicitHeight + 10
                    implicitWidth: contents.implicitWidth + 10

                    ColumnLayout {
                        id: contents

                        objectName: "serverStatsContents"
                        visible: panel.active
                        anchors.fill: parent
                        anchors.margins: 5
                        spacing: 5

                        SettingsLabel {
                            objectName: "serverStatsText"
                            text: panel.server_stats
                            verticalAlignment: Text.AlignTop
                            Layout.fillWidth: true
                        }
                        SettingsLabel {
                            text: qsTr("Statistics for the period")
                        }
                        PeriodTable {
                            objectName: "serverStatisticsTable"
                            metricsSide: panel.serverSide
                            metricsSource: panel.metricsSource
                            tableType: Enums.MetricsTableType.StatisticsPeriod
                        }
                        SettingsLabel {
                            text: qsTr("Counters for the period")
                        }
                        PeriodTable {
                            objectName: "serverCountersTable"
                            metricsSide: panel.serverSide
                            metricsSource: panel.metricsSource
                            tableType: Enums.MetricsTableType.CountersPeriod
                        }
                    }
                }
            }

            SettingsCommon.TitleLabel {
                objectName: "serverStatsCentredText"
                visible: !panel.active
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 32
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                color: palette.mid
                text: panel.server_stats
            }
        }
        // qmllint enable
    }

    // A table of one server's metrics, as high as its rows and header, so
    // that it never scrolls by itself.
    component PeriodTable: MetricsTable {
        id: period_table

        required property int tableType
        required property int metricsSide
        required property var metricsSource

        Layout.fillWidth: true
        Layout.preferredHeight: period_table.tableView.contentHeight + period_table.tableHeader.implicitHeight + 1
        // Qt 6.4's lint does not see that the metrics model implements the
        // base item model interface.
        // qmllint disable
        model: BaseSortFilterProxyModel {
            sourceBaseItemModel: MetricsModel {
                metricsSource: period_table.metricsSource
                tableType: period_table.tableType
                metricsSide: period_table.metricsSide
            }
        }
        // qmllint enable
    }
}
