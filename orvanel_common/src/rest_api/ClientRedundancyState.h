#pragma once
// The redundancy state a client sees: which server of the pair it uses, that
// server's operation state and the network it is reached over. Kept in the
// settings storage as a "ClientRedundancyState" value.

#include <cstdint>

#include "brain/Redundancy.h"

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
struct ClientRedundancyState
{
    Redundancy::ServerRole currentServer = Redundancy::ServerRole::A;
    Redundancy::OperationState serverState = Redundancy::OperationState::Inactive;
    std::uint64_t networkIdx = 0;

    // Never fails and never throws: "CurrentServer" exactly "B" gives B, any
    // other text (or none) A; "ServerState" an unknown or missing text
    // Inactive; "NetworkIdx" an unsigned 32-bit number, 0 otherwise.
    // Returns true.
    bool FromJson(const JSON::Value& value);
    // "CurrentServer" ("B" or "A"), "ServerState" (its text, "Invalid" for a
    // value without one) and "NetworkIdx" (a 64-bit integer).
    void ToJson(JSON::Value& value) const;

    bool operator==(const ClientRedundancyState& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
