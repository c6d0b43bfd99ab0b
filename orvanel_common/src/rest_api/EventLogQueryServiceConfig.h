#pragma once
// A service through which the log, statistics and audit views query the
// server's event logs: its address and the login at it.
//
// "Password" travels exactly as the server expects it; nothing may log it or
// put it into an error text: the record's log form (LogText) shows "***" in
// its place.

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct EventLogQueryServiceConfig
{
    std::wstring url;
    std::wstring login;
    std::wstring password;

    // Each key: missing or not a text gives the empty text. Never throws.
    // Returns true.
    bool FromJson(const JSON::Value& value);
    // All three keys, always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const EventLogQueryServiceConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
