/*
 * Writes and reads a peer's login on top of the set-up message. The set-up part runs first, and
 * its error, such as a channel count out of range, ends the call before any login key is handled.
 * Reading replaces missing values with defaults and judges the result only at the end, so a
 * refused message has already overwritten the members.
 */
#include "json/JsonMsgBasicLogin.h"

#include "json/CoreMsgMembers.h"
#include "json/JsonMembers.h"

namespace Network::Orvanel::Core
{
JsonMsgBasicLogin::JsonMsgBasicLogin() : JsonMsgBasicSetup(kMsgName) {}

JsonMsgBasicLogin::~JsonMsgBasicLogin() = default;

// Must name the same key that Serialize writes the password under. If that key is renamed there
// alone, the log form no longer recognises it as secret.
bool JsonMsgBasicLogin::IsSecretKey(std::wstring_view key) const
{
    return key == L"password";
}

ErrInfo JsonMsgBasicLogin::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsgBasicSetup::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"peer-type").SetString(OrvanelCommon::DeviceTypeToStr(PeerType));
    value.Item(L"peer-id").SetString(PeerId);
    value.Item(L"guid").SetString(Guid);
    value.Item(L"rtp-addr").SetString(RtpAddr);
    value.Item(L"rtp-addr2").SetString(RtpAddr2);
    value.Item(L"rtp-port").SetInt32(RtpPort);
    value.Item(L"tcp-addr-server-a").SetString(TcpAddrServerA);
    value.Item(L"tcp-addr-server-a2").SetString(TcpAddrServerA2);
    value.Item(L"tcp-port-server-a").SetInt32(TcpPortServerA);
    value.Item(L"tcp-addr-server-b").SetString(TcpAddrServerB);
    value.Item(L"tcp-addr-server-b2").SetString(TcpAddrServerB2);
    value.Item(L"tcp-port-server-b").SetInt32(TcpPortServerB);
    // Testing the optional first matters, because asking for the item is what puts the key into
    // the object.
    if (Capabilities)
        Capabilities->ToJson(value.Item(L"capabilities"));
    value.Item(L"num-chans").SetInt32(NumChans);
    value.Item(L"login").SetString(Login);
    value.Item(L"password").SetString(Password);
    value.Item(L"protocol-version").SetInt32(ProtocolVersion);
    value.Item(L"rtp-sync-protocol-version").SetInt32(RtpSyncProtocolVersion);
    SetOptional(value, L"mac-addr", MacAddr);
    SetOptional(value, L"mac-addr2", MacAddr2);
    return err;
}

ErrInfo JsonMsgBasicLogin::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsgBasicSetup::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    // A missing key, a value that is no text and an unknown text all end as None, which the check
    // at the end refuses. One test there covers the three cases.
    PeerType = OrvanelCommon::OptStrToDeviceType(OptionalText(value, L"peer-type"));
    PeerId = JSON::GetWStringOr(value, L"peer-id", L"");
    Guid = JSON::GetWStringOr(value, L"guid", L"");
    RtpAddr = JSON::GetWStringOr(value, L"rtp-addr", L"");
    RtpAddr2 = JSON::GetWStringOr(value, L"rtp-addr2", L"");
    RtpPort = JSON::GetInt32Or(value, L"rtp-port", 0);
    TcpAddrServerA = JSON::GetWStringOr(value, L"tcp-addr-server-a", L"");
    TcpAddrServerA2 = JSON::GetWStringOr(value, L"tcp-addr-server-a2", L"");
    TcpPortServerA = JSON::GetInt32Or(value, L"tcp-port-server-a", 0);
    TcpAddrServerB = JSON::GetWStringOr(value, L"tcp-addr-server-b", L"");
    TcpAddrServerB2 = JSON::GetWStringOr(value, L"tcp-addr-server-b2", L"");
    TcpPortServerB = JSON::GetInt32Or(value, L"tcp-port-server-b", 0);
    NumChans = JSON::GetInt32Or(value, L"num-chans", 0);
    Login = JSON::GetWStringOr(value, L"login", L"");
    Password = JSON::GetWStringOr(value, L"password", L"");
    ProtocolVersion = JSON::GetInt32Or(value, L"protocol-version", 0);
    RtpSyncProtocolVersion = JSON::GetInt32Or(value, L"rtp-sync-protocol-version", 0);

    // Cleared first, so that capabilities from an earlier reading do not outlive a message without
    // the key. If the key is there, the member is set whatever its content gives.
    Capabilities.reset();
    if (const JSON::Value* capabilities = value.FindItem(L"capabilities"))
    {
        OrvanelCommon::LoginCapabilities read;
        read.FromJson(*capabilities);
        Capabilities = read;
    }
    MacAddr = JSON::GetWStringOr(value, L"mac-addr", L"");
    MacAddr2 = JSON::GetWStringOr(value, L"mac-addr2", L"");

    // "peer-type": "VX999" reads as None and is refused even with an id and channels. NumChans is
    // separate from the "max-chans" that sizes the set-up lists: a login with "num-chans" 2 and no
    // "max-chans" passes, with those lists empty.
    if (PeerId.empty() || PeerType == OrvanelCommon::DeviceType::None || NumChans == 0)
        err.SetError(std::wstring(L"wrong 'login' message!"));
    return err;
}
} // namespace Network::Orvanel::Core
