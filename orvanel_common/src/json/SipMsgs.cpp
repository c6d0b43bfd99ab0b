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
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { SessionInfo.ToJson(value.Item(L"SessionInfo")); });
}

ErrInfo JsonMsgAbonentSipSessionInfo::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 if (const JSON::Value* member = value.FindItem(L"SessionInfo"))
                                     (void)SessionInfo.FromJson(*member);
                             });
}

JsonMsgReqAbonentSipSessionInfo::JsonMsgReqAbonentSipSessionInfo() : JsonMsg(kMsgName) {}
JsonMsgReqAbonentSipSessionInfo::~JsonMsgReqAbonentSipSessionInfo() = default;

ErrInfo JsonMsgReqAbonentSipSessionInfo::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE, [&]() { WriteRef(value, L"Abonent", Abonent); });
}

ErrInfo JsonMsgReqAbonentSipSessionInfo::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { ReadRefIfPresent(value, L"Abonent", Abonent); });
}

// ---------------------------------------------------------------- calls

JsonMsgMakeSipCall::JsonMsgMakeSipCall() : JsonMsg(kMsgName) {}
JsonMsgMakeSipCall::JsonMsgMakeSipCall(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgMakeSipCall::~JsonMsgMakeSipCall() = default;

ErrInfo JsonMsgMakeSipCall::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { WriteAbonentAndText(value, OrvAbonent, L"DestSipAddr", DestSipAddr); });
}

ErrInfo JsonMsgMakeSipCall::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { ReadAbonentAndText(value, OrvAbonent, L"DestSipAddr", DestSipAddr); });
}

JsonMsgReqMakeSipCall::JsonMsgReqMakeSipCall() : JsonMsgMakeSipCall(kMsgName) {}
JsonMsgReqMakeSipCall::~JsonMsgReqMakeSipCall() = default;

ErrInfo JsonMsgReqMakeSipCall::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsgMakeSipCall::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 WriteRef(value, L"AskingAbonent", AskingAbonent);
                                 value.Item(L"ConnectionId").SetString(ConnectionId);
                             });
}

ErrInfo JsonMsgReqMakeSipCall::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsgMakeSipCall::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ReadRef(value, L"AskingAbonent", AskingAbonent);
                                 if (const JSON::Value* member = value.FindItem(L"ConnectionId"))
                                     ConnectionId = member->GetString();
                             });
}

JsonMsgSipAbonentHangup::JsonMsgSipAbonentHangup() : JsonMsg(kMsgName) {}
JsonMsgSipAbonentHangup::JsonMsgSipAbonentHangup(std::wstring name) : JsonMsg(std::move(name)) {}
JsonMsgSipAbonentHangup::~JsonMsgSipAbonentHangup() = default;

ErrInfo JsonMsgSipAbonentHangup::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { WriteRef(value, L"OrvAbonent", OrvAbonent); });
}

ErrInfo JsonMsgSipAbonentHangup::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { ReadRef(value, L"OrvAbonent", OrvAbonent); });
}

JsonMsgReqSipAbonentHangup::JsonMsgReqSipAbonentHangup() : JsonMsgSipAbonentHangup(kMsgName) {}
JsonMsgReqSipAbonentHangup::~JsonMsgReqSipAbonentHangup() = default;

ErrInfo JsonMsgReqSipAbonentHangup::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsgSipAbonentHangup::Serialize(value), ERR_HERE,
                             [&]() { WriteRef(value, L"AskingAbonent", AskingAbonent); });
}

ErrInfo JsonMsgReqSipAbonentHangup::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsgSipAbonentHangup::Deserialize(value), ERR_HERE,
                             [&]() { ReadRef(value, L"AskingAbonent", AskingAbonent); });
}

JsonMsgSipAssistantCall::JsonMsgSipAssistantCall() : JsonMsg(kMsgName) {}
JsonMsgSipAssistantCall::~JsonMsgSipAssistantCall() = default;

ErrInfo JsonMsgSipAssistantCall::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { WriteAbonentAndText(value, OrvAbonent, L"CalleeUri", CalleeUri); });
}

ErrInfo JsonMsgSipAssistantCall::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { ReadAbonentAndText(value, OrvAbonent, L"CalleeUri", CalleeUri); });
}

JsonMsgSendDTMF::JsonMsgSendDTMF() : JsonMsg(kMsgName) {}
JsonMsgSendDTMF::~JsonMsgSendDTMF() = default;

ErrInfo JsonMsgSendDTMF::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { WriteAbonentAndText(value, OrvAbonent, L"DTMF", DTMF); });
}

ErrInfo JsonMsgSendDTMF::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { ReadAbonentAndText(value, OrvAbonent, L"DTMF", DTMF); });
}

// ---------------------------------------------------------------- states and errors

JsonMsgSipAriConnectionState::JsonMsgSipAriConnectionState() : JsonMsg(kMsgName) {}
JsonMsgSipAriConnectionState::~JsonMsgSipAriConnectionState() = default;

ErrInfo JsonMsgSipAriConnectionState::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { value.Item(L"connected").SetBool(Connected); });
}

ErrInfo JsonMsgSipAriConnectionState::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { Connected = JSON::GetBoolOr(value, L"connected", false); });
}

JsonMsgSipError::JsonMsgSipError() : JsonMsgError(kMsgName) {}
JsonMsgSipError::~JsonMsgSipError() = default;

ErrInfo JsonMsgSipError::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsgError::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 WriteRef(value, L"OrvAbonent", OrvAbonent);
                                 detail::SetInt32Pattern(value.Item(L"SipError"), SipError);
                             });
}

ErrInfo JsonMsgSipError::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsgError::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ReadRef(value, L"OrvAbonent", OrvAbonent);
                                 SipError = JSON::GetInt32Or(value, L"SipError", 0);
                             });
}

JsonMsgSipHybridOnAirState::JsonMsgSipHybridOnAirState() : JsonMsg(kMsgName) {}
JsonMsgSipHybridOnAirState::~JsonMsgSipHybridOnAirState() = default;

ErrInfo JsonMsgSipHybridOnAirState::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(
        JsonMsg::Serialize(value), ERR_HERE,
        [&]()
        {
            WriteRef(value, L"OrvAbonent", OrvAbonent);
            value.Item(L"HybridOnAirState").SetString(OrvanelCommon::TelHybridStateToStr(HybridOnAirState));
        });
}

ErrInfo JsonMsgSipHybridOnAirState::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ReadRef(value, L"OrvAbonent", OrvAbonent);
                                 const std::wstring& offAir =
                                     OrvanelCommon::TelHybridStateToStr(OrvanelCommon::TelHybridState::OffAir);
                                 HybridOnAirState = OrvanelCommon::StrToTelHybridState(
                                     JSON::GetWStringOr(value, L"HybridOnAirState", offAir));
                             });
}

// ---------------------------------------------------------------- lists

JsonMsgSipSessionInfoList::JsonMsgSipSessionInfoList() : JsonMsg(kMsgName) {}
JsonMsgSipSessionInfoList::~JsonMsgSipSessionInfoList() = default;

ErrInfo JsonMsgSipSessionInfoList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"Abonents", Abonents); });
}

ErrInfo JsonMsgSipSessionInfoList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { (void)detail::ReadRecordsMember(value, L"Abonents", Abonents); });
}

JsonMsgSipStatusList::JsonMsgSipStatusList() : JsonMsg(kMsgName) {}
JsonMsgSipStatusList::~JsonMsgSipStatusList() = default;

ErrInfo JsonMsgSipStatusList::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"Abonents", Abonents); });
}

ErrInfo JsonMsgSipStatusList::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]() { (void)detail::ReadRecordsMember(value, L"Abonents", Abonents); });
}
} // namespace Network::Orvanel
