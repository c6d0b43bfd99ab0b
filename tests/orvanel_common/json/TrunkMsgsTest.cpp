#include <gtest/gtest.h>

#include <string>

#include "PeripheryMsgTestSupport.h"
#include "formats/CodecParameters.h"
#include "json/JsonException.h"
#include "json/TrunkMsgs.h"

namespace
{
using namespace Network::Orvanel;
using namespace periphery_test;
using OrvanelCommon::IntercomAbonentRef;
using OrvanelCommon::TrunkRole;

TEST(TrunkMsgs, EveryMessageWrittenAndReadBackEqual)
{
    JsonMsgReqTrunkConfig reqConfig;
    reqConfig.TrunkId = L"t1";
    reqConfig.Role = TrunkRole::Partner;
    auto reqConfigBack = RoundTrip(reqConfig);
    EXPECT_EQ(reqConfigBack->TrunkId, L"t1");
    EXPECT_EQ(reqConfigBack->Role, TrunkRole::Partner);

    JsonMsgTrunkConfig config;
    config.TrunkId = L"t2";
    config.Role = TrunkRole::Master;
    config.Title = L"North";
    config.RtpAudioFormat =
        media::AudioFormat(media::CodecType::OPUS, 48000, 2, media::CodecParameters::Create(media::CodecType::OPUS));
    config.StreamingProtocol = OrvanelCommon::StreamingProtocol::RtpOverTcp;
    config.RtpAudioDataLength = 20;
    config.RtpIoSyncParams = {6, 7};
    config.Abonents.resize(2);
    config.Abonents[0].AudioIoNum = 3;
    config.Abonents[0].Title = L"Ch 3";
    config.Abonents[1].LinkedAboRef = Ref(L"local-1");
    auto configBack = RoundTrip(config);
    EXPECT_EQ(configBack->RtpAudioFormat, config.RtpAudioFormat);
    EXPECT_EQ(configBack->StreamingProtocol, OrvanelCommon::StreamingProtocol::RtpOverTcp);
    EXPECT_EQ(configBack->RtpAudioDataLength, 20u);
    EXPECT_EQ(configBack->RtpIoSyncParams, config.RtpIoSyncParams);
    EXPECT_EQ(configBack->Abonents, config.Abonents);

    JsonMsgReqTrunkProxyConnections reqConnections;
    reqConnections.TrunkId = L"t3";
    EXPECT_EQ(RoundTrip(reqConnections)->Role, TrunkRole::Unknown);

    JsonMsgTrunkProxyConnectionsUpdate update;
    update.TrunkId = L"t4";
    update.Connections.resize(1);
    update.Connections[0].TrunkAboIoNum = 2;
    update.Connections[0].ProxyAbonentInfo.NetStatus = OrvanelCommon::NetworkStatus::NetConnected;
    update.Connections[0].ProxyAbonentInfo.IsIgnoringConnection = true;
    update.Connections[0].PartnerRefs = {Ref(L"p1"), Ref(L"p2")};
    update.DeletedConnections.resize(1);
    update.DeletedConnections[0].TrunkAboIoNum = 5;
    update.DeletedConnections[0].ProxyAbonentRef = Ref(L"proxy");
    update.DeletedConnections[0].PartnerRefs = {Ref(L"p3")};
    auto updateBack = RoundTrip(update);
    EXPECT_EQ(updateBack->Connections, update.Connections);
    EXPECT_EQ(updateBack->DeletedConnections, update.DeletedConnections);
    EXPECT_EQ(updateBack->GetName(), L"trunk-prx-connections-update");
    // The partners stand beside the proxy abonent, not inside it.
    const std::wstring text = Text(update);
    EXPECT_NE(
        text.find(LR"("PartnerRefs":[{"Id":"p1","Type":"Abonent"},{"Id":"p2","Type":"Abonent"}],"ProxyAbonentInfo":{)"),
        std::wstring::npos)
        << text;

    JsonMsgTrunkProxyConnections connections;
    connections.Connections = update.Connections;
    EXPECT_EQ(RoundTrip(connections)->Connections, connections.Connections);
}

TEST(TrunkMsgs, ConfigurationDefaults)
{
    JsonMsgTrunkConfig fresh;
    EXPECT_EQ(fresh.RtpAudioDataLength, 1u);
    EXPECT_EQ(fresh.RtpIoSyncParams, (OrvanelCommon::RtpIoSyncParams{0, 5}));
    EXPECT_EQ(fresh.Role, TrunkRole::Unknown);
    const std::wstring freshText = Text(fresh);
    EXPECT_NE(freshText.find(LR"("Abonents":[])"), std::wstring::npos);
    EXPECT_NE(freshText.find(LR"("RtpIoSyncParams":{"ResamplerType":"Bez6","Scheme":"NoSync"})"), std::wstring::npos)
        << freshText;
    EXPECT_NE(freshText.find(LR"("Role":"Unknown")"), std::wstring::npos);

    // Nothing but the id: the trunk device's defaults.
    JsonMsgTrunkConfig bare;
    bare.RtpAudioDataLength = 40;
    ASSERT_TRUE(Read(bare, LR"({"msg_id":1,"AudioIoCount":2})").IsOk());
    EXPECT_EQ(bare.RtpAudioFormat.GetCodecType(), media::CodecType::PCM16Fixed);
    EXPECT_EQ(bare.RtpAudioFormat.GetNumChans(), 2u);
    EXPECT_EQ(bare.RtpAudioFormat.GetSampleFreq(), 0u);
    EXPECT_EQ(bare.RtpAudioFormat.GetCodecParameters(), nullptr);
    EXPECT_EQ(bare.RtpIoSyncParams, (OrvanelCommon::RtpIoSyncParams{2, 5}));
    EXPECT_EQ(bare.RtpAudioDataLength, 1u);
    EXPECT_EQ(bare.StreamingProtocol, OrvanelCommon::StreamingProtocol::RtpOverUdp);
    EXPECT_EQ(bare.Role, TrunkRole::Unknown);

    // A coded type named without a format gets its parameters.
    JsonMsgTrunkConfig opus;
    ASSERT_TRUE(Read(opus, LR"({"msg_id":1,"AudioIoCount":1,"RtpAudioCodecType":"OPUS","StreamingProtocol":"Carrier"})")
                    .IsOk());
    EXPECT_EQ(opus.RtpAudioFormat.GetCodecType(), media::CodecType::OPUS);
    EXPECT_NE(opus.RtpAudioFormat.GetCodecParameters(), nullptr);
    EXPECT_EQ(opus.StreamingProtocol, OrvanelCommon::StreamingProtocol::RtpOverUdp);

    // Present but empty synchronisation: NoSync without a resampler.
    JsonMsgTrunkConfig empty;
    ASSERT_TRUE(Read(empty, LR"({"msg_id":1,"RtpIoSyncParams":{}})").IsOk());
    EXPECT_EQ(empty.RtpIoSyncParams, (OrvanelCommon::RtpIoSyncParams{0, -1}));
}

TEST(TrunkMsgs, RoleTexts)
{
    struct Case
    {
        const wchar_t* member;
        TrunkRole role;
    };
    const Case cases[] = {{LR"(,"Role":"Partner")", TrunkRole::Partner}, {L"", TrunkRole::Unknown},
                          {LR"(,"Role":"partner")", TrunkRole::Master},  {LR"(,"Role":1)", TrunkRole::Unknown},
                          {LR"(,"Role":"Unknown")", TrunkRole::Unknown}, {LR"(,"Role":"Master")", TrunkRole::Master}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        JsonMsgReqTrunkProxyConnections msg;
        ASSERT_TRUE(Read(msg, std::wstring(LR"({"msg_id":1)") + c.member + L"}").IsOk());
        EXPECT_EQ(msg.Role, c.role);
    }
    JsonMsgReqTrunkConfig outside;
    outside.Role = static_cast<TrunkRole>(9);
    EXPECT_NE(Text(outside).find(LR"("Role":"")"), std::wstring::npos);
}

TEST(TrunkMsgs, ConnectionElements)
{
    JsonMsgTrunkProxyConnectionsUpdate msg;
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1,"Connections":[{"TrunkAboIoNum":4,"PartnerRefs":[{"Id":"x"}]}]})").IsOk());
    ASSERT_EQ(msg.Connections.size(), 1u);
    EXPECT_EQ(msg.Connections[0].TrunkAboIoNum, 4u);
    EXPECT_EQ(msg.Connections[0].ProxyAbonentInfo, OrvanelCommon::TrunkProxyAbonentInfo());
    ASSERT_EQ(msg.Connections[0].PartnerRefs.size(), 1u);
    EXPECT_EQ(msg.Connections[0].PartnerRefs[0].Id, L"x");
    EXPECT_TRUE(msg.DeletedConnections.empty());

    const wchar_t* throwing[] = {
        LR"({"msg_id":1,"Connections":{}})",
        LR"({"msg_id":1,"Connections":[{"PartnerRefs":3}]})",
        LR"({"msg_id":1,"DeletedConnections":[{"PartnerRefs":"p"}]})",
        LR"({"msg_id":1,"Connections":[7]})",
    };
    for (const wchar_t* text : throwing)
    {
        SCOPED_TRACE(text);
        JsonMsgTrunkProxyConnectionsUpdate update;
        EXPECT_THROW((void)Read(update, text), JSON::Exception);
    }
    JsonMsgTrunkConfig config;
    EXPECT_THROW((void)Read(config, LR"({"msg_id":1,"Abonents":"all"})"), JSON::Exception);
}
} // namespace
