#pragma once
// A DECT handset whose registration ends.

#include <cstdint>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct DectUnregistrationInfo
{
    std::wstring UnitId;
    std::uint32_t ChannelNum = 0;

    // Adds "UnitId" and "ChannelNum".
    void ToJson(JSON::Value& value) const;
    // Both keys with their defaults (empty, 0). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DectUnregistrationInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
