#include "json/AudioMsgs.h"

#include "json/JsonMembers.h"

namespace Network::Orvanel
{
namespace
{
constexpr const wchar_t* kStreamIdKey = L"StreamId";
constexpr const wchar_t* kChannelsKey = L"Channels";
constexpr const wchar_t* kOverriddenRecvDelayKey = L"OverriddenRecvDelay";
constexpr const wchar_t* kOverriddenRecvDelayMaxKey = L"OverriddenRecvDelayMax";
constexpr const wchar_t* kRecvDelayMaxKey = L"RecvDelayMax";
constexpr const wchar_t* kRecvDelayKey = L"RecvDelay";
constexpr const wchar_t* kSamplingRateKey = L"SamplingRate";
constexpr const wchar_t* kPacketLengthKey = L"RtpAudioPacketLengthMs";
constexpr const wchar_t* kStretchBufParamsKey = L"StretchBufParams";

void SetPattern(JSON::Value& value, const wchar_t* key, std::int32_t number)
{
    value.Item(key).SetUInt32(static_cast<std::uint32_t>(number));
}
} // namespace

// ---- "audio-login"

JsonMsgAudioLogin::JsonMsgAudioLogin() : Network::JsonMsg(kMsgName) {}
JsonMsgAudioLogin::~JsonMsgAudioLogin() = default;

ErrInfo JsonMsgAudioLogin::Serialize(JSON::Value& value) const
{
    ErrInfo err = Network::JsonMsg::Serialize(value);
    if (!err.IsOk())
        return err;
    value.Item(kStreamIdKey).SetString(StreamId);
    value.Item(kChannelsKey).SetUInt32(Channels);
    SetPattern(value, kOverriddenRecvDelayKey, OverriddenRecvDelay);
    SetPattern(value, kOverriddenRecvDelayMaxKey, OverriddenRecvDelayMax);
    return ErrInfo(ERR_HERE);
}

ErrInfo JsonMsgAudioLogin::Deserialize(const JSON::Value& value)
{
    ErrInfo err = Network::JsonMsg::Deserialize(value);
    if (!err.IsOk())
        return err;
    StreamId = JSON::GetWStringOr(value, kStreamIdKey, L"");
    Channels = JSON::GetUInt32Or(value, kChannelsKey, Channels);
    OverriddenRecvDelay = JSON::GetInt32Or(value, kOverriddenRecvDelayKey, 0);
    OverriddenRecvDelayMax = JSON::GetInt32Or(value, kOverriddenRecvDelayMaxKey, 0);
    return ErrInfo(ERR_HERE);
}

bool JsonMsgAudioLogin::IsSecretKey(std::wstring_view key) const
{
    return key == kStreamIdKey;
}

// ---- "vu-login"

JsonMsgVuLogin::JsonMsgVuLogin() : Network::JsonMsg(kMsgName) {}
JsonMsgVuLogin::~JsonMsgVuLogin() = default;

ErrInfo JsonMsgVuLogin::Serialize(JSON::Value& value) const
{
    ErrInfo err = Network::JsonMsg::Serialize(value);
    if (!err.IsOk())
        return err;
    value.Item(kStreamIdKey).SetString(StreamId);
    return ErrInfo(ERR_HERE);
}

ErrInfo JsonMsgVuLogin::Deserialize(const JSON::Value& value)
{
    ErrInfo err = Network::JsonMsg::Deserialize(value);
    if (!err.IsOk())
        return err;
    StreamId = JSON::GetWStringOr(value, kStreamIdKey, L"");
    return ErrInfo(ERR_HERE);
}

bool JsonMsgVuLogin::IsSecretKey(std::wstring_view key) const
{
    return key == kStreamIdKey;
}

// ---- "audio-connect"

JsonMsgAudioConnect::JsonMsgAudioConnect() : Network::JsonMsg(kMsgName) {}
JsonMsgAudioConnect::~JsonMsgAudioConnect() = default;

ErrInfo JsonMsgAudioConnect::Serialize(JSON::Value& value) const
{
    ErrInfo err = Network::JsonMsg::Serialize(value);
    if (!err.IsOk())
        return err;
    SetPattern(value, kRecvDelayMaxKey, RecvDelayMax);
    SetPattern(value, kRecvDelayKey, RecvDelay);
    SetPattern(value, kSamplingRateKey, SamplingRate);
    value.Item(kChannelsKey).SetUInt32(Channels);
    SetPattern(value, kPacketLengthKey, RtpAudioPacketLengthMs);
    JSON::Value& stretch = value.Item(kStretchBufParamsKey);
    stretch.MakeObject();
    StretchBufParams.ToJson(stretch);
    return ErrInfo(ERR_HERE);
}

ErrInfo JsonMsgAudioConnect::Deserialize(const JSON::Value& value)
{
    ErrInfo err = Network::JsonMsg::Deserialize(value);
    if (!err.IsOk())
        return err;
    RecvDelayMax = JSON::GetInt32Or(value, kRecvDelayMaxKey, 0);
    RecvDelay = JSON::GetInt32Or(value, kRecvDelayKey, 0);
    SamplingRate = JSON::GetInt32Or(value, kSamplingRateKey, 0);
    Channels = JSON::GetUInt32Or(value, kChannelsKey, Channels);
    RtpAudioPacketLengthMs = JSON::GetInt32Or(value, kPacketLengthKey, 10);
    StretchBufParams = ::Orvanel::Core::StretchBufferParams();
    if (const JSON::Value* stretch = value.FindItem(kStretchBufParamsKey))
        (void)StretchBufParams.FromJson(*stretch); // lenient: unusable keys keep the defaults
    return ErrInfo(ERR_HERE);
}
} // namespace Network::Orvanel
