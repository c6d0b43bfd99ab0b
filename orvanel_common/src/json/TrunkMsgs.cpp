#include "json/TrunkMsgs.h"

#include "formats/CodecParameters.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/DeviceType.h"
#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
namespace
{
using OrvanelCommon::IntercomAbonentRef;
using OrvanelCommon::TrunkRole;

constexpr auto kTrunkDeviceType = static_cast<std::int32_t>(OrvanelCommon::DeviceType::Trunk);

void WriteTrunk(JSON::Value& value, const std::wstring& trunkId, TrunkRole role)
{
    value.Item(L"TrunkId").SetString(trunkId);
    value.Item(L"Role").SetString(OrvanelCommon::TrunkRoleToStr(role));
}

void ReadTrunk(const JSON::Value& value, std::wstring& trunkId, TrunkRole& role)
{
    trunkId = JSON::GetWStringOr(value, L"TrunkId", L"");
    role = OrvanelCommon::StrToTrunkRole(
        JSON::GetWStringOr(value, L"Role", OrvanelCommon::TrunkRoleToStr(TrunkRole::Unknown)));
}

void WritePartnerRefs(JSON::Value& value, const std::vector<IntercomAbonentRef>& refs)
{
    detail::WriteArray(value, L"PartnerRefs", refs);
}

void ReadPartnerRefs(const JSON::Value& value, std::vector<IntercomAbonentRef>& refs)
{
    (void)detail::ReadRecordsMember(value, L"PartnerRefs", refs);
}

// The format of a configuration that names only its channel count and codec.
media::AudioFormat FormatFromCodecName(const JSON::Value& value)
{
    const std::uint32_t channels = JSON::GetUInt32Or(value, L"AudioIoCount", 0);
    const media::CodecType codec =
        media::CodecTypeFromString(JSON::GetWStringOr(value, L"RtpAudioCodecType", L"PCM16Fixed"));
    return media::AudioFormat(codec, 0, channels, media::CodecParameters::Create(codec));
}
} // namespace

// ---------------------------------------------------------------- configuration

void JsonMsgTrunkConfig::AbonentConfig::ToJson(JSON::Value& value) const
{
    value.Item(L"AudioIoNum").SetUInt32(AudioIoNum);
    value.Item(L"Title").SetString(Title);
    detail::WriteRef(value, L"LinkedAboRef", LinkedAboRef);
}

bool JsonMsgTrunkConfig::AbonentConfig::FromJson(const JSON::Value& value)
{
    AudioIoNum = JSON::GetUInt32Or(value, L"AudioIoNum", 0);
    Title = JSON::GetWStringOr(value, L"Title", L"");
    detail::ReadRef(value, L"LinkedAboRef", LinkedAboRef);
    return true;
}

JsonMsgReqTrunkConfig::JsonMsgReqTrunkConfig() : JsonMsg(kMsgName) {}
JsonMsgReqTrunkConfig::~JsonMsgReqTrunkConfig() = default;

ErrInfo JsonMsgReqTrunkConfig::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE, [&]() { WriteTrunk(value, TrunkId, Role); });
}

ErrInfo JsonMsgReqTrunkConfig::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE, [&]() { ReadTrunk(value, TrunkId, Role); });
}

JsonMsgTrunkConfig::JsonMsgTrunkConfig() : JsonMsg(kMsgName) {}
JsonMsgTrunkConfig::~JsonMsgTrunkConfig() = default;

ErrInfo JsonMsgTrunkConfig::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(
        JsonMsg::Serialize(value), ERR_HERE,
        [&]()
        {
            WriteTrunk(value, TrunkId, Role);
            value.Item(L"Title").SetString(Title);
            JSON::Value& format = value.Item(L"RtpAudioFormat");
            format.MakeObject();
            RtpAudioFormat.ToJson(format);
            value.Item(L"StreamingProtocol").SetString(OrvanelCommon::StreamingProtocolToStr(StreamingProtocol));
            value.Item(L"RtpAudioDataLength").SetUInt32(RtpAudioDataLength);
            OrvanelCommon::RtpIoSyncToJson(RtpIoSyncParams, value.Item(L"RtpIoSyncParams"));
            detail::WriteArray(value, L"Abonents", Abonents);
        });
}

ErrInfo JsonMsgTrunkConfig::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ReadTrunk(value, TrunkId, Role);
                                 Title = JSON::GetWStringOr(value, L"Title", L"");
                                 if (const JSON::Value* format = value.FindItem(L"RtpAudioFormat"))
                                     (void)RtpAudioFormat.FromJson(*format);
                                 else
                                     RtpAudioFormat = FormatFromCodecName(value);
                                 StreamingProtocol = OrvanelCommon::StreamingProtocolFromOptStr(
                                                         JSON::GetOptional<std::wstring>(value, L"StreamingProtocol"))
                                                         .value_or(OrvanelCommon::StreamingProtocol::RtpOverUdp);
                                 RtpAudioDataLength =
                                     JSON::GetUInt32Or(value, L"RtpAudioDataLength",
                                                       OrvanelCommon::GetDefaultRtpAudioDataLength(kTrunkDeviceType));
                                 if (const JSON::Value* sync = value.FindItem(L"RtpIoSyncParams"))
                                     (void)OrvanelCommon::RtpIoSyncFromJson(*sync, RtpIoSyncParams); // always true
                                 else
                                     RtpIoSyncParams = OrvanelCommon::DefaultRtpIoSyncForDeviceType(kTrunkDeviceType);
                                 (void)detail::ReadRecordsMember(value, L"Abonents", Abonents);
                             });
}

// ---------------------------------------------------------------- proxy connections

void JsonMsgTrunkProxyConnections::ConnectionInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"TrunkAboIoNum").SetUInt32(TrunkAboIoNum);
    ProxyAbonentInfo.ToJson(value.Item(L"ProxyAbonentInfo"));
    WritePartnerRefs(value, PartnerRefs);
}

bool JsonMsgTrunkProxyConnections::ConnectionInfo::FromJson(const JSON::Value& value)
{
    TrunkAboIoNum = JSON::GetUInt32Or(value, L"TrunkAboIoNum", 0);
    if (const JSON::Value* info = value.FindItem(L"ProxyAbonentInfo"))
        (void)ProxyAbonentInfo.FromJson(*info);
    ReadPartnerRefs(value, PartnerRefs);
    return true;
}

void JsonMsgTrunkProxyConnectionsUpdate::DeletedConnectionInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"TrunkAboIoNum").SetUInt32(TrunkAboIoNum);
    detail::WriteRef(value, L"ProxyAbonentRef", ProxyAbonentRef);
    WritePartnerRefs(value, PartnerRefs);
}

bool JsonMsgTrunkProxyConnectionsUpdate::DeletedConnectionInfo::FromJson(const JSON::Value& value)
{
    TrunkAboIoNum = JSON::GetUInt32Or(value, L"TrunkAboIoNum", 0);
    detail::ReadRef(value, L"ProxyAbonentRef", ProxyAbonentRef);
    ReadPartnerRefs(value, PartnerRefs);
    return true;
}

JsonMsgReqTrunkProxyConnections::JsonMsgReqTrunkProxyConnections() : JsonMsg(kMsgName) {}
JsonMsgReqTrunkProxyConnections::~JsonMsgReqTrunkProxyConnections() = default;

ErrInfo JsonMsgReqTrunkProxyConnections::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE, [&]() { WriteTrunk(value, TrunkId, Role); });
}

ErrInfo JsonMsgReqTrunkProxyConnections::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE, [&]() { ReadTrunk(value, TrunkId, Role); });
}

JsonMsgTrunkProxyConnections::JsonMsgTrunkProxyConnections() : JsonMsg(kMsgName) {}
JsonMsgTrunkProxyConnections::JsonMsgTrunkProxyConnections(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgTrunkProxyConnections::~JsonMsgTrunkProxyConnections() = default;

ErrInfo JsonMsgTrunkProxyConnections::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 WriteTrunk(value, TrunkId, Role);
                                 detail::WriteArray(value, L"Connections", Connections);
                             });
}

ErrInfo JsonMsgTrunkProxyConnections::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ReadTrunk(value, TrunkId, Role);
                                 (void)detail::ReadRecordsMember(value, L"Connections", Connections);
                             });
}

JsonMsgTrunkProxyConnectionsUpdate::JsonMsgTrunkProxyConnectionsUpdate() : JsonMsgTrunkProxyConnections(kMsgName) {}
JsonMsgTrunkProxyConnectionsUpdate::~JsonMsgTrunkProxyConnectionsUpdate() = default;

ErrInfo JsonMsgTrunkProxyConnectionsUpdate::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsgTrunkProxyConnections::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"DeletedConnections", DeletedConnections); });
}

ErrInfo JsonMsgTrunkProxyConnectionsUpdate::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsgTrunkProxyConnections::Deserialize(value), ERR_HERE,
                             [&]()
                             { (void)detail::ReadRecordsMember(value, L"DeletedConnections", DeletedConnections); });
}
} // namespace Network::Orvanel
