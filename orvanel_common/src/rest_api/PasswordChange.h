#pragma once
// The body of a password change. Only written.
//
// Both passwords travel exactly as the server expects them; nothing may log
// them or put them into an error text: the record's log form (LogText) shows
// "***" in their place.

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct PasswordChange
{
    // The user whose password changes.
    std::wstring login;
    std::wstring oldPassword;
    std::wstring newPassword;
    std::wstring workstationId;

    // All four keys, always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const PasswordChange& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
