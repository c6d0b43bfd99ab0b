// The settings of one side of the Connections tab (the window holds one per
// side, told apart by `right`): its pages, filters, expanded trees and table
// layouts. Defaults come from the window's DefaultConnectionsSideSettings.
import QtQml
import admin.gui

CommonSettings {
    id: settings

    property bool initialized: false
    property bool right: false
    property bool expandedAllAbonents: default_connections_side_settings.expandedAllAbonents
    property bool expandedAllGroups: default_connections_side_settings.expandedAllGroups
    property bool expandedAllAutogroups: default_connections_side_settings.expandedAllAutogroups
    property bool expandedAllProxyGroups: default_connections_side_settings.expandedAllProxyGroups
    property bool expandedAllSelectorDevices: default_connections_side_settings.expandedAllSelectorDevices
    property int currentTabIndex: default_connections_side_settings.currentTabIndex
    property int channelSlotsFilter: default_connections_side_settings.channelSlotsFilter
    property string abonentsFilter: default_connections_side_settings.abonentsFilter
    property string groupsFilter: default_connections_side_settings.groupsFilter
    property string autoGroupsFilter: default_connections_side_settings.autoGroupsFilter
    property string proxyGroupsFilter: default_connections_side_settings.proxyGroupsFilter
    property string selectorDevicesFilter: default_connections_side_settings.selectorDevicesFilter
    property var stateFilterSelectedValues: []
    property var typeFilterSelectedValues: []
    property list<string> storedAbonentsColumnRoles: []
    property list<string> storedAbonentsColumnsOrder: []
    property var storedAbonentsManualColumnWidths: ({})
    property list<string> storedGroupsColumnRoles: []
    property list<string> storedGroupsColumnsOrder: []
    property var storedGroupsManualColumnWidths: ({})
    property list<string> storedAutogroupsColumnRoles: []
    property list<string> storedAutogroupsColumnsOrder: []
    property var storedAutogroupsManualColumnWidths: ({})
    property list<string> storedProxyGroupsColumnRoles: []
    property list<string> storedProxyGroupsColumnsOrder: []
    property var storedProxyGroupsManualColumnWidths: ({})
    property list<string> storedSelectorColumnsOrder: []
    property var storedSelectorManualColumnWidths: ({})
    property list<string> storedSelectorDevicesColumnRoles: []
    property list<string> storedSelectorDevicesColumnsOrder: []
    property var storedSelectorDevicesManualColumnWidths: ({})
    property bool showAbonentsTab: default_connections_side_settings.showAbonentsTab
    property bool showGroupsTab: default_connections_side_settings.showGroupsTab
    property bool showAutogroupsTab: default_connections_side_settings.showAutogroupsTab
    property bool showSelectorTab: default_connections_side_settings.showSelectorTab
    property bool showSelectorDevicesTab: default_connections_side_settings.showSelectorDevicesTab
    property bool showProxyGroupsTab: default_connections_side_settings.showProxyGroupsTab
    property bool showPropertiesTab: default_connections_side_settings.showPropertiesTab
    property bool showDynamicPartnersTab: right

    // The pages' default columns, no column order or width of the user's,
    // every other key its default; "initialized" and "right" stay.
    function resetDefaults() {
        const defaults = default_connections_side_settings
        const groupsNames = appWindow.columnRolesListToStringList(defaults.groupsColumnRoles)
        storedAbonentsColumnRoles = appWindow.columnRolesListToStringList(defaults.abonentsColumnRoles)
        storedGroupsColumnRoles = groupsNames
        storedAutogroupsColumnRoles = groupsNames
        storedProxyGroupsColumnRoles = groupsNames
        storedSelectorDevicesColumnRoles = appWindow.columnRolesListToStringList(defaults.selectorDevicesColumnRoles)
        storedAbonentsColumnsOrder = []
        storedGroupsColumnsOrder = []
        storedAutogroupsColumnsOrder = []
        storedProxyGroupsColumnsOrder = []
        storedSelectorColumnsOrder = []
        storedSelectorDevicesColumnsOrder = []
        storedAbonentsManualColumnWidths = {}
        storedGroupsManualColumnWidths = {}
        storedAutogroupsManualColumnWidths = {}
        storedProxyGroupsManualColumnWidths = {}
        storedSelectorManualColumnWidths = []
        storedSelectorDevicesManualColumnWidths = []
        for (const key of defaults.resetKeys) {
            const value = defaults[key]
            settings[key] = Array.isArray(value) ? Array.from(value) : value
        }
        showDynamicPartnersTab = right
    }
}
