#pragma once
// The user roles and the areas of the user interface a user may be given, as
// the REST user record names them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
enum class UserRole : std::int32_t
{
    Abonent = 0,
    Operator = 1,
    Coordinator = 2,
    Admin = 3,
};

// The areas are numbered 0 to 35; "ConnectionsFreeAssigment" is spelled so on
// the wire.
enum class UiPermission : std::int32_t
{
    Connections = 0,
    ConnectionsAbonents = 1,
    ConnectionsGroups = 2,
    ConnectionsAutoGroups = 3,
    ConnectionsSelector = 4,
    ConnectionsSelectorDevices = 5,
    ConnectionsFreeAssigment = 6,
    ConnectionsProperties = 7,
    Devices = 8,
    DevicesProperties = 9,
    DevicesIoLayout = 10,
    Trunks = 11,
    Automation = 12,
    AutomationGpio = 13,
    AutomationStateMachines = 14,
    Logging = 15,
    LoggingStatistics = 16,
    LoggingActions = 17,
    LoggingAudit = 18,
    AudioProcessing = 19,
    Operator = 20,
    OperatorLayouts = 21,
    OperatorGroups = 22,
    Servers = 23,
    SettingsServersState = 24,
    SettingsServersStatistics = 25,
    Settings = 26,
    SettingsGeneral = 27,
    SettingsUsers = 28,
    SettingsSessionsManagement = 29,
    SettingsServers = 30,
    SettingsServerConfig = 31,
    SettingsMailServers = 32,
    SettingsTableColumns = 33,
    SettingsShortcuts = 34,
    SettingsCustomAttributes = 35,
};

// "Abonent", "Operator", "Coordinator", "Admin".
const EnumStringMap<UserRole>& UserRoleTexts();
// The permission areas' wire texts.
const EnumStringMap<UiPermission>& UiPermissionTexts();

// Value to text: the empty text for a value without a row. Text to value:
// exact; a text without a row reads as Operator (a role) or Connections (an
// area), or as no value in the optional form.
// Defined here so that a lookup costs no call.
inline const std::wstring& UserRoleToStr(UserRole role)
{
    return EnumTables::FirstUse<&UserRoleTexts>().ToStr(role);
}
inline UserRole StrToUserRole(std::wstring_view text)
{
    return EnumTables::FirstUse<&UserRoleTexts>().FindEnum(text).value_or(UserRole::Operator);
}
inline const std::wstring& UiPermissionToStr(UiPermission permission)
{
    return EnumTables::FirstUse<&UiPermissionTexts>().ToStr(permission);
}
inline std::optional<UiPermission> UiPermissionFromStr(std::wstring_view text)
{
    return EnumTables::FirstUse<&UiPermissionTexts>().FindEnum(text);
}
inline UiPermission StrToUiPermission(std::wstring_view text)
{
    return UiPermissionFromStr(text).value_or(UiPermission::Connections);
}
// Whether a permission named by text exists: no value for an unknown text.
inline std::optional<UiPermission> FindUiPermission(std::wstring_view text)
{
    return UiPermissionFromStr(text);
}

// The areas a role holds by definition, in ascending order: every area for
// Admin, the configuration areas without device, automation, audit, operator
// layout and user administration for Coordinator, the operator areas for
// Operator; none for Abonent and for a value without a role.
std::vector<UiPermission> GetUserRolePermissions(UserRole role);
} // namespace OrvanelCommon
