// The Metrics page of the Devices tab: the RTP metrics the server reports
// for the chosen device, the server side on the left and, where the data
// have one, the device's own (client) side on the right, each as its
// statistics for the period and its counters for the period and for the
// lifecycle. A device that is not connected gets only "Device not
// connected".
//
// The metrics source does the fetching; the page tells it which device to
// load and keeps its loading on only while the page is current and the
// device connected, so leaving the page, choosing nothing or losing the
// link stops the requests, and coming back starts them with one at once.
//
// Reads the root-context name `_device_metrics_source`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    // The device shown; the tab sets it only while this page is its
    // current one.
    property DeviceObject device: null
    // This page is the current page of the Devices tab's side.
    required property bool isCurrent
    readonly property bool deviceConnected: !!priv.untypedDevice
                                            && priv.untypedDevice.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected

    onDeviceChanged: priv.chooseDevice()
    onIsCurrentChanged: priv.switchLoading()
    onDeviceConnectedChanged: priv.switchLoading()
    // The page tells the source its device and state once it is complete,
    // whether or not their first values came as changes; a page that goes
    // leaves no loading behind.
    Component.onCompleted: {
        priv.complete = true
        priv.chooseDevice()
        priv.switchLoading()
    }
    Component.onDestruction: {
        if (ctx.source)
            ctx.source.setAutoLoadDeviceMetrics(false)
    }

    QtObject {
        id: ctx

        // A window without the metrics source (one made before the
        // controller publishes its names) shows the page empty.
        // qmllint disable unqualified
        readonly property var source: typeof _device_metrics_source !== "undefined" ? _device_metrics_source : null
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        // Untyped for its connection state: qmllint 6.4 does not know the
        // common module's enumeration type of that property.
        readonly property var untypedDevice: root.device
        readonly property bool timeWarning: !!ctx.source && ctx.source.timeDesynchronization === true
                                            && root.deviceConnected
        readonly property bool clientShown: !!ctx.source && ctx.source.onlyServerSide === false

        property bool complete: false

        function chooseDevice() {
            if (!priv.complete || !ctx.source)
                return
            // The source fetches a new id at once while loading is on: a
            // device not to be fetched (gone, disconnected) turns it off
            // before the source learns the id, whatever order the page's
            // own bindings follow the device in.
            const load = root.isCurrent && priv.connected(root.device)
            if (!load)
                ctx.source.setAutoLoadDeviceMetrics(false)
            ctx.source.setLoadDeviceId(root.device ? root.device.id : "")
            ctx.source.setAutoLoadDeviceMetrics(load)
        }
        function connected(device: var): bool {
            return !!device && device.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected
        }
        function switchLoading() {
            if (priv.complete && ctx.source)
                ctx.source.setAutoLoadDeviceMetrics(root.isCurrent && root.deviceConnected)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "metricsTimeWarning"
            visible: priv.timeWarning
            text: qsTr("Warning: time desynchronization")
            font.pixelSize: Style.pageTitlePixelSize
            color: Style.colorGroup.orangeText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        SplitView {
            objectName: "metricsSplitView"
            visible: root.deviceConnected
            orientation: Qt.Horizontal
            Layout.fillWidth: true
            Layout.fillHeight: true

            CommonScrollFlickable {
                objectName: "metricsServerScroll"
                SplitView.preferredWidth: root.width / 2
                SplitView.fillWidth: true

                MetricsSide {
                    objectName: "metricsServerSide"
                    side: Enums.MetricsSide.Server
                    metricsSource: ctx.source
                }
            }
            CommonScrollFlickable {
                objectName: "metricsClientScroll"
                visible: priv.clientShown
                SplitView.preferredWidth: root.width / 2

                MetricsSide {
                    objectName: "metricsClientSide"
                    side: Enums.MetricsSide.Client
                    metricsSource: ctx.source
                    leftMargin: Style.defaultMargin
                }
            }
        }
    }

    Label {
        objectName: "metricsNotConnected"
        visible: !root.deviceConnected
        anchors.fill: parent
        z: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: qsTr("Device not connected")
        font.pixelSize: Style.pageTitlePixelSize
        color: Style.colorGroup.orangeText
    }

    // One side's three tables under its title, as high as they are: the
    // scrolling page around it moves them together.
    component MetricsSide: Item {
        id: side_item

        required property int side
        required property var metricsSource
        // Room on the left, beside the neighbouring side.
        property real leftMargin: 0

        implicitHeight: side_column.implicitHeight
        height: side_item.implicitHeight

        ColumnLayout {
            id: side_column

            anchors.left: side_item.left
            anchors.right: side_item.right
            anchors.top: side_item.top
            anchors.leftMargin: side_item.leftMargin
            spacing: 0

            Label {
                objectName: "metricsSideTitle"
                text: side_item.side === Enums.MetricsSide.Client ? qsTr("Client") : qsTr("Server")
                font.pixelSize: Style.pageTitlePixelSize
            }
            Label {
                text: qsTr("Statistics for the period")
            }
            SideTable {
                objectName: "metricsStatisticsPeriodTable"
                tableType: Enums.MetricsTableType.StatisticsPeriod
                metricsSide: side_item.side
                metricsSource: side_item.metricsSource
            }
            Label {
                text: qsTr("Counters for the period")
            }
            SideTable {
                objectName: "metricsCountersPeriodTable"
                tableType: Enums.MetricsTableType.CountersPeriod
                metricsSide: side_item.side
                metricsSource: side_item.metricsSource
            }
            Label {
                text: qsTr("Counters for the lifecycle")
            }
            SideTable {
                objectName: "metricsCountersLifecycleTable"
                tableType: Enums.MetricsTableType.CountersLifecycle
                metricsSide: side_item.side
                metricsSource: side_item.metricsSource
            }
        }
    }

    // A table of one side's metrics, exactly as high as its rows and
    // header, so that it never scrolls by itself.
    component SideTable: MetricsTable {
        id: side_table

        required property int tableType
        required property int metricsSide
        required property var metricsSource

        Layout.fillWidth: true
        Layout.preferredHeight: side_table.tableView.contentHeight + side_table.tableHeader.implicitHeight + 1
        // Qt 6.4's lint does not see that the metrics model implements the
        // base item model interface.
        // qmllint disable
        model: BaseSortFilterProxyModel {
            sourceBaseItemModel: MetricsModel {
                metricsSource: side_table.metricsSource
                tableType: side_table.tableType
                metricsSide: side_table.metricsSide
            }
        }
        // qmllint enable
    }
}
