#pragma once
// The data of a dynamic connection: who made it and when it goes.

#include <cstdint>
#include <optional>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DynamicConnectionSpecificData
{
    virtual ~DynamicConnectionSpecificData() = default;

    std::optional<std::wstring> CreatorId;
    std::optional<std::uint64_t> TimeToRemove;

    // Adds each member that is set (the time as an integer).
    virtual void ToJson(JSON::Value& value) const;
    // Each member set when its value has the right JSON type, empty otherwise.
    // Returns true.
    virtual bool FromJson(const JSON::Value& value);

    bool operator==(const DynamicConnectionSpecificData& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace RestApi
