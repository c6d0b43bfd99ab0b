#pragma once
// A DECT partner: its cell, the intercom states of both sides and its network
// state. A conversation carries the same record under other keys and adds
// whether the partner is enabled.

#include <cstdint>
#include <string>

#include "intercom/AbonentConnectState.h"
#include "intercom/ConversationTypes.h"
#include "intercom/DeviceCellInfo.h"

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
struct DectPartnerInfo
{
    DeviceCellInfo Cell;
    AbonentConnectState SelfIntercomState;
    AbonentConnectState PartnerIntercomState;
    NetworkStatus NetworkState = NetworkStatus::NetDisconnected;
    // Travels only inside a conversation ("PartnerEnabled").
    bool Enabled = false;

    // The cell reset and both intercom states reset; the network state and
    // Enabled stay.
    void Reset();

    // Adds "PartnerInfo" (the cell), the two intercom states and "NetworkState"
    // (its text).
    void ToJson(JSON::Value& value) const;
    // The cell from "PartnerInfo" (a missing or unreadable cell stays as it
    // was), the intercom states (the defaults when missing), "NetworkState"
    // (kept when missing or not a text; an unknown text is NetDisconnected).
    // Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DectPartnerInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
