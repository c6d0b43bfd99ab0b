#include "json/ServiceMsgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "JsonMsgTestSupport.h"
#include "json/JsonException.h"
#include "json/SessionMsgs.h"

namespace
{
using Network::Orvanel::JsonMsgBootloader;
using Network::Orvanel::JsonMsgReset;
using Network::Orvanel::JsonMsgSetRtpEndpoint;
using Network::Orvanel::JsonMsgStatistics;
using Network::Orvanel::JsonMsgUserAuthorization;
using testsupport::msg::ExpectRoundTrip;
using testsupport::msg::Parse;
using testsupport::msg::ReadInto;
using testsupport::msg::WrittenMsg;

TEST(ServiceMsgsTest, SetRtpEndpoint)
{
    JsonMsgSetRtpEndpoint endpoint;
    JsonMsgSetRtpEndpoint fresh;
    // Addresses and port always, even when empty or 0.
    EXPECT_EQ(WrittenMsg(endpoint),
              L"{\"msg\":\"set-rtp-endpoint\",\"msg_id\":7,\"rtp-addr0\":\"\",\"rtp-addr1\":\"\",\"rtp-port\":0}");
    endpoint.RtpAddr0 = L"127.0.0.1";
    endpoint.RtpAddr1 = L"127.0.0.2";
    endpoint.RtpPort = 5004;
    endpoint.SamplingRate = 48000;
    ExpectRoundTrip(endpoint, fresh,
                    L"{\"msg\":\"set-rtp-endpoint\",\"msg_id\":7,\"rtp-addr0\":\"127.0.0.1\",\"rtp-addr1\":"
                    L"\"127.0.0.2\",\"rtp-port\":5004,\"sampling-rate\":48000}");
    EXPECT_EQ(fresh.SamplingRate, 48000u);

    ASSERT_EQ(ReadInto(fresh, L"{\"sampling-rate\":\"48000\",\"rtp-port\":4294967295,\"rtp-addr0\":1}"), L"");
    EXPECT_FALSE(fresh.SamplingRate.has_value());
    EXPECT_EQ(fresh.RtpPort, 0);
    EXPECT_EQ(fresh.RtpAddr0, L"");
    EXPECT_THROW((void)fresh.Deserialize(Parse(L"{\"msg_id\":1,\"sampling-rate\":-1}")), JSON::Exception);
}

TEST(ServiceMsgsTest, UserAuthorization)
{
    JsonMsgUserAuthorization authorization;
    JsonMsgUserAuthorization fresh;
    ExpectRoundTrip(authorization, fresh, L"{\"msg\":\"user-authorization\",\"msg_id\":7}");
    authorization.Login = L"op";
    authorization.Password = L"pw";
    authorization.NewPassword = L"npw";
    authorization.NeedAuthorize = true;
    authorization.NeedChangePassword = false;
    authorization.AuthorizationalResult = true;
    authorization.Error = L"e";
    authorization.ShowLastLiteral = false;
    authorization.HideLiterals = true;
    ExpectRoundTrip(authorization, fresh,
                    L"{\"AuthorizationalResult\":true,\"Error\":\"e\",\"HideLiterals\":true,\"Login\":\"op\","
                    L"\"NeedAuthorize\":true,\"NeedChangePassword\":false,\"NewPassword\":\"npw\",\"Password\":"
                    L"\"pw\",\"ShowLastLiteral\":false,\"msg\":\"user-authorization\",\"msg_id\":7}");

    ASSERT_EQ(ReadInto(fresh, L"{\"NeedAuthorize\":1,\"NeedChangePassword\":\"yes\",\"Login\":5}"), L"");
    EXPECT_EQ(fresh.NeedAuthorize, true);
    EXPECT_FALSE(fresh.NeedChangePassword.has_value());
    EXPECT_FALSE(fresh.Login.has_value());
    EXPECT_FALSE(fresh.Password.has_value());
}

TEST(ServiceMsgsTest, Bootloader)
{
    JsonMsgBootloader loader;
    loader.DeviceReady = true;
    loader.FlashAddr = L"127.0.0.9";
    loader.FlashPort = 69;
    JsonMsgBootloader fresh;
    ExpectRoundTrip(loader, fresh,
                    L"{\"DeviceReady\":true,\"FlashAddr\":\"127.0.0.9\",\"FlashPort\":69,\"msg\":\"bootloader\","
                    L"\"msg_id\":7}");
    // Each reading starts from empty members.
    ASSERT_EQ(ReadInto(fresh, L"{\"DeviceReady\":0,\"FlashPort\":\"69\"}"), L"");
    EXPECT_EQ(fresh.DeviceReady, false);
    EXPECT_FALSE(fresh.FlashAddr.has_value());
    EXPECT_FALSE(fresh.FlashPort.has_value());
    for (const wchar_t* text : {L"{\"msg_id\":1,\"DeviceReady\":\"yes\"}", L"{\"msg_id\":1,\"DeviceReady\":[]}",
                                L"{\"msg_id\":1,\"FlashPort\":-1}", L"{\"msg_id\":1,\"FlashPort\":4294967296}"})
        EXPECT_THROW((void)fresh.Deserialize(Parse(text)), JSON::Exception) << text;
}

TEST(ServiceMsgsTest, StatisticsAndReset)
{
    JsonMsgStatistics statistics;
    statistics.MinRtpBufferFullness = 1;
    statistics.AvgRtpBufferFullness = 2.5f;
    statistics.MaxRtpBufferFullness = 1ull << 33;
    JsonMsgStatistics fresh;
    ExpectRoundTrip(statistics, fresh,
                    L"{\"AvgRtpBufferFullness\":2.5,\"MaxRtpBufferFullness\":8589934592,\"MinRtpBufferFullness\":1,"
                    L"\"msg\":\"statistics\",\"msg_id\":7}");
    ASSERT_EQ(ReadInto(fresh, L"{\"AvgRtpBufferFullness\":3,\"MinRtpBufferFullness\":\"1\"}"), L"");
    EXPECT_EQ(fresh.AvgRtpBufferFullness, 3.0f);
    EXPECT_FALSE(fresh.MinRtpBufferFullness.has_value());
    EXPECT_FALSE(fresh.MaxRtpBufferFullness.has_value());

    JsonMsgReset reset;
    JsonMsgReset freshReset;
    ExpectRoundTrip(reset, freshReset, L"{\"msg\":\"reset\",\"msg_id\":7}");
}

TEST(ServiceMsgsTest, EveryMessageNeedsItsIdAndSurvivesGarbage)
{
    const std::function<std::unique_ptr<Network::JsonMsg>()> makers[] = {
        [] { return std::make_unique<JsonMsgSetRtpEndpoint>(); },
        [] { return std::make_unique<JsonMsgUserAuthorization>(); },
        [] { return std::make_unique<JsonMsgBootloader>(); },
        [] { return std::make_unique<JsonMsgReset>(); },
        [] { return std::make_unique<JsonMsgStatistics>(); },
        [] { return std::make_unique<Network::Orvanel::JsonMsgLogin>(); },
        [] { return std::make_unique<Network::Orvanel::JsonMsgConnect>(); },
        [] { return std::make_unique<Network::Orvanel::JsonMsgSetup>(); },
    };
    // Keys of every message with values of the wrong kinds; none of these is
    // a structural fault.
    const std::wstring garbage =
        L"{\"msg_id\":1,\"rtp-addr0\":[],\"rtp-addr1\":{},\"rtp-port\":1,\"Login\":[1],\"Password\":null,\"NeedAuthorize\":{},"
        L"\"FlashAddr\":3,\"MinRtpBufferFullness\":1.5,\"AvgRtpBufferFullness\":\"x\",\"peer-id\":\"p\","
        L"\"peer-type\":\"VX604\",\"num-chans\":1,\"sampling-rate\":8000,\"max-chans\":3,\"sip-dom-0\":[],"
        L"\"sip-assist-nums-1\":{},\"sip-proxy-list-2\":[[\"x\"]],\"registration-mode\":7,\"gpi\":\"1\","
        L"\"board-type-specific\":[{\"map_key\":1.5},{\"Name\":3}],\"device-6xx-class\":[]}";
    for (const auto& make : makers)
    {
        auto msg = make();
        EXPECT_THROW((void)msg->Deserialize(Parse(L"{\"rtp-port\":1}")), JSON::Exception) << msg->GetName();
        ErrInfo read = msg->Deserialize(Parse(garbage));
        read.SetHandled();
        EXPECT_TRUE(read.IsOk()) << msg->GetName() << ": " << read.ToString();
        std::wstring wire;
        EXPECT_TRUE(msg->ToString(wire).IsOk()) << msg->GetName();
    }
}
} // namespace
