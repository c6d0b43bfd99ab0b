#pragma once
// The SIP messages of the server control protocol: SIP status and session
// information of abonents, making and hanging up SIP calls, DTMF digits,
// calls of the SIP assistant, SIP errors, the on-air state of a SIP hybrid
// and the state of the SIP ARI connection.

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/AbonentSipStatusInfo.h"
#include "intercom/ConversationTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/SipAbonentSessionInfo.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"

namespace Network::Orvanel
{
// "abonent-sip-session-info": "SessionInfo", read only when present.
class JsonMsgAbonentSipSessionInfo : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"abonent-sip-session-info";
    JsonMsgAbonentSipSessionInfo();
    ~JsonMsgAbonentSipSessionInfo() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::SipAbonentSessionInfo SessionInfo;
};

// "req-abonent-sip-session-info": "Abonent", read only when present.
class JsonMsgReqAbonentSipSessionInfo : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"req-abonent-sip-session-info";
    JsonMsgReqAbonentSipSessionInfo();
    ~JsonMsgReqAbonentSipSessionInfo() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef Abonent;
};

// "make-sip-call": "OrvAbonent", "DestSipAddr".
class JsonMsgMakeSipCall : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"make-sip-call";
    JsonMsgMakeSipCall();
    ~JsonMsgMakeSipCall() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef OrvAbonent;
    std::wstring DestSipAddr;

protected:
    explicit JsonMsgMakeSipCall(std::wstring name);
};

// "req-make-sip-call": the keys of "make-sip-call", "AskingAbonent" and
// "ConnectionId" (read only when present, and then it must be a text:
// another type raises JSON::Exception).
class JsonMsgReqMakeSipCall : public JsonMsgMakeSipCall
{
public:
    static constexpr const wchar_t* kMsgName = L"req-make-sip-call";
    JsonMsgReqMakeSipCall();
    ~JsonMsgReqMakeSipCall() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef AskingAbonent;
    std::wstring ConnectionId;
};

// "hangup-sip-calls": "OrvAbonent".
class JsonMsgSipAbonentHangup : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"hangup-sip-calls";
    JsonMsgSipAbonentHangup();
    ~JsonMsgSipAbonentHangup() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef OrvAbonent;

protected:
    explicit JsonMsgSipAbonentHangup(std::wstring name);
};

// "req-hangup-sip-calls": "OrvAbonent" and "AskingAbonent".
class JsonMsgReqSipAbonentHangup : public JsonMsgSipAbonentHangup
{
public:
    static constexpr const wchar_t* kMsgName = L"req-hangup-sip-calls";
    JsonMsgReqSipAbonentHangup();
    ~JsonMsgReqSipAbonentHangup() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef AskingAbonent;
};

// "sip-ari-connection": "connected" (false when missing or unreadable; a
// number is true when not zero).
class JsonMsgSipAriConnectionState : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"sip-ari-connection";
    JsonMsgSipAriConnectionState();
    ~JsonMsgSipAriConnectionState() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    bool Connected = false;
};

// "sip-assistant-call": "OrvAbonent", "CalleeUri".
class JsonMsgSipAssistantCall : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"sip-assistant-call";
    JsonMsgSipAssistantCall();
    ~JsonMsgSipAssistantCall() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef OrvAbonent;
    std::wstring CalleeUri;
};

// "sip-error": the "code" and "txt" of "error", "OrvAbonent" and "SipError"
// (written as its unsigned 32-bit pattern, read as a signed 32-bit number:
// a negative number written reads back as 0).
class JsonMsgSipError : public JsonMsgError
{
public:
    static constexpr const wchar_t* kMsgName = L"sip-error";
    JsonMsgSipError();
    ~JsonMsgSipError() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef OrvAbonent;
    std::int32_t SipError = 0;
};

// "sip-hybrid-on-air-state": "OrvAbonent", "HybridOnAirState" (missing or not
// a text: OffAir; a text without a row: OnAir).
class JsonMsgSipHybridOnAirState : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"sip-hybrid-on-air-state";
    JsonMsgSipHybridOnAirState();
    ~JsonMsgSipHybridOnAirState() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef OrvAbonent;
    OrvanelCommon::TelHybridState HybridOnAirState = OrvanelCommon::TelHybridState::OffAir;
};

// "sip-session-info-list": "Abonents", an array of SIP session records.
class JsonMsgSipSessionInfoList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"sip-session-info-list";
    JsonMsgSipSessionInfoList();
    ~JsonMsgSipSessionInfoList() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<OrvanelCommon::SipAbonentSessionInfo> Abonents;
};

// "sip-status-list": "Abonents", an array of SIP status records.
class JsonMsgSipStatusList : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"sip-status-list";
    JsonMsgSipStatusList();
    ~JsonMsgSipStatusList() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<OrvanelCommon::AbonentSipStatusInfo> Abonents;
};

// "send-dtmf-req": "OrvAbonent", "DTMF".
class JsonMsgSendDTMF : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"send-dtmf-req";
    JsonMsgSendDTMF();
    ~JsonMsgSendDTMF() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    OrvanelCommon::IntercomAbonentRef OrvAbonent;
    std::wstring DTMF;
};
} // namespace Network::Orvanel
