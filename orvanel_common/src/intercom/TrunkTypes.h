#pragma once
// Role and operation mode of a trunk device, with their wire texts. The
// texts travel as "Role" and "OperationMode" of the trunk records.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class TrunkRole : std::int32_t
{
    Master = 0,
    Partner = 1,
    Unknown = 2,
};

enum class TrunkOperationMode : std::int32_t
{
    Conference = 0,
    Proxy = 1,
};

// The value's text; the empty text for a value without a row.
const std::wstring& TrunkRoleToStr(TrunkRole role);
const std::wstring& TrunkOperationModeToStr(TrunkOperationMode mode);

// The value of a text (exact, case-sensitive); empty for an absent text or
// a text without a row.
std::optional<TrunkRole> TrunkRoleFromOptStr(const std::optional<std::wstring>& text);
// Master for an absent text or a text without a row.
TrunkRole StrToTrunkRole(std::wstring_view text);
std::optional<TrunkOperationMode> TrunkOperationModeFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
