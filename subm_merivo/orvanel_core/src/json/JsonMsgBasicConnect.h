#pragma once
// "connect" of the core connection protocol: a peer's RTP port and
// redundancy role, beside the core set-up keys.

#include <cstdint>

#include "json/JsonMsgBasicSetup.h"

namespace Network::Orvanel::Core
{
class JsonMsgBasicConnect : public JsonMsgBasicSetup
{
public:
    static constexpr const wchar_t* kMsgName = L"connect";

    JsonMsgBasicConnect();
    ~JsonMsgBasicConnect() override;
    JsonMsgBasicConnect(const JsonMsgBasicConnect&) = default;
    JsonMsgBasicConnect& operator=(const JsonMsgBasicConnect&) = default;

    // The set-up keys, then "rtp-port" and "redund-role".
    ErrInfo Serialize(JSON::Value& value) const override;
    // The set-up keys, then both keys with default 0. Without an RTP port or
    // a sampling rate the message is refused ("wrong 'connect' message!").
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::int32_t RtpPort = 0;
    std::uint32_t RedundRole = 0;
};
} // namespace Network::Orvanel::Core
