#pragma once
// The server's announcements to a peer of the core connection protocol:
// its mode and redundancy role ("server_mode") and the states of the peer's
// links to servers A and B on networks 1 and 2 ("connections_state").

#include <cstdint>

#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel::Core
{
class JsonMsgServerMode : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"server_mode";

    JsonMsgServerMode();
    ~JsonMsgServerMode() override;
    JsonMsgServerMode(const JsonMsgServerMode&) = default;
    JsonMsgServerMode& operator=(const JsonMsgServerMode&) = default;

    // "Mode" and "RedundancyRole"; read with default 0.
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::uint32_t Mode = 0;
    std::uint32_t RedundancyRole = 0;
};

class JsonMsgConnectState : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"connections_state";

    JsonMsgConnectState();
    ~JsonMsgConnectState() override;
    JsonMsgConnectState(const JsonMsgConnectState&) = default;
    JsonMsgConnectState& operator=(const JsonMsgConnectState&) = default;

    // The four states as numbers; read with default 0 (Disconnected), while
    // a new message holds 2 (NotConfigured).
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    // Device connection state numbers (OrvanelCommon::DeviceConnectionState)
    // of the link to server A or B on network 1 or 2.
    std::int32_t ConnectionStateA1 = 2;
    std::int32_t ConnectionStateA2 = 2;
    std::int32_t ConnectionStateB1 = 2;
    std::int32_t ConnectionStateB2 = 2;
};
} // namespace Network::Orvanel::Core
