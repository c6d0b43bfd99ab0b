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
    property int currentTheme: default_general_settings.saveTheme
    property int graphicsAPI: default_general_settings.graphicsAPI
    property real appScale: default_general_settings.appScale
    property bool saveBottomStackState: default_general_settings.saveBottomStackState
    property bool compactMode: default_general_settings.compactMode
    property bool autoApplyChanges: default_general_settings.autoApplyChanges
    property bool lazyLoadTabs: default_general_settings.lazyLoadTabs
    property bool showConnectionsTab: default_general_settings.showConnectionsTab
    property bool showDevicesTab: default_general_settings.showDevicesTab
    property bool showTrunksTab: default_general_settings.showTrunksTab
    property bool showAutomationTab: default_general_settings.showAutomationTab
    property bool showStatisticsTab: default_general_settings.showStatisticsTab
    property bool showAudioProcessingTab: default_general_settings.showAudioProcessingTab
    property bool showOperatorTab: default_general_settings.showOperatorTab
    property bool showServerStateTab: default_general_settings.showServerStateTab
    property bool showSettingsServersTab: default_general_settings.showSettingsServersTab
    property bool showSettingsUsersTab: default_general_settings.showSettingsUsersTab
    property bool showSettingsServerConfigTab: default_general_settings.showSettingsServerConfigTab
    property bool showSettingsMailServersTab: default_general_settings.showSettingsMailServersTab
    property bool showSettingsCustomAttributesTab: default_general_settings.showSettingsCustomAttributesTab
    property bool showDevicesServicesTab: default_general_settings.showDevicesServicesTab
    property bool operatorForcedFullScreenMode: default_general_settings.operatorForcedFullScreenMode
    property bool operatorForcedOpeningOfControlArea: default_general_settings.operatorForcedOpeningOfControlArea
    property bool confirmConnect: default_general_settings.confirmConnect
    property bool confirmDisconnect: default_general_settings.confirmDisconnect
    property bool showConnectionsToolbar: default_general_settings.showConnectionsToolbar
    property int operatorLayoutButtonsTextPixelSize: default_general_settings.operatorLayoutButtonsTextPixelSize
    property int operatorLayoutGroupsTextPixelSize: default_general_settings.operatorLayoutGroupsTextPixelSize
    property bool operatorLayoutButtonsUserWidthEnabled: default_general_settings.operatorLayoutButtonsUserWidthEnabled
    property bool operatorLayoutButtonsUserHeightEnabled: default_general_settings.operatorLayoutButtonsUserHeightEnabled
    property int operatorLayoutButtonsUserWidth: default_general_settings.operatorLayoutButtonsUserWidth
    property int operatorLayoutButtonsUserHeight: default_general_settings.operatorLayoutButtonsUserHeight
    property int controlDefaultModeCellWidth: default_general_settings.controlDefaultModeCellWidth
    property int controlDefaultModeCellHeight: default_general_settings.controlDefaultModeCellHeight
    property int controlExtendedModeCellWidth: default_general_settings.controlExtendedModeCellWidth
    property int controlExtendedModeCellHeight: default_general_settings.controlExtendedModeCellHeight
    property int controlSimplifiedModeCellWidth: default_general_settings.controlSimplifiedModeCellWidth
    property int controlSimplifiedModeCellHeight: default_general_settings.controlSimplifiedModeCellHeight
    property bool showAudioIndicatorTickmarks: default_general_settings.showAudioIndicatorTickmarks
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
        const defaults = default_general_settings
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
        const defaults = default_general_settings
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
