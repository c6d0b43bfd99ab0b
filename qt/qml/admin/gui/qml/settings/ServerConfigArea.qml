// The page of the Settings tab's "Complex parameters" entry: the parameters
// the server keeps for the whole system in two records, the mixer record
// (test signals, per-device cycle statistics) and the server intercom record
// (default modes, group names, missed-call indication, dynamic connection
// life, record retention, mixing time alarms), and the server's DECT
// registration mode, shown only.
//
// The controls are edit buffers. The page keeps the last server state it has
// seen of every value (the properties named like the objects' own), compares
// the controls against it and restores it on Reset. Apply writes the edited
// values into the bridge's two objects and has the bridge send each record
// that has changes, whole; the stored values change only when the bridge
// signals the server's new state of a record, which reloads that record's
// controls and leaves the other's edits alone.
//
// Reads the root-context name `_qml_bridge`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The last server state: the mixer record.
    property real sine1Freq: 0
    property real sine2Freq: 0
    property int sine1dBFS: 0
    property int sine2dBFS: 0
    property bool channelsCycleStatisticsEnabled: false
    // The last server state: the server intercom record.
    property int defaultAbonentOperationMode: 0
    property bool doShowOnAirInVx6xxThGroup: false
    property bool doShowReplicationMasterNameInGroup: false
    property int incomingConnectionIndication: 0
    property real dynamicConnectionAliveTimeMin: 0
    property int defaultIgsOperationMode: 0
    property real statisticsRecordsMaxDaysAlive: 0
    property real auditRecordsMaxDaysAlive: 0
    property real permissibleMixingTimeExceededAlarm: 0
    property real criticalMixingTimeExceededAlarm: 0

    // Number fields compare as text: "0720" differs from a stored 720.
    readonly property bool hasUnsavedMixerChanges: signal_pane.sine1FreqField.text !== String(root.sine1Freq)
                                                   || signal_pane.sine2FreqField.text !== String(root.sine2Freq)
                                                   || priv.levelEdited(signal_pane.sine1LevelBox, root.sine1dBFS)
                                                   || priv.levelEdited(signal_pane.sine2LevelBox, root.sine2dBFS)
                                                   || cycle_statistics_box.checked !== root.channelsCycleStatisticsEnabled
    // A box without a selection has no value, which differs from any.
    readonly property bool hasUnsavedServerIntercomConfig: abonent_mode_box.currentValue !== root.defaultAbonentOperationMode
                                                           || on_air_box.checked !== root.doShowOnAirInVx6xxThGroup
                                                           || replication_master_box.checked !== root.doShowReplicationMasterNameInGroup
                                                           || indication_box.currentValue !== root.incomingConnectionIndication
                                                           || alive_time_field.text !== String(root.dynamicConnectionAliveTimeMin)
                                                           || igs_mode_box.currentValue !== root.defaultIgsOperationMode
                                                           || statistics_days_field.text !== String(root.statisticsRecordsMaxDaysAlive)
                                                           || audit_days_field.text !== String(root.auditRecordsMaxDaysAlive)
                                                           || permissible_alarm_field.text !== String(root.permissibleMixingTimeExceededAlarm)
                                                           || critical_alarm_field.text !== String(root.criticalMixingTimeExceededAlarm)
    readonly property bool modifiedByUser: root.hasUnsavedMixerChanges || root.hasUnsavedServerIntercomConfig

    // The mixer record first, then the server intercom record, each only
    // when it has changes. A number field still being edited is finished
    // first, so that what goes out is always in range; a box without a
    // selection (the server's value is none of its items) writes the stored
    // value instead of none.
    function applyChanges() {
        for (const field of [signal_pane.sine1FreqField, signal_pane.sine2FreqField, alive_time_field,
                             statistics_days_field, audit_days_field, permissible_alarm_field, critical_alarm_field])
            field.recalculateText()
        const mixer = root.hasUnsavedMixerChanges
        const intercom = root.hasUnsavedServerIntercomConfig
        // The objects' numbers and modes are types qmllint does not know.
        // qmllint disable type
        if (mixer) {
            const config = ctx.bridge.mixerConfig
            config.sine1Freq = signal_pane.sine1FreqField.integer
            config.sine2Freq = signal_pane.sine2FreqField.integer
            config.sine1dBFS = priv.levelToSend(signal_pane.sine1LevelBox, root.sine1dBFS)
            config.sine2dBFS = priv.levelToSend(signal_pane.sine2LevelBox, root.sine2dBFS)
            config.channelsCycleStatisticsEnabled = cycle_statistics_box.checked
            ctx.bridge.updateMixerConfig()
        }
        if (intercom) {
            const config = ctx.bridge.serverIntercomConfig
            config.defaultAbonentOperationMode = priv.boxValue(abonent_mode_box, root.defaultAbonentOperationMode)
            config.doShowOnAirInVx6xxThGroup = on_air_box.checked
            config.doShowReplicationMasterNameInGroup = replication_master_box.checked
            config.incomingConnectionIndication = priv.boxValue(indication_box, root.incomingConnectionIndication)
            config.dynamicConnectionAliveTimeMin = alive_time_field.integer
            config.defaultIgsOperationMode = priv.boxValue(igs_mode_box, root.defaultIgsOperationMode)
            config.statisticsRecordsMaxDaysAlive = statistics_days_field.integer
            config.auditRecordsMaxDaysAlive = audit_days_field.integer
            config.permissibleMixingTimeExceededAlarm = permissible_alarm_field.integer
            config.criticalMixingTimeExceededAlarm = critical_alarm_field.integer
            ctx.bridge.updateServerIntercomConfig()
        }
        // qmllint enable type
    }

    // Every control back to the last server state; the DECT field follows
    // the bridge by itself.
    function resetChanges() {
        priv.showMixer()
        priv.showIntercom()
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        // A stored level outside a box's range shows clamped into it: that is
        // no edit of the user's, and the stored level goes back unchanged
        // unless the user moves the box.
        function levelEdited(box: SpinBox, stored: int): bool {
            return box.value !== Math.max(box.from, Math.min(box.to, stored))
        }
        function levelToSend(box: SpinBox, stored: int): int {
            return priv.levelEdited(box, stored) ? box.value : stored
        }

        // The operation modes in the enumeration's order, each once, the
        // first of each comment group with its comment.
        readonly property var operationModes: {
            const modes = []
            for (const mode of OrvCommonUi.EnumConvert.getAllIntercomOperationModes(Qt.uiLanguage))
                modes.push(Number(mode.number))
            return OrvCommonUi.EnumConvert.getIntercomOperationModesWithComments(modes, false, Qt.uiLanguage)
        }
        readonly property var indications: OrvCommonUi.EnumConvert.getAllIncomingConnectionIndication(Qt.uiLanguage)

        // The index of the item of `value` in `items`, -1 for none.
        function indexOf(items: var, value: int): int {
            for (let i = 0; items && i < items.length; ++i) {
                if (Number(items[i].number) === value)
                    return i
            }
            return -1
        }
        // What a box writes: its value, or `stored` while it has no selection.
        function boxValue(box: CommonOrvAdminComboBox, stored: int): int {
            return box.currentIndex >= 0 ? Number(box.currentValue) : stored
        }

        // qmllint disable type
        function takeMixer() {
            const config = ctx.bridge.mixerConfig
            root.sine1Freq = config.sine1Freq
            root.sine2Freq = config.sine2Freq
            root.sine1dBFS = config.sine1dBFS
            root.sine2dBFS = config.sine2dBFS
            root.channelsCycleStatisticsEnabled = config.channelsCycleStatisticsEnabled
        }
        function takeIntercom() {
            const config = ctx.bridge.serverIntercomConfig
            root.defaultAbonentOperationMode = config.defaultAbonentOperationMode
            root.doShowOnAirInVx6xxThGroup = config.doShowOnAirInVx6xxThGroup
            root.doShowReplicationMasterNameInGroup = config.doShowReplicationMasterNameInGroup
            root.incomingConnectionIndication = config.incomingConnectionIndication
            root.dynamicConnectionAliveTimeMin = config.dynamicConnectionAliveTimeMin
            root.defaultIgsOperationMode = config.defaultIgsOperationMode
            root.statisticsRecordsMaxDaysAlive = config.statisticsRecordsMaxDaysAlive
            root.auditRecordsMaxDaysAlive = config.auditRecordsMaxDaysAlive
            root.permissibleMixingTimeExceededAlarm = config.permissibleMixingTimeExceededAlarm
            root.criticalMixingTimeExceededAlarm = config.criticalMixingTimeExceededAlarm
        }
        // qmllint enable type

        function showMixer() {
            signal_pane.sine1FreqField.text = String(root.sine1Freq)
            signal_pane.sine2FreqField.text = String(root.sine2Freq)
            signal_pane.sine1LevelBox.value = root.sine1dBFS
            signal_pane.sine2LevelBox.value = root.sine2dBFS
            cycle_statistics_box.checked = root.channelsCycleStatisticsEnabled
        }
        // A stored mode the items lack selects none, also when the page is
        // made: a first item shown in its place would go out on Apply as a
        // mode nobody chose.
        function showIntercom() {
            priv.select(abonent_mode_box, root.defaultAbonentOperationMode)
            on_air_box.checked = root.doShowOnAirInVx6xxThGroup
            replication_master_box.checked = root.doShowReplicationMasterNameInGroup
            priv.select(indication_box, root.incomingConnectionIndication)
            alive_time_field.text = String(root.dynamicConnectionAliveTimeMin)
            priv.select(igs_mode_box, root.defaultIgsOperationMode)
            statistics_days_field.text = String(root.statisticsRecordsMaxDaysAlive)
            audit_days_field.text = String(root.auditRecordsMaxDaysAlive)
            permissible_alarm_field.text = String(root.permissibleMixingTimeExceededAlarm)
            critical_alarm_field.text = String(root.criticalMixingTimeExceededAlarm)
        }
        function select(box: CommonOrvAdminComboBox, value: int) {
            box.currentIndex = priv.indexOf(box.model, value)
        }
    }

    Connections {
        target: ctx.bridge

        function onMixerConfigChanged() {
            priv.takeMixer()
            priv.showMixer()
        }
        function onServerIntercomConfigChanged() {
            priv.takeIntercom()
            priv.showIntercom()
        }
    }

    Component.onCompleted: {
        priv.takeMixer()
        priv.takeIntercom()
        priv.showMixer()
        priv.showIntercom()
    }

    // A label of a pane's left column. The cells of both columns ask for
    // the same width, so that the columns share the pane equally.
    component PaneLabel: SettingsLabel {
        Layout.fillWidth: true
        Layout.preferredWidth: 200
        Layout.minimumWidth: 0
    }
    // A pane: a frame of the settings' pane width on the settings
    // background.
    component SettingsPane: Frame {
        width: Style.settingPaneMinimumWidth
        padding: 10
        // qmllint disable
        background: SettingsCommon.SettingsBackgroundRectangle {}
        // qmllint enable
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.settingsLeftMargin
        spacing: 0

        SettingsTitleRow {
            text: qsTr("Complex parameters")
            paneWidth: signal_pane.width

            Button {
                objectName: "serverConfigApplyButton"
                text: qsTr("Apply")
                enabled: root.modifiedByUser
                onClicked: root.applyChanges()
            }
            Button {
                objectName: "serverConfigResetButton"
                text: qsTr("Reset")
                enabled: root.modifiedByUser
                onClicked: root.resetChanges()
            }
        }

        CommonScrollFlickableHorizontal {
            objectName: "serverConfigScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Top to bottom, wrapping into further columns to the right.
            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2

                ServerConfigSignalPane {
                    id: signal_pane

                    objectName: "testSignalPane"
                }

                SettingsPane {
                    objectName: "globalSettingsPane"

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        rowSpacing: 5
                        columnSpacing: 5

                        PaneLabel {
                            text: qsTr("Global settings")
                        }
                        Item {
                            Layout.fillWidth: true
                        }

                        PaneLabel {
                            text: qsTr("Dynamic connection alive time, min")
                        }
                        CommonIntTextField {
                            id: alive_time_field

                            objectName: "aliveTimeField"
                            from: 1
                            to: 720
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }

                        PaneLabel {
                            text: qsTr("Default operation mode")
                        }
                        CommonOrvAdminComboBox {
                            id: abonent_mode_box

                            objectName: "abonentModeBox"
                            model: priv.operationModes
                            Layout.preferredWidth: 199
                        }

                        PaneLabel {
                            text: qsTr("DECT registration Mode")
                        }
                        CommonReadOnlyTextField {
                            objectName: "dectModeField"
                            // qmllint disable type
                            text: OrvCommonUi.EnumConvert.dectRegistrationModeToStr(ctx.bridge.dectRegistrationMode, Qt.uiLanguage)
                            // qmllint enable type
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }

                        PaneLabel {
                            objectName: "onAirLabel"
                            text: qsTr("Show ON AIR instead of TH group name (%1)")
                                .arg(OrvCommonUi.Helper.isKestrona() ? qsTr("PX-6XX") : qsTr("VX-6XX"))
                        }
                        CommonOrvAdminCheckBox {
                            id: on_air_box

                            objectName: "onAirBox"
                        }

                        PaneLabel {
                            text: qsTr("Show Replication Master name instead of group name")
                        }
                        CommonOrvAdminCheckBox {
                            id: replication_master_box

                            objectName: "replicationMasterBox"
                        }

                        PaneLabel {
                            text: qsTr("Missed call indication")
                        }
                        CommonOrvAdminComboBox {
                            id: indication_box

                            objectName: "indicationBox"
                            model: priv.indications
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }

                        PaneLabel {
                            text: qsTr("IGS default operation mode")
                        }
                        CommonOrvAdminComboBox {
                            id: igs_mode_box

                            objectName: "igsModeBox"
                            model: priv.operationModes
                            Layout.preferredWidth: 199
                        }

                        PaneLabel {
                            text: qsTr("Enable per-device mixer cycle statistics")
                        }
                        CommonOrvAdminCheckBox {
                            id: cycle_statistics_box

                            objectName: "cycleStatisticsBox"
                        }
                    }
                }

                SettingsPane {
                    objectName: "databaseSettingsPane"

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        rowSpacing: 5
                        columnSpacing: 5

                        PaneLabel {
                            text: qsTr("Database settings")
                        }
                        Item {
                            Layout.fillWidth: true
                        }

                        PaneLabel {
                            text: qsTr("Statistics/actions records max days alive")
                        }
                        CommonIntTextField {
                            id: statistics_days_field

                            objectName: "statisticsDaysField"
                            from: 1
                            to: 9999
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }

                        PaneLabel {
                            text: qsTr("Audit records max days alive")
                        }
                        CommonIntTextField {
                            id: audit_days_field

                            objectName: "auditDaysField"
                            from: 1
                            to: 9999
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }
                    }
                }

                SettingsPane {
                    objectName: "metricsValidationPane"

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        rowSpacing: 5
                        columnSpacing: 5

                        PaneLabel {
                            text: qsTr("Metrics validation settings")
                        }
                        Item {
                            Layout.fillWidth: true
                        }

                        PaneLabel {
                            text: qsTr("Alarm about exceeding the permissible mixing time")
                        }
                        CommonIntTextField {
                            id: permissible_alarm_field

                            objectName: "permissibleAlarmField"
                            from: 1
                            to: 9999
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }

                        PaneLabel {
                            text: qsTr("Alarm about exceeding the critical mixing time")
                        }
                        CommonIntTextField {
                            id: critical_alarm_field

                            objectName: "criticalAlarmField"
                            from: 1
                            to: 9999
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            Layout.minimumWidth: 0
                        }
                    }
                }
            }
        }
    }
}
