// The window's keyboard shortcuts (group "Shortcuts"): one key sequence per
// action, in the text form of key sequences. The settings view edits them by
// name; ShortcutActions.qml binds each to its action, so a new sequence acts
// at once.
import QtQml
import admin.gui

CommonSettings {
    category: "Shortcuts"

    property string openConnectionsTab: "F1"
    property string openDevicesTab: "F2"
    property string openTrunkTab: "F3"
    property string openAutomationTab: "F4"
    property string openSettingsTab: "F5"
    property string openStatisticsTab: "F6"
    property string openStateTab: "F7"
    property string enableFullscreenMode: "F11"
    property string openCloseControlTab: "Ctrl+W"
    property string setFocusToFilterTextField: "Home"
    property string resetFilters: "Ctrl+R"
    property string openSettingsMenu: "Ctrl+S"
    property string switchingBetweenWorkspaceHalves: "Tab"
    property string switchingBetweenAbonentsGroupsProperties: "Shift+Tab"
    property string switchingBetweenAbonentsGroupsFilters: "Ctrl+Tab"
    property string followToAssignedAbonent: "F"
    property string collapseExpandAllTableRows: "Alt+Q"
    property string assignAbonetSlotForControl: "Alt+R"
    property string collapseExpandAllPropertiesAreas: "Alt+\\"
    property string expandDevicePropertiesArea: "Alt+1"
    property string expandLevelsArea: "Alt+2"
    property string expandVx6xxSpecificPropertiesArea: "Alt+3"
    property string onOffListenToSelectedAbonent: "Alt+U"
    property string onOffSpeakToSelectedAbonent: "Alt+S"
    property string onOffDialogToSelectedAbonent: "Alt+I"
    property string onOffTone1OnSelectedAbonent: "Alt+T"
    property string onOffLoopOnSelectedAbonent: "Alt+Y"
    property string onOffLoopBackOnSelectedAbonent: "Alt+G"
    property string disableAllInstalledTestModes: "Alt+O"
    property string createGroup: "Alt+N"
    property string resetSelection: "Esc"
    property string toggleSearchBar: "Ctrl+F"
}
