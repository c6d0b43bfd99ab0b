#pragma once
// The aggregated connect and network state of one partner.

#include <cstdint>
#include <string>

#include "intercom/ConversationTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/IntercomMemberTypes.h"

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
struct AggrPartnerInfo
{
    IntercomAbonentRef Self;
    IntercomConnectionState PartnerAggrState = IntercomConnectionState::Off;
    NetworkStatus PartnerAggrNetStatus = NetworkStatus::NetDisconnected;

    // Replaces `value` with "Self" and the two states as texts.
    void ToJson(JSON::Value& value) const;
    // False, changing nothing, for a value that is not an object. "Self"
    // (cleared when missing) and the two states (Off and NetDisconnected when
    // missing or unknown); a state that is not a text throws JSON::Exception.
    // Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const AggrPartnerInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
