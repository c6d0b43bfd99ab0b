#include "intercom/UserRoleTexts.h"

namespace OrvanelCommon
{
const EnumStringMap<UserRole>& UserRoleTexts()
{
    static const EnumStringMap<UserRole> texts{
        {UserRole::Abonent, L"Abonent"},
        {UserRole::Operator, L"Operator"},
        {UserRole::Coordinator, L"Coordinator"},
        {UserRole::Admin, L"Admin"},
    };
    return texts;
}

const EnumStringMap<UiPermission>& UiPermissionTexts()
{
    static const EnumStringMap<UiPermission> texts{
        {UiPermission::Connections, L"Connections"},
        {UiPermission::ConnectionsAbonents, L"ConnectionsAbonents"},
        {UiPermission::ConnectionsGroups, L"ConnectionsGroups"},
        {UiPermission::ConnectionsAutoGroups, L"ConnectionsAutoGroups"},
        {UiPermission::ConnectionsSelector, L"ConnectionsSelector"},
        {UiPermission::ConnectionsSelectorDevices, L"ConnectionsSelectorDevices"},
        {UiPermission::ConnectionsFreeAssigment, L"ConnectionsFreeAssigment"},
        {UiPermission::ConnectionsProperties, L"ConnectionsProperties"},
        {UiPermission::Devices, L"Devices"},
        {UiPermission::DevicesProperties, L"DevicesProperties"},
        {UiPermission::DevicesIoLayout, L"DevicesIoLayout"},
        {UiPermission::Trunks, L"Trunks"},
        {UiPermission::Automation, L"Automation"},
        {UiPermission::AutomationGpio, L"AutomationGpio"},
        {UiPermission::AutomationStateMachines, L"AutomationStateMachines"},
        {UiPermission::Logging, L"Logging"},
        {UiPermission::LoggingStatistics, L"LoggingStatistics"},
        {UiPermission::LoggingActions, L"LoggingActions"},
        {UiPermission::LoggingAudit, L"LoggingAudit"},
        {UiPermission::AudioProcessing, L"AudioProcessing"},
        {UiPermission::Operator, L"Operator"},
        {UiPermission::OperatorLayouts, L"OperatorLayouts"},
        {UiPermission::OperatorGroups, L"OperatorGroups"},
        {UiPermission::Servers, L"Servers"},
        {UiPermission::SettingsServersState, L"SettingsServersState"},
        {UiPermission::SettingsServersStatistics, L"SettingsServersStatistics"},
        {UiPermission::Settings, L"Settings"},
        {UiPermission::SettingsGeneral, L"SettingsGeneral"},
        {UiPermission::SettingsUsers, L"SettingsUsers"},
        {UiPermission::SettingsSessionsManagement, L"SettingsSessionsManagement"},
        {UiPermission::SettingsServers, L"SettingsServers"},
        {UiPermission::SettingsServerConfig, L"SettingsServerConfig"},
        {UiPermission::SettingsMailServers, L"SettingsMailServers"},
        {UiPermission::SettingsTableColumns, L"SettingsTableColumns"},
        {UiPermission::SettingsShortcuts, L"SettingsShortcuts"},
        {UiPermission::SettingsCustomAttributes, L"SettingsCustomAttributes"},
    };
    return texts;
}

std::vector<UiPermission> GetUserRolePermissions(UserRole role)
{
    using P = UiPermission;
    switch (role)
    {
    case UserRole::Admin:
    {
        std::vector<UiPermission> all;
        for (int area = 0; area <= static_cast<int>(P::SettingsCustomAttributes); ++area)
            all.push_back(static_cast<UiPermission>(area));
        return all;
    }
    case UserRole::Coordinator:
        return {P::Connections,
                P::ConnectionsAbonents,
                P::ConnectionsGroups,
                P::ConnectionsAutoGroups,
                P::ConnectionsSelector,
                P::ConnectionsSelectorDevices,
                P::ConnectionsFreeAssigment,
                P::ConnectionsProperties,
                P::Devices,
                P::Trunks,
                P::Automation,
                P::Logging,
                P::LoggingStatistics,
                P::LoggingActions,
                P::AudioProcessing,
                P::Operator,
                P::Servers,
                P::SettingsServersState,
                P::SettingsServersStatistics,
                P::Settings,
                P::SettingsGeneral,
                P::SettingsServers,
                P::SettingsServerConfig,
                P::SettingsTableColumns,
                P::SettingsShortcuts,
                P::SettingsCustomAttributes};
    case UserRole::Operator:
        return {P::Operator, P::OperatorLayouts};
    default:
        return {};
    }
}
} // namespace OrvanelCommon
