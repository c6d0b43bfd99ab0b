// One action per stored shortcut of the window (ShortcutsSettings.qml): its
// sequence the stored one, enabled always, while the data is loaded, or
// while it is loaded and the Connections tab is current; firing it emits the
// window's signal "<key>Shortcut".
import QtQml
import QtQuick.Controls

Instantiator {
    model: [
        { "key": "openConnectionsTab", "when": "loaded" },
        { "key": "openDevicesTab", "when": "loaded" },
        { "key": "openTrunkTab", "when": "loaded" },
        { "key": "openAutomationTab", "when": "loaded" },
        { "key": "openSettingsTab", "when": "loaded" },
        { "key": "openStatisticsTab", "when": "loaded" },
        { "key": "openStateTab", "when": "loaded" },
        { "key": "enableFullscreenMode", "when": "always" },
        { "key": "openCloseControlTab", "when": "always" },
        { "key": "setFocusToFilterTextField", "when": "loaded" },
        { "key": "resetFilters", "when": "loaded" },
        { "key": "openSettingsMenu", "when": "loaded" },
        { "key": "switchingBetweenWorkspaceHalves", "when": "connections" },
        { "key": "switchingBetweenAbonentsGroupsProperties", "when": "connections" },
        { "key": "switchingBetweenAbonentsGroupsFilters", "when": "connections" },
        { "key": "followToAssignedAbonent", "when": "connections" },
        { "key": "collapseExpandAllTableRows", "when": "connections" },
        { "key": "assignAbonetSlotForControl", "when": "loaded" },
        { "key": "collapseExpandAllPropertiesAreas", "when": "loaded" },
        { "key": "expandDevicePropertiesArea", "when": "loaded" },
        { "key": "expandLevelsArea", "when": "loaded" },
        { "key": "expandVx6xxSpecificPropertiesArea", "when": "loaded" },
        { "key": "onOffListenToSelectedAbonent", "when": "loaded" },
        { "key": "onOffSpeakToSelectedAbonent", "when": "loaded" },
        { "key": "onOffDialogToSelectedAbonent", "when": "loaded" },
        { "key": "onOffTone1OnSelectedAbonent", "when": "loaded" },
        { "key": "onOffLoopOnSelectedAbonent", "when": "loaded" },
        { "key": "onOffLoopBackOnSelectedAbonent", "when": "loaded" },
        { "key": "disableAllInstalledTestModes", "when": "loaded" },
        { "key": "createGroup", "when": "connections" },
        { "key": "resetSelection", "when": "loaded" },
        { "key": "toggleSearchBar", "when": "loaded" }
    ]

    delegate: Action {
        required property var modelData

        shortcut: appWindow.shortcutsSettings[modelData.key]
        enabled: modelData.when === "always"
                 || appWindow.dataLoaded && (modelData.when !== "connections" || appWindow.inConnectionsArea)
        onTriggered: appWindow[modelData.key + "Shortcut"]()
    }
}
