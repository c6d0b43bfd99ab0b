#pragma once
// A DECT handset that is present: its controller type, id and channel.

#include <cstdint>
#include <string>

#include "intercom/DectTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace Network::Orvanel
{
struct DectUnitPresenceInfo
{
    OrvanelCommon::DectCtrlType type = OrvanelCommon::DectCtrlType::VX606;
    std::wstring id;
    std::uint32_t channel = 0;

    // Adds "dect-unit-type" (text), "dect-unit-id" and "channel-num".
    void ToJson(JSON::Value& value) const;
    // The three keys with their defaults (VX606, empty, 0). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DectUnitPresenceInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace Network::Orvanel
