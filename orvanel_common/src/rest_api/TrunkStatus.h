#pragma once
// The link status of one end of a trunk, filled by the server: the trunk link
// as a whole and the links to the servers A and B over both networks.

#include "intercom/DeviceConnectionState.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct TrunkStatus
{
    using LinkState = OrvanelCommon::DeviceConnectionState;

    LinkState overallLinkState = LinkState::Disconnected;
    LinkState linkStateA1 = LinkState::Disconnected;
    LinkState linkStateA2 = LinkState::Disconnected;
    LinkState linkStateB1 = LinkState::Disconnected;
    LinkState linkStateB2 = LinkState::Disconnected;

    // "Connected", "Disconnected" and "NotConfigured" read as themselves;
    // every other text, a missing member or another JSON type as
    // Disconnected. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // All five keys: "Disconnected", "Connected", and "NotConfigured" for
    // every other value.
    void ToJson(JSON::Value& value) const;

    bool operator==(const TrunkStatus& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
