#pragma once
// The server's login rules: blocking after failed logins. Every member is
// optional.

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct UserLoginPolicy
{
    // Block a user after too many failed logins.
    std::optional<bool> blockUserOnMaxRetry;
    std::optional<std::uint32_t> maxLoginRetries;
    // Seconds a blocked user stays blocked.
    std::optional<std::uint32_t> blockTimeSec;
    // Seconds after which the count of failed logins is forgotten.
    std::optional<std::uint32_t> failedLoginAttemptResetTimeSec;
    std::optional<bool> useLoginPolicy;

    // Unset when missing or unreadable. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // The set members; a record with none set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const UserLoginPolicy& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
