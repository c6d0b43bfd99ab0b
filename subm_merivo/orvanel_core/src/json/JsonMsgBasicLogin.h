#pragma once
// "login" of the core connection protocol: a peer's identity (type, id,
// GUID), its RTP and server addresses, capabilities, channel count,
// credentials and protocol versions, beside the core set-up keys.
//
// "password" is the peer's secret: the log form of the message shows "***"
// in its place.

#include <cstdint>
#include <optional>
#include <string>

#include "json/DeviceType.h"
#include "json/JsonMsgBasicSetup.h"
#include "json/LoginCapabilities.h"

namespace Network::Orvanel::Core
{
class JsonMsgBasicLogin : public JsonMsgBasicSetup
{
public:
    static constexpr const wchar_t* kMsgName = L"login";

    JsonMsgBasicLogin();
    ~JsonMsgBasicLogin() override;
    JsonMsgBasicLogin(const JsonMsgBasicLogin&) = default;
    JsonMsgBasicLogin& operator=(const JsonMsgBasicLogin&) = default;

    // The set-up keys, then every login key ("capabilities", "mac-addr" and
    // "mac-addr2" only when present); "peer-type" as its text ("None" for a
    // value without one).
    ErrInfo Serialize(JSON::Value& value) const override;
    // The set-up keys, then the login keys with their defaults. A login
    // without a peer id, with a peer type that is missing or unknown, or with
    // no channels is refused ("wrong 'login' message!"); the members read
    // keep their values.
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::DeviceType PeerType = OrvanelCommon::DeviceType::None;
    std::wstring PeerId;
    std::wstring Guid;
    std::wstring RtpAddr;
    std::wstring RtpAddr2;
    std::int32_t RtpPort = 0;
    std::wstring TcpAddrServerA;
    std::wstring TcpAddrServerA2;
    std::int32_t TcpPortServerA = 0;
    std::wstring TcpAddrServerB;
    std::wstring TcpAddrServerB2;
    std::int32_t TcpPortServerB = 0;
    std::optional<OrvanelCommon::LoginCapabilities> Capabilities;
    std::int32_t NumChans = 0;
    std::wstring Login;
    std::wstring Password;
    std::int32_t ProtocolVersion = 0;
    std::int32_t RtpSyncProtocolVersion = 0;
    std::optional<std::wstring> MacAddr;
    std::optional<std::wstring> MacAddr2;

protected:
    // "password".
    bool IsSecretKey(std::wstring_view key) const override;
};
} // namespace Network::Orvanel::Core
