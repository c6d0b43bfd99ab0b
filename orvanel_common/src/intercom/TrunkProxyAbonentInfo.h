#pragma once
// An abonent on the far side of a trunk proxy connection.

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
struct TrunkProxyAbonentInfo
{
    DeviceCellInfo Info;
    AbonentConnectState IcomState;
    NetworkStatus NetStatus = NetworkStatus::NetDisconnected;
    bool IsIgnoringConnection = false;

    // Adds "Info" (the cell), "IcomState", "NetStatus" (text) and
    // "IsIgnoringConnection".
    void ToJson(JSON::Value& value) const;
    // The cell and the intercom state when their keys are there (kept
    // otherwise), "NetStatus" (NetDisconnected when missing or unknown),
    // "IsIgnoringConnection" (false). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const TrunkProxyAbonentInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
