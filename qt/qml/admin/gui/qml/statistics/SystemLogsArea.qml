// The System page of the logging area: the servers' system log that the
// chosen event-log query service answers ("/system_logs"), optionally for
// a time interval, in two panels side by side, server A on the left and B
// on the right. "Pull new logs" and the auto refresh (once a minute, only
// while the page is shown) append the lines newer than the last one loaded;
// with the auto refresh on, the first showing pulls at once, so that the
// page never waits a minute empty. Each panel narrows its own view with
// filters that send nothing.
//
// Reads the root-context name `_system_log_model`, and the frame's service
// chooser `url_combobox` of the tab area that creates the page. The page
// hands the frame's request buttons its `filters`, `filterNames`,
// `loadedCount` and that chooser. The tab area binds `isCurrent`: true exactly while the page
// is on show.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Qt.labs.settings
import admin.gui
import orvanel_common.gui as OrvCommonUi

FocusScope {
    id: root

    property bool isCurrent: false
    property string resultMsg: ""
    readonly property int loadedCount: ctx.model.loadedCount
    // The active filters: {key: a request header, value: its value}.
    property var filters: []
    readonly property var filterNames: ["IntervalStart", "IntervalEnd"]
    readonly property var defaultColumnRoles: [Enums.SystemLogModelRole.EventTimestamp,
        Enums.SystemLogModelRole.Message]

    signal clearFilters()

    // The frame's date filter over the page's one list (see the Statistics
    // page). The frame's pieces are inline components of another file,
    // which this Qt's lint does not resolve.
    // qmllint disable
    component DateTimeFilterPattern: StatisticsCommon.DateTimeFilterPattern {
        id: date_filter

        required property var page

        Layout.fillWidth: false
        filters: date_filter.page.filters
        onNewFilters: newFilters => date_filter.page.filters = newFilters
    }
    // qmllint enable
    onClearFilters: {
        root.filters = []
        interval_end_filter.text = ""
        interval_start_filter.text = ""
    }

    Component.onCompleted: {
        auto_refresh_check.checked = sys_settings.autoRefresh
        left_panel.ratio = sys_settings.leftPanelRatio
        right_panel.ratio = sys_settings.rightPanelRatio
        ctx.completed = true
        ctx.firstShowing()
    }
    onIsCurrentChanged: ctx.firstShowing()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var model: _system_log_model
        readonly property var serviceChooser: url_combobox
        // qmllint enable unqualified

        readonly property string serviceUrl: {
            const chooser = ctx.serviceChooser
            if (!chooser || chooser.currentIndex < 0)
                return ""
            const url = chooser.valueAt(chooser.currentIndex)
            return url === undefined || url === null ? "" : String(url)
        }
        readonly property string logsUrl: ctx.serviceUrl === "" ? "" : ctx.serviceUrl + "/system_logs"
        property bool completed: false
        // The page has been shown with a service to ask.
        property bool shown: false

        // The first showing with a service chosen pulls at once when the
        // auto refresh is on; later showings wait for the timer's period.
        function firstShowing() {
            if (ctx.shown || !ctx.completed || !root.isCurrent || ctx.logsUrl === "")
                return
            ctx.shown = true
            if (auto_refresh_check.checked)
                ctx.pull()
        }
        onLogsUrlChanged: ctx.firstShowing()

        // The frame's puller is an inline component of another file, which
        // this Qt's lint does not resolve.
        function pull() {
            // qmllint disable
            puller.sendRequest()
            // qmllint enable
        }
        // The button waits for the reply, or for the pull timer.
        function pullByButton() {
            pull_button.enabled = false
            pull_timer.restart()
            ctx.pull()
        }
        function pullReceived() {
            pull_timer.stop()
            pull_button.enabled = true
        }
        // The user ended dragging the split handle.
        function splitResized() {
            if (split.width <= 0)
                return
            left_panel.ratio = left_panel.width / split.width
            right_panel.ratio = right_panel.width / split.width
        }
    }

    // qmllint disable
    StatisticsCommon.NewRowsPuller {
        id: puller
        objectName: "systemLogPuller"
        model: ctx.model
        url: ctx.logsUrl
        onRequestReceived: ctx.pullReceived()
    }
    // qmllint enable

    Timer {
        id: pull_timer
        objectName: "pullButtonTimer"
        interval: 2000
        repeat: false
        onTriggered: pull_button.enabled = true
    }
    // Counts anew whenever it starts running: the next pull comes a full
    // period after the page is shown again or the box is checked.
    Timer {
        id: auto_refresh_timer
        objectName: "autoRefreshTimer"
        interval: 60000
        repeat: true
        running: auto_refresh_check.checked && root.isCurrent
        onTriggered: ctx.pull()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        RowLayout {
            Layout.fillWidth: true

            // qmllint disable
            StatisticsCommon.RequestButtons {
                id: request_buttons
                filters: root.filters
                filterNames: root.filterNames
                loadedCount: root.loadedCount
                serviceChooser: ctx.serviceChooser
                objectName: "systemLogRequestButtons"

                url: ctx.logsUrl
                model: ctx.model
                filtersValid: interval_start_filter.validDateTime && interval_end_filter.validDateTime

                onResultMsgChanged: root.resultMsg = request_buttons.resultMsg
            }
            // qmllint enable

            Item { Layout.fillWidth: true }

            CommonOrvAdminCheckBox {
                id: auto_refresh_check
                objectName: "autoRefreshCheck"
                checked: true
                onToggled: sys_settings.autoRefresh = auto_refresh_check.checked
            }
            Label {
                text: qsTr("Auto refresh")
            }
            Button {
                id: pull_button
                objectName: "pullNewLogsButton"
                text: qsTr("Pull new logs")
                onClicked: ctx.pullByButton()
            }
        }

        GroupBox {
            objectName: "systemLogFilters"
            Layout.fillWidth: true
            title: qsTr("Filters")

            // qmllint disable
            RowLayout {
                anchors.fill: parent

                ColumnLayout {
                    Label { text: qsTr("Interval Start ") }
                    DateTimeFilterPattern {
                        id: interval_start_filter
                        objectName: "intervalStartFilter"
                        page: root
                        filterName: "IntervalStart"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }
                }
                ColumnLayout {
                    Label { text: qsTr("Interval End ") }
                    DateTimeFilterPattern {
                        id: interval_end_filter
                        objectName: "intervalEndFilter"
                        page: root
                        filterName: "IntervalEnd"
                        onDateApplied: request_buttons.forceFocusOnRequestBtn()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true }
                    CommonIconButton {
                        objectName: "clearFilterButton"
                        icon.source: Icons.clearFilter
                        ToolTip.text: qsTr("Clear filter")
                        onPressed: root.clearFilters()
                    }
                }
            }
            // qmllint enable
        }

        SplitView {
            id: split
            objectName: "systemLogSplit"

            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal

            onResizingChanged: {
                if (!split.resizing)
                    ctx.splitResized()
            }

            LogsTablePanel {
                id: left_panel
                objectName: "leftPanel"

                SplitView.preferredWidth: left_panel.ratio * split.width
                SplitView.minimumWidth: 66
                server: OrvCommonUi.Enums.ServerRedundancyRole.A
                settings: left_settings
                sourceModel: ctx.model
                loadedCount: root.loadedCount

                onRatioChanged: {
                    if (ctx.completed)
                        sys_settings.leftPanelRatio = left_panel.ratio
                }
            }
            LogsTablePanel {
                id: right_panel
                objectName: "rightPanel"

                SplitView.preferredWidth: right_panel.ratio * split.width
                SplitView.minimumWidth: 66
                SplitView.fillWidth: true
                server: OrvCommonUi.Enums.ServerRedundancyRole.B
                settings: right_settings
                sourceModel: ctx.model
                loadedCount: root.loadedCount

                onRatioChanged: {
                    if (ctx.completed)
                        sys_settings.rightPanelRatio = right_panel.ratio
                }
            }
        }

        GroupBox {
            objectName: "systemLogResult"
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                spacing: 60

                Label {
                    id: result_label
                    objectName: "resultLabel"
                    Layout.minimumWidth: 100
                    leftPadding: 4
                    rightPadding: 4
                    elide: Text.ElideRight
                    text: root.resultMsg
                    background: Rectangle {
                        implicitWidth: 150
                        color: result_label.palette.button
                        border.color: result_label.palette.button
                    }
                }
            }
        }
    }

    Settings {
        id: sys_settings

        category: "System_Log"
        property real leftPanelRatio: 0.5
        property real rightPanelRatio: 0.5
        property bool autoRefresh: true
    }
    SystemLogSideAreaSettings {
        id: left_settings
        category: "System_Log_Left_Area"
    }
    SystemLogSideAreaSettings {
        id: right_settings
        category: "System_Log_Right_Area"
    }
}
