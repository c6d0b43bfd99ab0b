#pragma once
// The server's password rules. Every member is optional.

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct PasswordPolicyConfig
{
    std::optional<std::uint16_t> minLength;
    std::optional<std::uint16_t> maxLength;
    std::optional<bool> requireCapital;
    std::optional<bool> requireSymbol;
    std::optional<bool> latinOnly;
    std::optional<std::uint32_t> passwordExpirationPeriod;
    // Number of earlier passwords remembered.
    std::optional<std::uint32_t> passwordHistorySize;
    // Password fields briefly show the last typed character.
    std::optional<bool> showLastLiteral;
    // Password fields echo nothing at all.
    std::optional<bool> hideLiterals;
    std::optional<bool> enablePasswordAnalyzer;
    std::optional<bool> usePasswordPolicy;

    // Unset when missing or unreadable (a length above 65535 included).
    // Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // The set members; a record with none set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const PasswordPolicyConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
