#include <gtest/gtest.h>

#include <string>

#include "PeripheryMsgTestSupport.h"
#include "json/DectMsgs.h"
#include "json/JsonException.h"

namespace
{
using namespace Network::Orvanel;
using namespace periphery_test;
using OrvanelCommon::DectRegistrationMode;

TEST(DectMsgs, EveryMessageWrittenAndReadBackEqual)
{
    JsonMsgDectAbonentOwnName ownName;
    ownName.DectUnitId = L"u1";
    ownName.DectAbonentName = L"Stage left";
    auto ownNameBack = RoundTrip(ownName);
    EXPECT_EQ(ownNameBack->DectUnitId, L"u1");
    EXPECT_EQ(ownNameBack->DectAbonentName, L"Stage left");

    JsonMsgDectAbonentRoamingParam roaming;
    roaming.DectUnitId = L"u2";
    roaming.DectRoamingParam.RssiForConnect = -7;
    roaming.DectRoamingParam.ThrUnackForReconnect = 33;
    EXPECT_EQ(RoundTrip(roaming)->DectRoamingParam, roaming.DectRoamingParam);

    JsonMsgDectPartnerInfoList partners;
    partners.DectUnitId = L"u3";
    partners.PartnerInfos.resize(2);
    partners.PartnerInfos[1].NetworkState = OrvanelCommon::NetworkStatus::NetConnected;
    auto partnersBack = RoundTrip(partners);
    EXPECT_EQ(partnersBack->PartnerInfos.size(), 2u);
    EXPECT_EQ(partnersBack->PartnerInfos[1].NetworkState, OrvanelCommon::NetworkStatus::NetConnected);

    JsonMsgDectRegistrationMode mode;
    mode.RegistrationMode = DectRegistrationMode::Unknown;
    mode.DectNumber = 2147483647;
    auto modeBack = RoundTrip(mode);
    EXPECT_EQ(modeBack->RegistrationMode, DectRegistrationMode::Unknown);
    EXPECT_EQ(modeBack->DectNumber, 2147483647);

    JsonMsgDectUnitButtonEvent button;
    button.UnitId = L"u4";
    button.ButtonNumber = 12;
    button.Action = 4294967295u;
    auto buttonBack = RoundTrip(button);
    EXPECT_EQ(buttonBack->ButtonNumber, 12);
    EXPECT_EQ(buttonBack->Action, 4294967295u);

    JsonMsgDectUnitPresence presence;
    presence.Presences.resize(2);
    presence.Presences[0].id = L"h1";
    presence.Presences[0].type = OrvanelCommon::DectCtrlType::VX606M2;
    presence.Presences[1].channel = 9;
    EXPECT_EQ(RoundTrip(presence)->Presences, presence.Presences);

    JsonMsgDectUnregistration unregistration;
    unregistration.Infos.resize(1);
    unregistration.Infos[0].UnitId = L"h2";
    unregistration.Infos[0].ChannelNum = 3;
    EXPECT_EQ(RoundTrip(unregistration)->Infos, unregistration.Infos);

    JsonMsgDeleteRegistrationById byId;
    byId.AbonentId = L"ab";
    EXPECT_EQ(RoundTrip(byId)->AbonentId, L"ab");

    JsonMsgDeleteAllRegistrations all;
    all.SetMsgId(77);
    EXPECT_EQ(Text(all), LR"({"msg":"delete-all-registration","msg_id":77})");
    EXPECT_TRUE(Read(all, LR"({"msg_id":5,"anything":[1,2]})").IsOk());
    EXPECT_EQ(all.GetMsgId(), 5u);
}

TEST(DectMsgs, Defaults)
{
    JsonMsgDectRegistrationMode fresh;
    fresh.SetMsgId(1);
    EXPECT_EQ(
        Text(fresh),
        LR"({"dect-number":0,"dect-registration-mode":"Direct","msg":"dect-registration-mode-change","msg_id":1})");

    struct Case
    {
        const wchar_t* member;
        DectRegistrationMode mode;
    };
    const Case modes[] = {{L"", DectRegistrationMode::Roaming},
                          {LR"(,"dect-registration-mode":"Unknown")", DectRegistrationMode::Unknown},
                          {LR"(,"dect-registration-mode":"Direct")", DectRegistrationMode::Direct},
                          {LR"(,"dect-registration-mode":"direct")", DectRegistrationMode::Roaming},
                          {LR"(,"dect-registration-mode":1)", DectRegistrationMode::Roaming}};
    for (const Case& c : modes)
    {
        SCOPED_TRACE(c.member);
        JsonMsgDectRegistrationMode msg;
        ASSERT_TRUE(Read(msg, std::wstring(LR"({"msg_id":1)") + c.member + L"}").IsOk());
        EXPECT_EQ(msg.RegistrationMode, c.mode);
    }

    // Without "DectRoamingParam" the initial thresholds stay; {} reads 0.
    JsonMsgDectAbonentRoamingParam roaming;
    const OrvanelCommon::DectRssiThresholds initial;
    ASSERT_TRUE(Read(roaming, LR"({"msg_id":1,"DectUnitId":"u"})").IsOk());
    EXPECT_EQ(roaming.DectRoamingParam, initial);
    const int expected[] = {96, 95, 35, 70, 2, 2, 2, 2, 10, 10, 10, 5, 1, 0, 5, 5, 10, 10};
    const auto& t = roaming.DectRoamingParam;
    const int actual[] = {t.RssiThrTxPowerOn,    t.RssiForConnect,      t.RssiForTimeSlot,
                          t.RssiMinForSearch,    t.ThrNonSyncForSearch, t.AcrcThrForSearch,
                          t.XcrcThrForSearch,    t.ZThrForSearch,       t.ThrNonSyncForReconnect,
                          t.AcrcThrForReconnect, t.XcrcThrForReconnect, t.RssiValDiffForConnect,
                          t.CtrlOptions,         t.CtrlOfThreshold,     t.TimeoutAfterSuccess,
                          t.TimeoutAfterFailure, t.ThrUnackForSearch,   t.ThrUnackForReconnect};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
    ASSERT_TRUE(Read(roaming, LR"({"msg_id":1,"DectRoamingParam":{}})").IsOk());
    EXPECT_EQ(roaming.DectRoamingParam.RssiThrTxPowerOn, 0);
    EXPECT_EQ(roaming.DectRoamingParam.ThrUnackForReconnect, 0);
}

TEST(DectMsgs, NegativeButtonNumbersTravelAsUnsignedPatternAndReadBackAsZero)
{
    struct Case
    {
        const wchar_t* members;
        std::int32_t button;
        std::uint32_t action;
        std::int32_t dectNumber;
    };
    const Case cases[] = {
        {LR"("button-number":-3,"action":-1,"dect-number":-3)", -3, 0, -3},
        {LR"("button-number":4294967293,"action":4294967295,"dect-number":4294967293)", 0, 4294967295u, 0},
        {LR"("button-number":1e3,"action":"2","dect-number":true)", 0, 0, 0},
        {LR"("button-number":9223372036854775807,"action":-9223372036854775808)", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.members);
        JsonMsgDectUnitButtonEvent button;
        button.ButtonNumber = 5;
        button.Action = 5;
        ASSERT_TRUE(Read(button, std::wstring(LR"({"msg_id":1,)") + c.members + L"}").IsOk());
        EXPECT_EQ(button.ButtonNumber, c.button);
        EXPECT_EQ(button.Action, c.action);
        JsonMsgDectRegistrationMode mode;
        mode.DectNumber = 5;
        ASSERT_TRUE(Read(mode, std::wstring(LR"({"msg_id":1,)") + c.members + L"}").IsOk());
        EXPECT_EQ(mode.DectNumber, c.dectNumber);
    }

    JsonMsgDectUnitButtonEvent negative;
    negative.ButtonNumber = -3;
    const std::wstring text = Text(negative);
    EXPECT_NE(text.find(LR"("button-number":4294967293)"), std::wstring::npos) << text;
    JsonMsgDectUnitButtonEvent back;
    ASSERT_TRUE(Read(back, text).IsOk());
    EXPECT_EQ(back.ButtonNumber, 0);
}

TEST(DectMsgs, ListsAlwaysWrittenAndStrictlyRead)
{
    JsonMsgDectUnregistration empty;
    EXPECT_NE(Text(empty).find(LR"("Infos":[])"), std::wstring::npos);
    JsonMsgDectUnitPresence presence;
    EXPECT_NE(Text(presence).find(LR"("dect-unit-presences":[])"), std::wstring::npos);

    JsonMsgDectUnregistration msg;
    msg.Infos.resize(3);
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1})").IsOk());
    EXPECT_TRUE(msg.Infos.empty());
    EXPECT_THROW((void)Read(msg, LR"({"msg_id":1,"Infos":7})"), JSON::Exception);
    JsonMsgDectPartnerInfoList partners;
    EXPECT_THROW((void)Read(partners, LR"({"msg_id":1,"PartnerInfos":"none"})"), JSON::Exception);
    EXPECT_THROW((void)Read(presence, LR"({"msg_id":1,"dect-unit-presences":{"a":1}})"), JSON::Exception);
}
} // namespace
