#pragma once
// Signal activation levels of an abonent or a device ("VoxThresholds").

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct VoxThresholds
{
    std::optional<float> SignalActivationLevel;
    std::optional<float> SignalDeactivationLevel;
    std::optional<std::uint32_t> SignalDeactivationCount;

    // Whether any level is set: a record with none is not written at all.
    bool HasAny() const;

    // Each member from its key, unset when missing or unreadable. Returns true.
    bool FromJson(const JSON::Value& value);
    // Each set member.
    void ToJson(JSON::Value& value) const;

    bool operator==(const VoxThresholds& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
