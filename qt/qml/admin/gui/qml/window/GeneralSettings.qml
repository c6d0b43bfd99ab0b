// The window's general settings (group "General_settings"), which the
// general settings view edits: every key but "initialized",
// "pushToTalkAllowed", "currentTheme" and the stored texts takes its default
// from the window's defaults object (DefaultGeneralSettings.qml). At the
// first start the defaults are applied; at later starts the stored column
// lists and control mode become the data manager's and the window's again.
// Only a file without any key of the group is a first start: a file that
// lacks just "initialized" (written by hand, or by an older version) keeps
// its values, the interface scale the program entry has already applied
// among them.
import QtQml
import admin.gui

CommonSettings {
    id: settings

    property bool initialized: false
    property int currentTheme: appWindow.defaultGeneralSettings.saveTheme
    property int graphicsAPI: appWindow.defaultGeneralSettings.graphicsAPI
    property real appScale: appWindow.defaultGeneralSettings.appScale
    property bool saveBottomStackState: appWindow.defaultGeneralSettings.saveBottomStackState
    property bool compactMode: appWindow.defaultGeneralSettings.compactMode
    property bool autoApplyChanges: appWindow.defaultGeneralSettings.autoApplyChanges
    property bool lazyLoadTabs: appWindow.defaultGeneralSettings.lazyLoadTabs
    property bool showConnectionsTab: appWindow.defaultGeneralSettings.showConnectionsTab
    property bool showDevicesTab: appWindow.defaultGeneralSettings.showDevicesTab
    property bool showTrunksTab: appWindow.defaultGeneralSettings.showTrunksTab
    property bool showAutomationTab: appWindow.defaultGeneralSettings.showAutomationTab
    property bool showStatisticsTab: appWindow.defaultGeneralSettings.showStatisticsTab
    property bool showAudioProcessingTab: appWindow.defaultGeneralSettings.showAudioProcessingTab
    property bool showOperatorTab: appWindow.defaultGeneralSettings.showOperatorTab
    property bool showServerStateTab: appWindow.defaultGeneralSettings.showServerStateTab
    property bool showSettingsServersTab: appWindow.defaultGeneralSettings.showSettingsServersTab
    property bool showSettingsUsersTab: appWindow.defaultGeneralSettings.showSettingsUsersTab
    property bool showSettingsServerConfigTab: appWindow.defaultGeneralSettings.showSettingsServerConfigTab
    property bool showSettingsMailServersTab: appWindow.defaultGeneralSettings.showSettingsMailServersTab
    property bool showSettingsCustomAttributesTab: appWindow.defaultGeneralSettings.showSettingsCustomAttributesTab
    property bool showDevicesServicesTab: appWindow.defaultGeneralSettings.showDevicesServicesTab
    property bool operatorForcedFullScreenMode: appWindow.defaultGeneralSettings.operatorForcedFullScreenMode
    property bool operatorForcedOpeningOfControlArea: appWindow.defaultGeneralSettings.operatorForcedOpeningOfControlArea
    property bool confirmConnect: appWindow.defaultGeneralSettings.confirmConnect
    property bool confirmDisconnect: appWindow.defaultGeneralSettings.confirmDisconnect
    property bool showConnectionsToolbar: appWindow.defaultGeneralSettings.showConnectionsToolbar
    property int operatorLayoutButtonsTextPixelSize: appWindow.defaultGeneralSettings.operatorLayoutButtonsTextPixelSize
    property int operatorLayoutGroupsTextPixelSize: appWindow.defaultGeneralSettings.operatorLayoutGroupsTextPixelSize
    property bool operatorLayoutButtonsUserWidthEnabled: appWindow.defaultGeneralSettings.operatorLayoutButtonsUserWidthEnabled
    property bool operatorLayoutButtonsUserHeightEnabled: appWindow.defaultGeneralSettings.operatorLayoutButtonsUserHeightEnabled
    property int operatorLayoutButtonsUserWidth: appWindow.defaultGeneralSettings.operatorLayoutButtonsUserWidth
    property int operatorLayoutButtonsUserHeight: appWindow.defaultGeneralSettings.operatorLayoutButtonsUserHeight
    property int controlDefaultModeCellWidth: appWindow.defaultGeneralSettings.controlDefaultModeCellWidth
    property int controlDefaultModeCellHeight: appWindow.defaultGeneralSettings.controlDefaultModeCellHeight
    property int controlExtendedModeCellWidth: appWindow.defaultGeneralSettings.controlExtendedModeCellWidth
    property int controlExtendedModeCellHeight: appWindow.defaultGeneralSettings.controlExtendedModeCellHeight
    property int controlSimplifiedModeCellWidth: appWindow.defaultGeneralSettings.controlSimplifiedModeCellWidth
    property int controlSimplifiedModeCellHeight: appWindow.defaultGeneralSettings.controlSimplifiedModeCellHeight
    property bool showAudioIndicatorTickmarks: appWindow.defaultGeneralSettings.showAudioIndicatorTickmarks
    property bool pushToTalkAllowed: false
    property list<string> storedAbonentsSelectedColumnRoles: []
    property list<string> storedDevicesSelectedColumnRoles: []
    property list<string> storedSelectorSelectedColumnRoles: []
    property list<string> storedSelectorDevicesSelectedColumnRoles: []
    property string storedControlMode: ""

    // The column lists, the control mode and the theme go back to their
    // defaults, then every key the defaults object names; the flags of the
    // first start and push-to-talk stay, and the stored texts are written
    // from the current values at exit.
    function resetDefaults() {
        const defaults = appWindow.defaultGeneralSettings
        const manager = settings.dataManager()
        if (manager) {
            manager.abonentsAvailableColumns = Array.from(defaults.abonentsAvailableColumns)
            manager.devicesAvailableColumns = Array.from(defaults.devicesAvailableColumns)
            manager.selectorAvailableColumns = Array.from(defaults.selectorAvailableColumns)
            manager.selectorDevicesAvailableColumns = Array.from(defaults.selectorDevicesAvailableColumns)
        }
        appWindow.controlMode = defaults.controlMode
        appWindow.setTheme(defaults.saveTheme)
        for (const key of defaults.resetKeys)
            settings[key] = defaults[key]
    }

    // The stored texts from the data manager's column lists and the window's
    // control mode (at exit).
    function storeCurrentValues() {
        const manager = settings.dataManager()
        if (manager) {
            storedAbonentsSelectedColumnRoles = appWindow.columnRolesListToStringList(manager.abonentsAvailableColumns)
            storedDevicesSelectedColumnRoles = appWindow.columnRolesListToStringList(manager.devicesAvailableColumns)
            storedSelectorSelectedColumnRoles = appWindow.columnRolesListToStringList(manager.selectorAvailableColumns)
            storedSelectorDevicesSelectedColumnRoles =
                appWindow.columnRolesListToStringList(manager.selectorDevicesAvailableColumns)
        }
        storedControlMode = appWindow.controlModeToStr(appWindow.controlMode)
    }

    // The manager's column sets take a script array: QML converts no typed
    // list to a set.
    // Not yet published while the program has no data manager.
    function dataManager(): QtObject {
        return typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
    }

    // A stored column list as roles: names no longer known dropped, the
    // default list for an empty one, the title column always there; only
    // the roles `used` accepts (all when none is given).
    function storedColumns(names: list<string>, defaults: list<int>, used: var): list<int> {
        let roles = appWindow.stringListToColumnRolesList(names)
        if (roles.length === 0)
            roles = Array.from(defaults)
        else if (!roles.includes(Enums.Role.TreeTitleOrId))
            roles.push(Enums.Role.TreeTitleOrId)
        return used ? roles.filter(role => used(role)) : roles
    }

    function restoreStoredValues() {
        const defaults = appWindow.defaultGeneralSettings
        const manager = settings.dataManager()
        if (manager) {
            const model = typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model : null
            manager.abonentsAvailableColumns = Array.from(storedColumns(storedAbonentsSelectedColumnRoles,
                defaults.abonentsAvailableColumns, model ? role => model.roleIsUsedInDevAboSlotTree(role) : null))
            manager.devicesAvailableColumns = Array.from(storedColumns(storedDevicesSelectedColumnRoles,
                defaults.devicesAvailableColumns, model ? role => model.roleIsUsedInDevicesTable(role) : null))
            manager.selectorAvailableColumns = Array.from(storedColumns(storedSelectorSelectedColumnRoles,
                defaults.selectorAvailableColumns, null))
            manager.selectorDevicesAvailableColumns = Array.from(storedColumns(storedSelectorDevicesSelectedColumnRoles,
                defaults.selectorDevicesAvailableColumns, null))
        }
        appWindow.controlMode = appWindow.controlModeFromStr(storedControlMode)
        appWindow.setTheme(currentTheme)
    }

    category: "General_settings"

    Component.onCompleted: {
        if (!initialized && !hasStoredValues())
            resetDefaults()
        else
            restoreStoredValues()
        initialized = true
    }
}
