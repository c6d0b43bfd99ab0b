// The defaults of the window's general settings (window/GeneralSettings.qml),
// under the same names, with the default column lists of the data manager
// and the default control mode.
import QtQml
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

QtObject {
    // The keys the reset puts back to these values.
    readonly property list<string> resetKeys: [
        "graphicsAPI", "appScale", "saveBottomStackState", "compactMode", "autoApplyChanges", "lazyLoadTabs",
        "showConnectionsTab", "showDevicesTab", "showTrunksTab", "showAutomationTab", "showStatisticsTab",
        "showAudioProcessingTab", "showOperatorTab", "showServerStateTab", "showSettingsServersTab",
        "showSettingsUsersTab", "showSettingsServerConfigTab", "showSettingsMailServersTab",
        "showSettingsCustomAttributesTab", "showDevicesServicesTab", "operatorForcedFullScreenMode",
        "operatorForcedOpeningOfControlArea", "confirmConnect", "confirmDisconnect", "showConnectionsToolbar",
        "operatorLayoutButtonsTextPixelSize", "operatorLayoutGroupsTextPixelSize",
        "operatorLayoutButtonsUserWidthEnabled", "operatorLayoutButtonsUserHeightEnabled",
        "operatorLayoutButtonsUserWidth", "operatorLayoutButtonsUserHeight", "controlDefaultModeCellWidth",
        "controlDefaultModeCellHeight", "controlExtendedModeCellWidth", "controlExtendedModeCellHeight",
        "controlSimplifiedModeCellWidth", "controlSimplifiedModeCellHeight", "showAudioIndicatorTickmarks"]

    readonly property int saveTheme: OrvCommonUi.ColorSchemeHint.Light
    readonly property int graphicsAPI: OrvCommonUi.Enums.QtQuickBackend.Default
    readonly property real appScale: 1
    readonly property bool saveBottomStackState: false
    readonly property bool compactMode: false
    readonly property bool autoApplyChanges: false
    readonly property bool lazyLoadTabs: false
    readonly property bool showConnectionsTab: true
    readonly property bool showDevicesTab: true
    readonly property bool showTrunksTab: true
    readonly property bool showAutomationTab: true
    readonly property bool showStatisticsTab: true
    readonly property bool showAudioProcessingTab: true
    readonly property bool showOperatorTab: false
    readonly property bool showServerStateTab: true
    readonly property bool showSettingsServersTab: true
    readonly property bool showSettingsUsersTab: true
    readonly property bool showSettingsServerConfigTab: true
    readonly property bool showSettingsMailServersTab: true
    readonly property bool showSettingsCustomAttributesTab: true
    readonly property bool showDevicesServicesTab: false
    readonly property bool operatorForcedFullScreenMode: false
    readonly property bool operatorForcedOpeningOfControlArea: false
    readonly property bool confirmConnect: false
    readonly property bool confirmDisconnect: false
    readonly property bool showConnectionsToolbar: true
    readonly property int operatorLayoutButtonsTextPixelSize: 14
    readonly property int operatorLayoutGroupsTextPixelSize: 14
    readonly property bool operatorLayoutButtonsUserWidthEnabled: false
    readonly property bool operatorLayoutButtonsUserHeightEnabled: false
    readonly property int operatorLayoutButtonsUserWidth: 80
    readonly property int operatorLayoutButtonsUserHeight: 80
    readonly property int controlDefaultModeCellWidth: 150
    readonly property int controlDefaultModeCellHeight: 300
    readonly property int controlExtendedModeCellWidth: 150
    readonly property int controlExtendedModeCellHeight: 300
    readonly property int controlSimplifiedModeCellWidth: 150
    readonly property int controlSimplifiedModeCellHeight: 150
    readonly property bool showAudioIndicatorTickmarks: false

    readonly property list<int> abonentsAvailableColumns: [
        Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.VuIndicator, Enums.Role.Status,
        Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
    readonly property list<int> devicesAvailableColumns: [
        Enums.Role.TreeTitleOrId, Enums.Role.DeviceId, Enums.Role.TreeType, Enums.Role.VuIndicator,
        Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
        Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2]
    readonly property list<int> selectorAvailableColumns: [
        Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole, Enums.Role.IcomSelfOperationMode,
        Enums.Role.IcomSelfConnectState, Enums.Role.Status, Enums.Role.AbonentInLevel, Enums.Role.AbonentInGain]
    readonly property list<int> selectorDevicesAvailableColumns: [
        Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole, Enums.Role.IcomSelfOperationMode,
        Enums.Role.IcomSelfConnectState]
    readonly property int controlMode: Main.ControlMode.Default
}
