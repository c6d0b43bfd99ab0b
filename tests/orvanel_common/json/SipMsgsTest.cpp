#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PeripheryMsgTestSupport.h"
#include "json/JsonException.h"
#include "json/SipMsgs.h"

namespace
{
using namespace Network::Orvanel;
using namespace periphery_test;
using OrvanelCommon::AbonentType;
using OrvanelCommon::IntercomAbonentRef;

TEST(SipMsgs, EveryMessageWrittenAndReadBackEqual)
{
    JsonMsgAbonentSipSessionInfo session;
    session.SessionInfo.Self = Ref(L"s1", AbonentType::Abonent);
    auto sessionBack = RoundTrip(session);
    EXPECT_EQ(sessionBack->SessionInfo, session.SessionInfo);

    JsonMsgReqAbonentSipSessionInfo request;
    request.Abonent = Ref(L"g1", AbonentType::Group);
    EXPECT_EQ(RoundTrip(request)->Abonent, request.Abonent);

    JsonMsgMakeSipCall call;
    call.OrvAbonent = Ref(L"a1", AbonentType::Abonent);
    call.DestSipAddr = L"sip:100@pbx";
    auto callBack = RoundTrip(call);
    EXPECT_EQ(callBack->OrvAbonent, call.OrvAbonent);
    EXPECT_EQ(callBack->DestSipAddr, call.DestSipAddr);

    JsonMsgReqMakeSipCall reqCall;
    reqCall.OrvAbonent = Ref(L"a2", AbonentType::Abonent);
    reqCall.DestSipAddr = L"sip:200@pbx";
    reqCall.AskingAbonent = Ref(L"g2", AbonentType::Group);
    reqCall.ConnectionId = L"c-9";
    auto reqCallBack = RoundTrip(reqCall);
    EXPECT_EQ(reqCallBack->AskingAbonent, reqCall.AskingAbonent);
    EXPECT_EQ(reqCallBack->ConnectionId, L"c-9");
    EXPECT_EQ(reqCallBack->GetName(), L"req-make-sip-call");

    JsonMsgReqSipAbonentHangup hangup;
    hangup.OrvAbonent = Ref(L"a3", AbonentType::Abonent);
    hangup.AskingAbonent = Ref(L"a4", AbonentType::Abonent);
    const std::wstring hangupText = Text(hangup);
    EXPECT_NE(hangupText.find(LR"("msg":"req-hangup-sip-calls")"), std::wstring::npos);
    EXPECT_NE(hangupText.find(LR"("OrvAbonent":{"Id":"a3","Type":"Abonent"})"), std::wstring::npos);
    EXPECT_NE(hangupText.find(LR"("AskingAbonent":{"Id":"a4","Type":"Abonent"})"), std::wstring::npos);
    EXPECT_EQ(RoundTrip(hangup)->AskingAbonent, hangup.AskingAbonent);

    JsonMsgSipAbonentHangup plainHangup;
    plainHangup.OrvAbonent = Ref(L"g5", AbonentType::Group);
    EXPECT_EQ(RoundTrip(plainHangup)->OrvAbonent, plainHangup.OrvAbonent);

    JsonMsgSipAriConnectionState ari;
    ari.Connected = true;
    EXPECT_TRUE(RoundTrip(ari)->Connected);

    JsonMsgSipAssistantCall assistant;
    assistant.OrvAbonent = Ref(L"a5", AbonentType::Abonent);
    assistant.CalleeUri = L"sip:assist@pbx";
    EXPECT_EQ(RoundTrip(assistant)->CalleeUri, assistant.CalleeUri);

    JsonMsgSipError error;
    error.SetCode(7);
    error.SetTxt(L"busy");
    error.OrvAbonent = Ref(L"a6", AbonentType::Abonent);
    error.SipError = 486;
    auto errorBack = RoundTrip(error);
    EXPECT_EQ(errorBack->GetCode(), 7u);
    EXPECT_EQ(errorBack->GetTxt(), L"busy");
    EXPECT_EQ(errorBack->SipError, 486);
    EXPECT_EQ(errorBack->GetName(), L"sip-error");

    JsonMsgSipHybridOnAirState hybrid;
    hybrid.HybridOnAirState = OrvanelCommon::TelHybridState::OnAir;
    EXPECT_EQ(RoundTrip(hybrid)->HybridOnAirState, OrvanelCommon::TelHybridState::OnAir);

    JsonMsgSipSessionInfoList sessions;
    sessions.Abonents.resize(2);
    sessions.Abonents[1].Self = Ref(L"s2", AbonentType::Abonent);
    EXPECT_EQ(RoundTrip(sessions)->Abonents, sessions.Abonents);

    JsonMsgSipStatusList statuses;
    statuses.Abonents.resize(3);
    statuses.Abonents[0].SipStatus = OrvanelCommon::SipStatus::Online;
    statuses.Abonents[2].SelfIndex = 4;
    EXPECT_EQ(RoundTrip(statuses)->Abonents, statuses.Abonents);

    JsonMsgSendDTMF dtmf;
    dtmf.OrvAbonent = Ref(L"a7", AbonentType::Abonent);
    dtmf.DTMF = L"*12#";
    EXPECT_EQ(RoundTrip(dtmf)->DTMF, L"*12#");
}

TEST(SipMsgs, NegativeSipErrorTravelsAsUnsignedPatternAndReadsBackAsZero)
{
    struct Case
    {
        const wchar_t* number;
        std::int32_t read;
    };
    const Case cases[] = {{L"486", 486},       {L"-1", -1}, {L"4294967295", 0}, {L"2147483648", 0},
                          {L"-2147483649", 0}, {L"1.5", 0}, {L"\"486\"", 0},    {L"null", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        JsonMsgSipError msg;
        msg.SipError = 99;
        ASSERT_TRUE(Read(msg, std::wstring(LR"({"msg_id":1,"code":0,"txt":"","SipError":)") + c.number + L"}").IsOk());
        EXPECT_EQ(msg.SipError, c.read);
    }

    JsonMsgSipError negative;
    negative.SipError = -1;
    const std::wstring text = Text(negative);
    EXPECT_NE(text.find(LR"("SipError":4294967295)"), std::wstring::npos) << text;
    JsonMsgSipError back;
    back.SipError = 5;
    ASSERT_TRUE(Read(back, text).IsOk());
    EXPECT_EQ(back.SipError, 0);
}

TEST(SipMsgs, MissingAndMistypedKeysTakeTheirDefaults)
{
    JsonMsgSipHybridOnAirState fresh;
    EXPECT_NE(Text(fresh).find(LR"("HybridOnAirState":"OffAir")"), std::wstring::npos);

    struct Case
    {
        const wchar_t* member;
        OrvanelCommon::TelHybridState state;
    };
    const Case states[] = {{L"", OrvanelCommon::TelHybridState::OffAir},
                           {LR"(,"HybridOnAirState":"OnAir")", OrvanelCommon::TelHybridState::OnAir},
                           {LR"(,"HybridOnAirState":"Maybe")", OrvanelCommon::TelHybridState::OnAir},
                           {LR"(,"HybridOnAirState":0)", OrvanelCommon::TelHybridState::OffAir}};
    for (const Case& c : states)
    {
        SCOPED_TRACE(c.member);
        JsonMsgSipHybridOnAirState msg;
        msg.HybridOnAirState = OrvanelCommon::TelHybridState::OnAir;
        msg.OrvAbonent.Id = L"old";
        ASSERT_TRUE(Read(msg, std::wstring(LR"({"msg_id":1)") + c.member + L"}").IsOk());
        EXPECT_EQ(msg.HybridOnAirState, c.state);
        EXPECT_EQ(msg.OrvAbonent.Id, L""); // cleared first
    }

    struct Flag
    {
        const wchar_t* member;
        bool connected;
    };
    const Flag flags[] = {{LR"("connected":true)", true}, {LR"("connected":1)", true},
                          {LR"("connected":0)", false},   {LR"("connected":"yes")", false},
                          {LR"("other":true)", false},    {LR"("connected":null)", false}};
    for (const Flag& f : flags)
    {
        SCOPED_TRACE(f.member);
        JsonMsgSipAriConnectionState msg;
        msg.Connected = !f.connected;
        ASSERT_TRUE(Read(msg, std::wstring(LR"({"msg_id":1,)") + f.member + L"}").IsOk());
        EXPECT_EQ(msg.Connected, f.connected);
    }

    // Texts of another type read empty; references are cleared first.
    JsonMsgMakeSipCall call;
    call.DestSipAddr = L"old";
    call.OrvAbonent.Id = L"old";
    ASSERT_TRUE(Read(call, LR"({"msg_id":1,"DestSipAddr":5})").IsOk());
    EXPECT_EQ(call.DestSipAddr, L"");
    EXPECT_EQ(call.OrvAbonent.Id, L"");

    // "Abonent" and "SessionInfo" keep their values when missing.
    JsonMsgReqAbonentSipSessionInfo request;
    request.Abonent.Id = L"kept";
    ASSERT_TRUE(Read(request, LR"({"msg_id":1})").IsOk());
    EXPECT_EQ(request.Abonent.Id, L"kept");
    JsonMsgAbonentSipSessionInfo session;
    session.SessionInfo.Self.Id = L"kept";
    ASSERT_TRUE(Read(session, LR"({"msg_id":1})").IsOk());
    EXPECT_EQ(session.SessionInfo.Self.Id, L"kept");

    JsonMsgSipStatusList list;
    list.Abonents.resize(2);
    ASSERT_TRUE(Read(list, LR"({"msg_id":1})").IsOk());
    EXPECT_TRUE(list.Abonents.empty());
    EXPECT_NE(Text(list).find(LR"("Abonents":[])"), std::wstring::npos);
}

TEST(SipMsgs, ConnectionIdOfTheCallRequest)
{
    JsonMsgReqMakeSipCall msg;
    msg.ConnectionId = L"earlier";
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1})").IsOk());
    EXPECT_EQ(msg.ConnectionId, L"earlier");
    EXPECT_THROW((void)Read(msg, LR"({"msg_id":1,"ConnectionId":12})"), JSON::Exception);
}

TEST(SipMsgs, ExceptionsThatLeaveDeserialize)
{
    const std::pair<std::function<std::unique_ptr<Network::JsonMsg>()>, const wchar_t*> cases[] = {
        {[] { return std::make_unique<JsonMsgSipError>(); }, LR"({"msg_id":1,"txt":"x"})"},
        {[] { return std::make_unique<JsonMsgSipError>(); }, LR"({"msg_id":1,"code":-1,"txt":"x"})"},
        {[] { return std::make_unique<JsonMsgSipError>(); }, LR"({"msg_id":1,"code":1,"txt":2})"},
        {[] { return std::make_unique<JsonMsgSendDTMF>(); }, LR"({"DTMF":"1"})"},
        {[] { return std::make_unique<JsonMsgSendDTMF>(); }, LR"({"msg_id":4294967296})"},
        {[] { return std::make_unique<JsonMsgSipStatusList>(); }, LR"({"msg_id":1,"Abonents":{}})"},
        {[] { return std::make_unique<JsonMsgSipSessionInfoList>(); }, LR"({"msg_id":1,"Abonents":"x"})"},
    };
    for (const auto& [make, text] : cases)
    {
        SCOPED_TRACE(text);
        auto msg = make();
        EXPECT_THROW((void)Read(*msg, text), JSON::Exception);
    }
}
} // namespace
