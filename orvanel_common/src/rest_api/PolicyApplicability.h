#pragma once
// Which applications the password and login policies protect. Both members
// are optional.

#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct PolicyApplicability
{
    // The administrator application.
    std::optional<bool> adminAppPasswordProtection;
    // The client applications.
    std::optional<bool> clientAppPasswordProtection;

    // Unset when missing or unreadable. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // The set members; a record with none set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const PolicyApplicability& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
