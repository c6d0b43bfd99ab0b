#pragma once
// A user account of the server.
//
// "Password" and "PasswordHistory" travel exactly as the server expects them;
// nothing may log them or put them into an error text: the record's log form
// (LogText) shows "***" in their place.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "intercom/UserRoleTexts.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct User
{
    std::wstring id;
    std::optional<std::wstring> name;
    std::optional<std::wstring> password;
    std::optional<OrvanelCommon::UserRole> role;
    std::optional<std::vector<OrvanelCommon::UiPermission>> permissions;
    std::optional<bool> blocked;
    std::optional<std::wstring> blockReason;
    std::optional<std::int64_t> unblockTime;
    // Milliseconds since 1970-01-01 UTC.
    std::optional<std::int64_t> passwordExpirationTime;
    std::optional<std::deque<std::wstring>> passwordHistory;

    // Reads every key; members whose key is missing stay unset. "Role" that is
    // not a string, or names no role, reads as Operator; a permission text
    // that names no area reads as area 0, and the list ends at the first
    // element that is not a string. Throws JSON::Exception ("access object{}
    // item for non-object object") when `value` is not an object, after "Id",
    // "Name" and "Password" have taken their defaults. Returns true.
    bool FromJson(const JSON::Value& value);
    // "Id" always, every other member when set, in the order of the members.
    void ToJson(JSON::Value& value) const;

    bool operator==(const User& other) const;

    // "Password" and "PasswordHistory" are secret.
    static const RecordFields& Fields();
};
} // namespace RestApi
