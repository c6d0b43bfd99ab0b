// The settings of one side of the Connections tab (the window holds one per
// side, told apart by `right`): its pages, filters, expanded trees and table
// layouts. Defaults come from the window's DefaultConnectionsSideSettings.
import QtQml
import admin.gui

CommonSettings {
    id: settings

    property bool initialized: false
    property bool right: false
    property bool expandedAllAbonents: appWindow.defaultConnectionsSideSettings.expandedAllAbonents
    property bool expandedAllGroups: appWindow.defaultConnectionsSideSettings.expandedAllGroups
    property bool expandedAllAutogroups: appWindow.defaultConnectionsSideSettings.expandedAllAutogroups
    property bool expandedAllProxyGroups: appWindow.defaultConnectionsSideSettings.expandedAllProxyGroups
    property bool expandedAllSelectorDevices: appWindow.defaultConnectionsSideSettings.expandedAllSelectorDevices
    property int currentTabIndex: appWindow.defaultConnectionsSideSettings.currentTabIndex
    property int channelSlotsFilter: appWindow.defaultConnectionsSideSettings.channelSlotsFilter
    property string abonentsFilter: appWindow.defaultConnectionsSideSettings.abonentsFilter
    property string groupsFilter: appWindow.defaultConnectionsSideSettings.groupsFilter
    property string autoGroupsFilter: appWindow.defaultConnectionsSideSettings.autoGroupsFilter
    property string proxyGroupsFilter: appWindow.defaultConnectionsSideSettings.proxyGroupsFilter
    property string selectorDevicesFilter: appWindow.defaultConnectionsSideSettings.selectorDevicesFilter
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
    property bool showAbonentsTab: appWindow.defaultConnectionsSideSettings.showAbonentsTab
    property bool showGroupsTab: appWindow.defaultConnectionsSideSettings.showGroupsTab
    property bool showAutogroupsTab: appWindow.defaultConnectionsSideSettings.showAutogroupsTab
    property bool showSelectorTab: appWindow.defaultConnectionsSideSettings.showSelectorTab
    property bool showSelectorDevicesTab: appWindow.defaultConnectionsSideSettings.showSelectorDevicesTab
    property bool showProxyGroupsTab: appWindow.defaultConnectionsSideSettings.showProxyGroupsTab
    property bool showPropertiesTab: appWindow.defaultConnectionsSideSettings.showPropertiesTab
    property bool showDynamicPartnersTab: right

    // The pages' default columns, no column order or width of the user's,
    // every other key its default; "initialized" and "right" stay.
    function resetDefaults() {
        const defaults = appWindow.defaultConnectionsSideSettings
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
