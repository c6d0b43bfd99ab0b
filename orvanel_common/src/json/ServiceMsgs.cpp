#include "json/ServiceMsgs.h"

#include "json/CoreMsgMembers.h"
#include "json/JsonMembers.h"

namespace Network::Orvanel
{
using Core::OptionalBool;
using Core::OptionalFloat;
using Core::OptionalText;
using Core::OptionalUInt64;
using Core::SetOptional;

// -------------------------------------------------------- set-rtp-endpoint

JsonMsgSetRtpEndpoint::JsonMsgSetRtpEndpoint() : Network::JsonMsg(kMsgName) {}

JsonMsgSetRtpEndpoint::~JsonMsgSetRtpEndpoint() = default;

ErrInfo JsonMsgSetRtpEndpoint::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"rtp-addr0").SetString(RtpAddr0);
    value.Item(L"rtp-addr1").SetString(RtpAddr1);
    value.Item(L"rtp-port").SetUInt32(static_cast<std::uint32_t>(RtpPort));
    SetOptional(value, L"sampling-rate", SamplingRate);
    return err;
}

ErrInfo JsonMsgSetRtpEndpoint::Deserialize(const JSON::Value& value)
{
    ErrInfo base = Network::JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    RtpAddr0 = JSON::GetWStringOr(value, L"rtp-addr0", L"");
    RtpAddr1 = JSON::GetWStringOr(value, L"rtp-addr1", L"");
    RtpPort = JSON::GetInt32Or(value, L"rtp-port", 0);
    SamplingRate.reset();
    const JSON::Value* rate = value.FindItem(L"sampling-rate");
    if (rate != nullptr && rate->GetType() == JSON::Value::kInteger)
        SamplingRate = rate->GetUInt32();
    return err;
}

// ------------------------------------------------------ user-authorization

JsonMsgUserAuthorization::JsonMsgUserAuthorization() : Network::JsonMsg(kMsgName) {}

JsonMsgUserAuthorization::~JsonMsgUserAuthorization() = default;

bool JsonMsgUserAuthorization::IsSecretKey(std::wstring_view key) const
{
    return key == L"Password" || key == L"NewPassword";
}

ErrInfo JsonMsgUserAuthorization::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    SetOptional(value, L"Login", Login);
    SetOptional(value, L"Password", Password);
    SetOptional(value, L"NewPassword", NewPassword);
    SetOptional(value, L"NeedAuthorize", NeedAuthorize);
    SetOptional(value, L"NeedChangePassword", NeedChangePassword);
    SetOptional(value, L"AuthorizationalResult", AuthorizationalResult);
    SetOptional(value, L"Error", Error);
    SetOptional(value, L"ShowLastLiteral", ShowLastLiteral);
    SetOptional(value, L"HideLiterals", HideLiterals);
    return err;
}

ErrInfo JsonMsgUserAuthorization::Deserialize(const JSON::Value& value)
{
    ErrInfo base = Network::JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    Login = OptionalText(value, L"Login");
    Password = OptionalText(value, L"Password");
    NewPassword = OptionalText(value, L"NewPassword");
    NeedAuthorize = OptionalBool(value, L"NeedAuthorize");
    NeedChangePassword = OptionalBool(value, L"NeedChangePassword");
    AuthorizationalResult = OptionalBool(value, L"AuthorizationalResult");
    Error = OptionalText(value, L"Error");
    ShowLastLiteral = OptionalBool(value, L"ShowLastLiteral");
    HideLiterals = OptionalBool(value, L"HideLiterals");
    return err;
}

// -------------------------------------------------------------- bootloader

JsonMsgBootloader::JsonMsgBootloader() : Network::JsonMsg(kMsgName) {}

JsonMsgBootloader::~JsonMsgBootloader() = default;

ErrInfo JsonMsgBootloader::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    SetOptional(value, L"DeviceReady", DeviceReady);
    SetOptional(value, L"FlashAddr", FlashAddr);
    SetOptional(value, L"FlashPort", FlashPort);
    return err;
}

ErrInfo JsonMsgBootloader::Deserialize(const JSON::Value& value)
{
    ErrInfo base = Network::JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    DeviceReady.reset();
    FlashAddr.reset();
    FlashPort.reset();
    if (const JSON::Value* ready = value.FindItem(L"DeviceReady"))
        DeviceReady = ready->GetBool();
    FlashAddr = OptionalText(value, L"FlashAddr");
    const JSON::Value* port = value.FindItem(L"FlashPort");
    if (port != nullptr && port->GetType() == JSON::Value::kInteger)
        FlashPort = port->GetUInt32();
    return err;
}

// ------------------------------------------------------------------- reset

JsonMsgReset::JsonMsgReset() : Network::JsonMsg(kMsgName) {}

JsonMsgReset::~JsonMsgReset() = default;

// -------------------------------------------------------------- statistics

JsonMsgStatistics::JsonMsgStatistics() : Network::JsonMsg(kMsgName) {}

JsonMsgStatistics::~JsonMsgStatistics() = default;

ErrInfo JsonMsgStatistics::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    SetOptional(value, L"MinRtpBufferFullness", MinRtpBufferFullness);
    SetOptional(value, L"AvgRtpBufferFullness", AvgRtpBufferFullness);
    SetOptional(value, L"MaxRtpBufferFullness", MaxRtpBufferFullness);
    return err;
}

ErrInfo JsonMsgStatistics::Deserialize(const JSON::Value& value)
{
    MinRtpBufferFullness = OptionalUInt64(value, L"MinRtpBufferFullness");
    AvgRtpBufferFullness = OptionalFloat(value, L"AvgRtpBufferFullness");
    MaxRtpBufferFullness = OptionalUInt64(value, L"MaxRtpBufferFullness");
    return Network::JsonMsg::Deserialize(value);
}
} // namespace Network::Orvanel
