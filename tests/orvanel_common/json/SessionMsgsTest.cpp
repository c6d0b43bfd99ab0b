#include "json/SessionMsgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "JsonMsgTestSupport.h"
#include "json/JsonException.h"
#include "json/ServiceMsgs.h"

namespace
{
using Network::Orvanel::DeviceSpecificSetupData;
using Network::Orvanel::JsonMsgConnect;
using Network::Orvanel::JsonMsgLogin;
using Network::Orvanel::JsonMsgSetup;
using testsupport::msg::Parse;
using testsupport::msg::ReadInto;
using testsupport::msg::WrittenMsg;

// A login the core part accepts, with one SIP password.
void FillLogin(JsonMsgLogin& login)
{
    login.PeerType = OrvanelCommon::DeviceType::Trunk;
    login.PeerId = L"trunk-1";
    login.NumChans = 2;
    login.Password = L"core-secret";
    login.SipPasswords = {std::nullopt, L"sip-secret"};
    // A read message holds both mute lists over every channel.
    login.MuteIn = {false, false};
    login.MuteOut = {false, false};
    login.TrunkOperationMode = OrvanelCommon::TrunkOperationMode::Proxy;
    login.TrunkRole = OrvanelCommon::TrunkRole::Partner;
    login.DeviceClass = OrvanelCommon::DeviceClass::Emulator;
}

TEST(SessionMsgsTest, LoginCarriesBothHalvesAndItsOwnMembersAtTheTopLevel)
{
    JsonMsgLogin login;
    FillLogin(login);
    const std::wstring text = WrittenMsg(login);
    EXPECT_EQ(text,
              L"{\"build-date\":\"\",\"build-ver\":\"\",\"device-6xx-class\":\"Emulator\",\"errors\":\"\","
              L"\"fp-firmware\":\"\",\"guid\":\"\",\"hw-firmware\":\"\",\"login\":\"\",\"max-chans\":2,\"msg\":"
              L"\"login\",\"msg_id\":7,\"mute-in-0\":false,\"mute-in-1\":false,\"mute-out-0\":false,\"mute-out-1\":"
              L"false,\"num-chans\":2,\"password\":\"core-secret\",\"peer-id\":\"trunk-1\","
              L"\"peer-type\":\"Trunk\",\"protocol-version\":0,\"rtp-addr\":\"\",\"rtp-addr2\":\"\",\"rtp-port\":0,"
              L"\"rtp-sync-protocol-version\":0,\"sampling-rate\":0,\"sip-pwd-1\":\"sip-secret\",\"tcp-addr-server-a\":"
              L"\"\",\"tcp-addr-server-a2\":\"\",\"tcp-addr-server-b\":\"\",\"tcp-addr-server-b2\":\"\","
              L"\"tcp-port-server-a\":0,\"tcp-port-server-b\":0,\"trunk-operation-mode\":\"Proxy\",\"trunk-role\":"
              L"\"Partner\"}");
    JsonMsgLogin fresh;
    ASSERT_EQ(ReadInto(fresh, text), L"");
    EXPECT_EQ(fresh.SipPasswords, login.SipPasswords);
    EXPECT_EQ(fresh.TrunkOperationMode, OrvanelCommon::TrunkOperationMode::Proxy);
    EXPECT_EQ(fresh.TrunkRole, OrvanelCommon::TrunkRole::Partner);
    EXPECT_EQ(fresh.DeviceClass, OrvanelCommon::DeviceClass::Emulator);
    // WrittenMsg again the same, apart from the MAC addresses a read login
    // always holds.
    fresh.MacAddr.reset();
    fresh.MacAddr2.reset();
    EXPECT_EQ(WrittenMsg(fresh), text);

    // A call through the device-specific base reaches the message's own
    // operation, which writes the whole message.
    DeviceSpecificSetupData& base = login;
    JSON::Value value;
    ASSERT_TRUE(base.Serialize(value).IsOk());
    EXPECT_EQ(value.ToString(), text);
}

TEST(SessionMsgsTest, LoginOwnMembersFollowTheirTables)
{
    struct Case
    {
        const wchar_t* extra;
        std::optional<OrvanelCommon::DeviceClass> deviceClass;
        std::optional<OrvanelCommon::TrunkRole> role;
    };
    const Case cases[] = {
        {L"", OrvanelCommon::DeviceClass::Hardware, std::nullopt},
        {L",\"device-6xx-class\":\"Emulator\",\"trunk-role\":\"Unknown\"", OrvanelCommon::DeviceClass::Emulator,
         OrvanelCommon::TrunkRole::Unknown},
        {L",\"device-6xx-class\":\"emulator\",\"trunk-role\":\"master\"", OrvanelCommon::DeviceClass::Hardware,
         std::nullopt},
        {L",\"device-6xx-class\":1,\"trunk-role\":0", OrvanelCommon::DeviceClass::Hardware, std::nullopt},
    };
    for (const Case& c : cases)
    {
        JsonMsgLogin login;
        ASSERT_EQ(ReadInto(login, std::wstring(L"{\"peer-id\":\"p\",\"peer-type\":\"VX604\",\"num-chans\":1") +
                                      c.extra + L"}"),
                  L"")
            << c.extra;
        EXPECT_EQ(login.DeviceClass, c.deviceClass) << c.extra;
        EXPECT_EQ(login.TrunkRole, c.role) << c.extra;
        EXPECT_FALSE(login.TrunkOperationMode.has_value()) << c.extra;
    }
    // A value without a text is written as the empty text.
    JsonMsgLogin login;
    login.DeviceClass = static_cast<OrvanelCommon::DeviceClass>(7);
    EXPECT_NE(WrittenMsg(login).find(L"\"device-6xx-class\":\"\""), std::wstring::npos);
}

TEST(SessionMsgsTest, EitherHalfsErrorEndsTheReading)
{
    JsonMsgLogin login;
    EXPECT_EQ(ReadInto(login, L"{\"peer-id\":\"p\",\"num-chans\":1}"), L"wrong 'login' message!");
    EXPECT_EQ(ReadInto(login, L"{\"peer-id\":\"p\",\"peer-type\":\"VX604\",\"num-chans\":1,"
                              L"\"board-type-specific\":{},\"device-6xx-class\":\"Emulator\"}"),
              L"Cannot deserialize board-type-specific");
    EXPECT_FALSE(login.DeviceClass.has_value()) << "the login's own keys are not read after an error";

    JsonMsgConnect connect;
    EXPECT_EQ(ReadInto(connect, L"{\"rtp-port\":1}"), L"wrong 'connect' message!");
    EXPECT_EQ(ReadInto(connect, L"{\"rtp-port\":1,\"sampling-rate\":8000,\"board-type-specific\":"
                                L"[{\"map_key\":-1}]}"),
              L"Cannot deserialize map_key of board-type-specific");
    EXPECT_EQ(ReadInto(connect, L"{\"rtp-port\":1,\"sampling-rate\":8000,\"sip-dom-0\":\"d\",\"max-chans\":1}"),
              L"");
    EXPECT_EQ(connect.SipDomains, (std::vector<std::optional<std::wstring>>{L"d"}));
}

TEST(SessionMsgsTest, HugeOrNegativeChannelCountsAreRefusedByEverySessionMessage)
{
    const std::function<std::unique_ptr<Network::JsonMsg>()> makers[] = {
        [] { return std::make_unique<JsonMsgLogin>(); },
        [] { return std::make_unique<JsonMsgConnect>(); },
        [] { return std::make_unique<JsonMsgSetup>(); },
    };
    for (const auto& make : makers)
        for (const wchar_t* count : {L"2147483647", L"-1"})
        {
            auto msg = make();
            const std::wstring error = ReadInto(
                *msg, std::wstring(L"{\"peer-id\":\"p\",\"peer-type\":\"VX604\",\"num-chans\":1,\"rtp-port\":1,"
                                   L"\"sampling-rate\":8000,\"max-chans\":") +
                          count + L"}");
            EXPECT_NE(error.find(L"'max-chans'"), std::wstring::npos) << msg->GetName() << " " << count;
        }
}

TEST(SessionMsgsTest, TheLargerChannelCountOfTheTwoHalvesStands)
{
    JsonMsgSetup setup;
    setup.GainIn = {1.0f, std::nullopt, std::nullopt, 4.0f};
    setup.SipDomains = {L"d0"};
    const std::wstring text = WrittenMsg(setup);
    EXPECT_NE(text.find(L"\"max-chans\":4"), std::wstring::npos) << text;
    JsonMsgSetup fresh;
    ASSERT_EQ(ReadInto(fresh, text), L"");
    EXPECT_EQ(fresh.GainIn, setup.GainIn) << "the core part's channels survive";
    EXPECT_EQ(fresh.SipDomains.size(), 4u);
    EXPECT_EQ(fresh.SipDomains[0], std::optional<std::wstring>(L"d0"));

    // And the other way round.
    setup.GainIn = {1.0f};
    setup.SipDomains = {std::nullopt, std::nullopt, L"d2"};
    EXPECT_NE(WrittenMsg(setup).find(L"\"max-chans\":3"), std::wstring::npos);
}

TEST(SessionMsgsTest, LogFormsHideEveryPassword)
{
    JsonMsgLogin login;
    FillLogin(login);
    login.SipPasswords.resize(13);
    login.SipPasswords[12] = L"twelfth-secret";
    JsonMsgConnect connect;
    connect.SipPasswords = {L"connect-secret"};
    JsonMsgSetup setup;
    setup.SipPasswords = {L"setup-secret"};
    Network::Orvanel::JsonMsgUserAuthorization authorization;
    authorization.Login = L"operator";
    authorization.Password = L"old-secret";
    authorization.NewPassword = L"new-secret";

    const std::pair<const Network::JsonMsg*, std::vector<std::wstring>> cases[] = {
        {&login, {L"core-secret", L"sip-secret", L"twelfth-secret"}},
        {&connect, {L"connect-secret"}},
        {&setup, {L"setup-secret"}},
        {&authorization, {L"old-secret", L"new-secret"}},
    };
    for (const auto& [msg, secrets] : cases)
    {
        const std::wstring logged = msg->ToLogString();
        std::wstring wire;
        ASSERT_TRUE(msg->ToString(wire).IsOk());
        EXPECT_NE(logged.find(L"\"***\""), std::wstring::npos) << logged;
        for (const std::wstring& secret : secrets)
        {
            EXPECT_EQ(logged.find(secret), std::wstring::npos) << logged;
            EXPECT_NE(wire.find(secret), std::wstring::npos) << "the wire form keeps " << secret;
        }
    }
    EXPECT_NE(authorization.ToLogString().find(L"\"Login\":\"operator\""), std::wstring::npos);
}
} // namespace
