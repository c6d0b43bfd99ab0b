#pragma once
// One participant of a group conversation.

#include <cstdint>
#include <string>

#include "intercom/AbonentConnectState.h"
#include "intercom/ConversationTypes.h"
#include "intercom/DeviceType.h"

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
struct GroupParticipantInfo
{
    std::wstring Id;
    std::wstring DisplayName;
    OrvanelCommon::DeviceType DeviceType = OrvanelCommon::DeviceType::None;
    bool Enabled = false;
    NetworkStatus NetworkState = NetworkStatus::NetDisconnected;
    AbonentConnectState IcomState;
    float InGain = 0.0f;
    float OutGain = 0.0f;
    bool HasSignal = false;

    // Adds the nine keys, the kinds as texts.
    void ToJson(JSON::Value& value) const;
    // Every key with its default; "IcomState" is required: without it the
    // JSON library's key-not-found JSON::Exception leaves the reader. Returns
    // true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const GroupParticipantInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
