// The State page of the Servers tab: server A and server B side by side,
// each with its redundancy state and its partner's, its storage
// synchronisation, its build, its redundancy configuration with the state of
// the two redundancy links, its addresses and RTP ports, and a table of its
// properties. While the page is current it asks each server that is Active
// or Standby for its configuration once a second; an unavailable server is
// never asked. The "State" box switches a server between Active and Standby.
//
// One file, as the two groups are inline components of this page only.
//
// Reads the root-context name `_qml_bridge` (the servers' states, their
// stored configurations in `serversState`, `setServerState`) and the main
// window `appWindow` (`isActiveOrStandby`, `startWaitCurrentServerChanged`).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

FocusScope {
    id: root

    // The Servers tab and this page are shown to the user.
    required property bool isCurrent

    readonly property int roleA: OrvCommonUi.Enums.ServerRedundancyRole.A
    readonly property int roleB: OrvCommonUi.Enums.ServerRedundancyRole.B

    function reqServerState(role: int) {
        ctx.bridge.serversState.requestServerState(role)
    }

    // Fills the group `ui_area` and its properties model `ui_model` from
    // the configuration stored for the server of `role`.
    function updateServerState(role: int, ui_area: ServerStateGroup, ui_model: TableModel) {
        const state = ctx.bridge.serversState
        const version = state.getVersion(role)
        ui_area.buildVersion = version.buildVersion ?? ""
        ui_area.buildDate = version.buildDate ?? ""
        // The server counts its networks from 0, the labels from 1.
        const redundancy = state.getRedundancyConfig(role)
        ui_area.reduRole = redundancy.redundancyRole ?? ""
        ui_area.reduOperationMode = redundancy.operationMode ?? ""
        ui_area.reduAddrA1 = redundancy.redundancyIpAddrA0 ?? ""
        ui_area.reduAddrA2 = redundancy.redundancyIpAddrA1 ?? ""
        ui_area.reduAddrB1 = redundancy.redundancyIpAddrB0 ?? ""
        ui_area.reduAddrB2 = redundancy.redundancyIpAddrB1 ?? ""
        ui_area.reduPort = redundancy.redundancyPort === undefined ? "" : String(redundancy.redundancyPort)
        const config = state.getServerConfig(role)
        ui_area.ipAddrs = config.ipAddrs ?? ""
        ui_area.rtpPorts = config.rtpPorts ?? ""
        ui_model.clear()
        for (const property of state.getServerProperties(role))
            ui_model.appendRow({ title: String(property.title ?? ""), value: String(property.value ?? "") })
    }

    function updateServerStateA() {
        root.updateServerState(root.roleA, group_a, props_a)
    }

    function updateServerStateB() {
        root.updateServerState(root.roleB, group_b, props_b)
    }

    Component.onCompleted: {
        root.updateServerStateA()
        root.updateServerStateB()
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        // Untyped for the servers' states: qmllint 6.4 does not know the
        // common module's enumeration types of those properties.
        readonly property var states: _qml_bridge
        readonly property var window: appWindow
        // qmllint enable unqualified

        // The switch goes once control is back in the event loop; the
        // change of the current server it causes is announced as planned.
        function switchState(role: int, value: int) {
            // qmllint disable type
            Qt.callLater(() => ctx.bridge.setServerState(role, value))
            // qmllint enable type
            ctx.window.startWaitCurrentServerChanged()
        }
    }

    Timer {
        objectName: "serversStatePollTimer"
        interval: 1000
        repeat: true
        triggeredOnStart: true
        running: root.isCurrent
        onTriggered: {
            if (ctx.window.isActiveOrStandby(ctx.states.serverStateA))
                root.reqServerState(root.roleA)
            if (ctx.window.isActiveOrStandby(ctx.states.serverStateB))
                root.reqServerState(root.roleB)
        }
    }

    Connections {
        target: ctx.bridge.serversState

        function onConfigAUpdated() {
            root.updateServerStateA()
        }
        function onConfigBUpdated() {
            root.updateServerStateB()
        }
    }

    TableModel {
        id: props_a

        TableModelColumn { display: "title" }
        TableModelColumn { display: "value" }
    }
    TableModel {
        id: props_b

        TableModelColumn { display: "title" }
        TableModelColumn { display: "value" }
    }

    // A page narrower than the two servers' details scrolls sideways, so
    // that every field stays within reach.
    CommonScrollFlickableHorizontal {
        id: split_scroll
        objectName: "serversStateScroll"
        anchors.fill: parent

        SplitView {
            objectName: "serversStateSplitView"
            width: Math.max(split_scroll.width, group_a.implicitWidth + group_b.implicitWidth + 10)
            orientation: Qt.Horizontal

            ServerStateGroup {
                id: group_a

                objectName: "serverStateGroupA"
                serverName: qsTr("Server A")
                serverState: ctx.states.serverStateA
                partnerState: ctx.states.partnerStateA
                mainLinkState: ctx.states.mainLinkStateA
                reserveLinkState: ctx.states.reserveLinkStateA
                serverStorageSyncState: ctx.states.serverStorageSyncStateA
                serverRole: root.roleA
                prop_model: props_a
                SplitView.preferredWidth: root.width / 2
                SplitView.minimumWidth: group_a.implicitWidth
                onStateSwitchRequested: (role, value) => ctx.switchState(role, value)
            }
            ServerStateGroup {
                id: group_b

                objectName: "serverStateGroupB"
                serverName: qsTr("Server B")
                serverState: ctx.states.serverStateB
                partnerState: ctx.states.partnerStateB
                mainLinkState: ctx.states.mainLinkStateB
                reserveLinkState: ctx.states.reserveLinkStateB
                serverStorageSyncState: ctx.states.serverStorageSyncStateB
                serverRole: root.roleB
                prop_model: props_b
                SplitView.preferredWidth: root.width / 2
                SplitView.minimumWidth: group_b.implicitWidth
                onStateSwitchRequested: (role, value) => ctx.switchState(role, value)
            }
        }
    }

    // What a server group shows of its server's states and links.
    component ServerStateGroupBase: FocusScope {
        required property string serverName
        required property int serverState
        required property int partnerState
        required property int mainLinkState
        required property int reserveLinkState
        required property int serverRole

        clip: true
    }

    // One server: its lamp and name, then either " is unavailable" or its
    // details.
    component ServerStateGroup: ServerStateGroupBase {
        id: group

        required property bool serverStorageSyncState
        property string buildVersion: ""
        property string buildDate: ""
        property string reduRole: ""
        property string reduOperationMode: ""
        property string reduAddrA1: ""
        property string reduAddrA2: ""
        property string reduAddrB1: ""
        property string reduAddrB2: ""
        property string reduPort: ""
        property string ipAddrs: ""
        property string rtpPorts: ""
        property TableModel prop_model: null
        property int leftMargin: Style.settingsLeftMargin
        readonly property bool active: group.serverState !== OrvCommonUi.Enums.ServerRedundancyState.Inactive
        // Half of a settings pane less the column spacing.
        readonly property int valueMinimumWidth: Style.settingPaneMinimumWidth / 2 - 3

        // The administrator picked `value` for the server of `role`.
        signal stateSwitchRequested(int role, int value)

        // The look of a field showing a server state: green for Active,
        // red for Inactive, plain for Standby.
        function getState(state: int): string {
            if (state === OrvCommonUi.Enums.ServerRedundancyState.Active)
                return "active"
            if (state === OrvCommonUi.Enums.ServerRedundancyState.Inactive)
                return "inactive"
            return ""
        }

        // The look of a redundancy address by its link: plain while
        // connected, red otherwise.
        function getIpAddressState(link_state: int): string {
            return link_state === OrvCommonUi.Enums.RedundancyConnectionState.Connected ? "" : "inactive"
        }

        // As wide as its details need: the page scrolls sideways below it.
        implicitWidth: group_column.implicitWidth

        ColumnLayout {
            id: group_column
            anchors.fill: parent
            spacing: 0

            RowLayout {
                spacing: 0
                Layout.leftMargin: group.leftMargin

                CommonActivityIndicator {
                    objectName: "serverLamp"
                    size: 16
                    active: group.active
                }
                // The settings pieces are inline components of another
                // file, which this Qt's lint does not resolve.
                // qmllint disable
                SettingsCommon.TitleLabel {
                    objectName: "serverTitle"
                    leftPadding: 6
                    text: group.serverName
                }
                // qmllint enable
            }

            // qmllint disable
            SettingsCommon.SettingsBackgroundRectangle {
                objectName: "serverUnavailable"
                visible: !group.active
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: group.leftMargin

                Label {
                    objectName: "serverUnavailableText"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 32
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 8
                    color: group.palette.mid
                    text: group.serverName + qsTr(" is unavailable")
                }
            }
            // qmllint enable

            CommonScrollFlickable {
                objectName: "serverDetails"
                visible: group.active
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: group.leftMargin

                ColumnLayout {
                    spacing: 5

                    InfoFrame {
                        SettingsLabel { text: qsTr("State") }
                        CommonOrvAdminComboBox {
                            id: state_box

                            objectName: "serverStateBox"
                            model: OrvCommonUi.EnumConvert.getServerRedundancyStatesExcept(
                                       [OrvCommonUi.Enums.ServerRedundancyState.Inactive], Qt.uiLanguage)
                            Layout.fillWidth: true
                            Layout.minimumWidth: group.valueMinimumWidth

                            // The box shows the reported state: a pick asks
                            // for the switch and the box goes back to what
                            // the server reports until its state changes.
                            function showReported() {
                                state_box.currentIndex = state_box.indexOfValue(group.serverState)
                            }

                            Component.onCompleted: state_box.showReported()
                            onActivated: index => {
                                const value = state_box.valueAt(index)
                                if (index >= 0 && value !== group.serverState)
                                    group.stateSwitchRequested(group.serverRole, value)
                                state_box.showReported()
                            }
                            Connections {
                                target: group
                                function onServerStateChanged() {
                                    state_box.showReported()
                                }
                            }
                        }

                        SettingsLabel { text: qsTr("Operation state") }
                        InfoField {
                            objectName: "operationStateField"
                            text: OrvCommonUi.EnumConvert.serverStateToStr(group.serverState, Qt.uiLanguage)
                            state: group.getState(group.serverState)
                            Layout.minimumWidth: group.valueMinimumWidth
                        }
                        SettingsLabel { text: qsTr("Partner state") }
                        InfoField {
                            objectName: "partnerStateField"
                            text: OrvCommonUi.EnumConvert.serverStateToStr(group.partnerState, Qt.uiLanguage)
                            state: group.getState(group.partnerState)
                        }
                        SettingsLabel { text: qsTr("Synchronized") }
                        InfoField {
                            objectName: "synchronizedField"
                            text: group.serverStorageSyncState ? qsTranslate("QmlBridge", "Yes")
                                                               : qsTranslate("QmlBridge", "No")
                        }
                    }

                    InfoFrame {
                        SettingsLabel { text: qsTr("Version") }
                        TitleRowCell { minimumWidth: group.valueMinimumWidth }
                        SettingsLabel { text: qsTr("Build version") }
                        InfoField {
                            objectName: "buildVersionField"
                            text: group.buildVersion
                        }
                        SettingsLabel { text: qsTr("Build date") }
                        InfoField {
                            objectName: "buildDateField"
                            text: group.buildDate
                        }
                    }

                    InfoFrame {
                        SettingsLabel { text: qsTr("Redundancy") }
                        TitleRowCell { minimumWidth: group.valueMinimumWidth }
                        SettingsLabel { text: qsTr("Role") }
                        InfoField {
                            objectName: "redundancyRoleField"
                            text: group.reduRole
                        }
                        SettingsLabel { text: qsTr("Operation mode") }
                        InfoField {
                            objectName: "operationModeField"
                            text: group.reduOperationMode
                        }
                        SettingsLabel { text: qsTr("IP-address A1") }
                        AddressField {
                            objectName: "addressA1Field"
                            text: group.reduAddrA1
                            state: group.getIpAddressState(group.mainLinkState)
                        }
                        SettingsLabel { text: qsTr("IP-address A2") }
                        AddressField {
                            objectName: "addressA2Field"
                            text: group.reduAddrA2
                            state: group.getIpAddressState(group.reserveLinkState)
                        }
                        SettingsLabel { text: qsTr("IP-address B1") }
                        AddressField {
                            objectName: "addressB1Field"
                            text: group.reduAddrB1
                            state: group.getIpAddressState(group.mainLinkState)
                        }
                        SettingsLabel { text: qsTr("IP-address B2") }
                        AddressField {
                            objectName: "addressB2Field"
                            text: group.reduAddrB2
                            state: group.getIpAddressState(group.reserveLinkState)
                        }
                        SettingsLabel { text: qsTr("Port") }
                        InfoField {
                            objectName: "redundancyPortField"
                            text: group.reduPort
                        }
                    }

                    InfoFrame {
                        SettingsLabel { text: qsTr("Configuration") }
                        TitleRowCell { minimumWidth: group.valueMinimumWidth }
                        SettingsLabel { text: qsTr("Additional IP-addresses") }
                        InfoField {
                            objectName: "additionalAddressesField"
                            text: group.ipAddrs
                        }
                        SettingsLabel { text: qsTr("RTP-ports range") }
                        InfoField {
                            objectName: "rtpPortsField"
                            text: group.rtpPorts
                        }
                    }

                    ServerPropertiesFrame {
                        model: group.prop_model
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    // A frame of the details: a grid pairing labels with values.
    component InfoFrame: Rectangle {
        default property alias cells: grid.data

        color: Style.pageBackgroundColor
        border.width: 1
        border.color: Style.pageBorderColor
        implicitWidth: grid.implicitWidth + 10
        implicitHeight: grid.implicitHeight + 10
        Layout.fillWidth: true

        GridLayout {
            id: grid

            anchors.fill: parent
            anchors.margins: 5
            columns: 2
            columnSpacing: 3
            rowSpacing: 5
        }
    }

    // The empty value cell of a frame's title row.
    component TitleRowCell: Item {
        property int minimumWidth: 0

        Layout.minimumWidth: minimumWidth
        Layout.fillWidth: true
    }

    component InfoField: CommonReadOnlyTextField {
        Layout.fillWidth: true
    }

    // An empty address is disabled whatever its link.
    component AddressField: InfoField {
        enabled: text !== ""
    }
}
