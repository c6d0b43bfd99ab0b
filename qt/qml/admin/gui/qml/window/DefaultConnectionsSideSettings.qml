// The defaults of the settings of a side of the Connections tab
// (ConnectionsSideAreaSettings.qml), with the default column lists of its
// pages.
import QtQml
import admin.gui

QtObject {
    // The keys the reset puts back to these values.
    readonly property list<string> resetKeys: [
        "expandedAllAbonents", "expandedAllGroups", "expandedAllAutogroups", "expandedAllProxyGroups",
        "expandedAllSelectorDevices", "currentTabIndex", "channelSlotsFilter", "abonentsFilter", "groupsFilter",
        "autoGroupsFilter", "proxyGroupsFilter", "selectorDevicesFilter", "stateFilterSelectedValues",
        "typeFilterSelectedValues", "showAbonentsTab", "showGroupsTab", "showAutogroupsTab", "showSelectorTab",
        "showSelectorDevicesTab", "showProxyGroupsTab", "showPropertiesTab"]

    readonly property bool expandedAllAbonents: false
    readonly property bool expandedAllGroups: false
    readonly property bool expandedAllAutogroups: false
    readonly property bool expandedAllProxyGroups: false
    readonly property bool expandedAllSelectorDevices: false
    readonly property int currentTabIndex: 0
    readonly property int channelSlotsFilter: Enums.ChannelSlotsFilterType.NoEmptyPage
    readonly property string abonentsFilter: ""
    readonly property string groupsFilter: ""
    readonly property string autoGroupsFilter: ""
    readonly property string proxyGroupsFilter: ""
    readonly property string selectorDevicesFilter: ""
    readonly property var stateFilterSelectedValues: []
    readonly property var typeFilterSelectedValues: []
    readonly property bool showAbonentsTab: true
    readonly property bool showGroupsTab: true
    readonly property bool showAutogroupsTab: false
    readonly property bool showSelectorTab: false
    readonly property bool showSelectorDevicesTab: false
    readonly property bool showProxyGroupsTab: false
    readonly property bool showPropertiesTab: true

    readonly property list<int> abonentsColumnRoles: [
        Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.VuIndicator, Enums.Role.Status,
        Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState]
    readonly property list<int> groupsColumnRoles: [
        Enums.Role.TreeTitleOrId, Enums.Role.TreeType, Enums.Role.IcomSelfRole, Enums.Role.IcomSelfOperationMode,
        Enums.Role.IcomSelfConnectState, Enums.Role.IcomConnectionSubtype]
    readonly property list<int> selectorDevicesColumnRoles: [
        Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole, Enums.Role.IcomSelfOperationMode,
        Enums.Role.IcomSelfConnectState]
}
