#include "json/SipMsgs.h"

#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
namespace
{
using detail::ReadRef;
using detail::ReadRefIfPresent;
using detail::WriteRef;

// "OrvAbonent" and one text: the shape of a call, a DTMF and an assistant
// call request.
void WriteAbonentAndText(JSON::Value& value, const OrvanelCommon::IntercomAbonentRef& abonent, const wchar_t* key,
                         const std::wstring& text)
{
    WriteRef(value, L"OrvAbonent", abonent);
    value.Item(key).SetString(text);
}

void ReadAbonentAndText(const JSON::Value& value, OrvanelCommon::IntercomAbonentRef& abonent, const wchar_t* key,
                        std::wstring& text)
{
    ReadRef(value, L"OrvAbonent", abonent);
    text = JSON::GetWStringOr(value, key, L"");
}
} // namespace

// ---------------------------------------------------------------- session information

JsonMsgAbonentSipSessionInfo::JsonMsgAbonentSipSessionInfo() : JsonMsg(kMsgName) {}
JsonMsgAbonentSipSessionInfo::~JsonMsgAbonentSipSessionInfo() = default;

ErrInfo JsonMsgAbonentSipSessionInfo::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    SessionInfo.ToJson(value.Item(L"SessionInfo"));
    return err;
}

ErrInfo JsonMsgAbonentSipSessionInfo::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    if (const JSON::Value* member = value.FindItem(L"SessionInfo"))
        (void)SessionInfo.FromJson(*member);
    return err;
}

JsonMsgReqAbonentSipSessionInfo::JsonMsgReqAbonentSipSessionInfo() : JsonMsg(kMsgName) {}
JsonMsgReqAbonentSipSessionInfo::~JsonMsgReqAbonentSipSessionInfo() = default;

ErrInfo JsonMsgReqAbonentSipSessionInfo::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteRef(value, L"Abonent", Abonent);
    return err;
}

ErrInfo JsonMsgReqAbonentSipSessionInfo::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadRefIfPresent(value, L"Abonent", Abonent);
    return err;
}

// ---------------------------------------------------------------- calls

JsonMsgMakeSipCall::JsonMsgMakeSipCall() : JsonMsg(kMsgName) {}
JsonMsgMakeSipCall::JsonMsgMakeSipCall(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgMakeSipCall::~JsonMsgMakeSipCall() = default;

ErrInfo JsonMsgMakeSipCall::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteAbonentAndText(value, OrvAbonent, L"DestSipAddr", DestSipAddr);
    return err;
}

ErrInfo JsonMsgMakeSipCall::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadAbonentAndText(value, OrvAbonent, L"DestSipAddr", DestSipAddr);
    return err;
}

JsonMsgReqMakeSipCall::JsonMsgReqMakeSipCall() : JsonMsgMakeSipCall(kMsgName) {}
JsonMsgReqMakeSipCall::~JsonMsgReqMakeSipCall() = default;

ErrInfo JsonMsgReqMakeSipCall::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsgMakeSipCall::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteRef(value, L"AskingAbonent", AskingAbonent);
    value.Item(L"ConnectionId").SetString(ConnectionId);
    return err;
}

ErrInfo JsonMsgReqMakeSipCall::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsgMakeSipCall::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadRef(value, L"AskingAbonent", AskingAbonent);
    if (const JSON::Value* member = value.FindItem(L"ConnectionId"))
        ConnectionId = member->GetString();
    return err;
}

JsonMsgSipAbonentHangup::JsonMsgSipAbonentHangup() : JsonMsg(kMsgName) {}
JsonMsgSipAbonentHangup::JsonMsgSipAbonentHangup(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgSipAbonentHangup::~JsonMsgSipAbonentHangup() = default;

ErrInfo JsonMsgSipAbonentHangup::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteRef(value, L"OrvAbonent", OrvAbonent);
    return err;
}

ErrInfo JsonMsgSipAbonentHangup::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadRef(value, L"OrvAbonent", OrvAbonent);
    return err;
}

JsonMsgReqSipAbonentHangup::JsonMsgReqSipAbonentHangup() : JsonMsgSipAbonentHangup(kMsgName) {}
JsonMsgReqSipAbonentHangup::~JsonMsgReqSipAbonentHangup() = default;

ErrInfo JsonMsgReqSipAbonentHangup::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsgSipAbonentHangup::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteRef(value, L"AskingAbonent", AskingAbonent);
    return err;
}

ErrInfo JsonMsgReqSipAbonentHangup::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsgSipAbonentHangup::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadRef(value, L"AskingAbonent", AskingAbonent);
    return err;
}

JsonMsgSipAssistantCall::JsonMsgSipAssistantCall() : JsonMsg(kMsgName) {}
JsonMsgSipAssistantCall::~JsonMsgSipAssistantCall() = default;

ErrInfo JsonMsgSipAssistantCall::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteAbonentAndText(value, OrvAbonent, L"CalleeUri", CalleeUri);
    return err;
}

ErrInfo JsonMsgSipAssistantCall::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadAbonentAndText(value, OrvAbonent, L"CalleeUri", CalleeUri);
    return err;
}

JsonMsgSendDTMF::JsonMsgSendDTMF() : JsonMsg(kMsgName) {}
JsonMsgSendDTMF::~JsonMsgSendDTMF() = default;

ErrInfo JsonMsgSendDTMF::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteAbonentAndText(value, OrvAbonent, L"DTMF", DTMF);
    return err;
}

ErrInfo JsonMsgSendDTMF::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadAbonentAndText(value, OrvAbonent, L"DTMF", DTMF);
    return err;
}

// ---------------------------------------------------------------- states and errors

JsonMsgSipAriConnectionState::JsonMsgSipAriConnectionState() : JsonMsg(kMsgName) {}
JsonMsgSipAriConnectionState::~JsonMsgSipAriConnectionState() = default;

ErrInfo JsonMsgSipAriConnectionState::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"connected").SetBool(Connected);
    return err;
}

ErrInfo JsonMsgSipAriConnectionState::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    Connected = JSON::GetBoolOr(value, L"connected", false);
    return err;
}

JsonMsgSipError::JsonMsgSipError() : JsonMsgError(kMsgName) {}
JsonMsgSipError::~JsonMsgSipError() = default;

ErrInfo JsonMsgSipError::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsgError::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteRef(value, L"OrvAbonent", OrvAbonent);
    detail::SetInt32Pattern(value.Item(L"SipError"), SipError);
    return err;
}

ErrInfo JsonMsgSipError::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsgError::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadRef(value, L"OrvAbonent", OrvAbonent);
    SipError = JSON::GetInt32Or(value, L"SipError", 0);
    return err;
}

JsonMsgSipHybridOnAirState::JsonMsgSipHybridOnAirState() : JsonMsg(kMsgName) {}
JsonMsgSipHybridOnAirState::~JsonMsgSipHybridOnAirState() = default;

ErrInfo JsonMsgSipHybridOnAirState::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    WriteRef(value, L"OrvAbonent", OrvAbonent);
    value.Item(L"HybridOnAirState").SetString(OrvanelCommon::TelHybridStateToStr(HybridOnAirState));
    return err;
}

ErrInfo JsonMsgSipHybridOnAirState::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    ReadRef(value, L"OrvAbonent", OrvAbonent);
    const std::wstring& offAir = OrvanelCommon::TelHybridStateToStr(OrvanelCommon::TelHybridState::OffAir);
    HybridOnAirState = OrvanelCommon::StrToTelHybridState(JSON::GetWStringOr(value, L"HybridOnAirState", offAir));
    return err;
}

// ---------------------------------------------------------------- lists

JsonMsgSipSessionInfoList::JsonMsgSipSessionInfoList() : JsonMsg(kMsgName) {}
JsonMsgSipSessionInfoList::~JsonMsgSipSessionInfoList() = default;

ErrInfo JsonMsgSipSessionInfoList::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteArray(value, L"Abonents", Abonents);
    return err;
}

ErrInfo JsonMsgSipSessionInfoList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    (void)detail::ReadArrayMember(value, L"Abonents", Abonents,
                                  detail::ReadElement<OrvanelCommon::SipAbonentSessionInfo>);
    return err;
}

JsonMsgSipStatusList::JsonMsgSipStatusList() : JsonMsg(kMsgName) {}
JsonMsgSipStatusList::~JsonMsgSipStatusList() = default;

ErrInfo JsonMsgSipStatusList::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    detail::WriteArray(value, L"Abonents", Abonents);
    return err;
}

ErrInfo JsonMsgSipStatusList::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    (void)detail::ReadArrayMember(value, L"Abonents", Abonents,
                                  detail::ReadElement<OrvanelCommon::AbonentSipStatusInfo>);
    return err;
}
} // namespace Network::Orvanel
