#pragma once
// The kinds of audit records ("ActionType"). Value to text gives the empty
// text for a value without a row; text to value is exact (case-sensitive)
// and empty for a text without a row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon::IcomEventLogging
{
enum class AuditActionType : std::int32_t
{
    Authorization = 0,
    Logout = 1,
    CreateUser = 2,
    DeleteUser = 3,
    ChangeUserRole = 4,
    ChangeUserName = 5,
    ChangeUserPassword = 6,
    ResetUserPassword = 7,
    AbonentEnableDBLogging = 8,
    LoginDoppelgangerVx6xx = 9,
    NotAuditEvent = 10,
};

const std::wstring& AuditActionTypeToStr(AuditActionType type);
std::optional<AuditActionType> AuditActionTypeFromStr(std::wstring_view text);
} // namespace OrvanelCommon::IcomEventLogging
