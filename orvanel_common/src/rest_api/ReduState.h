#pragma once
// The redundancy state a server reports on its redundancy state path, as the
// redundancy poller reads it: its own and its partner's operating state, the
// storage synchronisation flag, an error text and the two redundancy links.
// Only read (its log form aside).

#include <string>

#include "brain/Redundancy.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct ReduState
{
    Redundancy::OperationState serverState = Redundancy::OperationState::Inactive;
    bool storageSyncState = false;
    std::wstring errorDesc;
    // The partner as the answering server sees it.
    Redundancy::OperationState partnerState = Redundancy::OperationState::Inactive;
    // The redundancy link over the main and over the reserve network.
    Redundancy::ConnectionState mainLinkState = Redundancy::ConnectionState::StateDisconnected;
    Redundancy::ConnectionState reserveLinkState = Redundancy::ConnectionState::StateDisconnected;

    // Every key; a missing or unreadable member, or a text without a row
    // (compared exactly), gives Inactive, false, the empty text and
    // StateDisconnected. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const ReduState& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
