/*
 * Takes the core messages from members to JSON text and back, and checks which input they refuse.
 * The Fill functions set up a message, the test helpers write it with msg_id 7, and ReadInto
 * returns the error text, which is empty when the message was accepted. Login and connect read and
 * write the set-up keys along with their own, so the rules for set-up also hold for them. Bad
 * content comes back from Deserialize as an error, while a missing id or unreadable codec
 * parameters leave it as an exception; CreateFromJson turns both into a null message.
 */
#include "json/CoreStateMsgs.h"
#include "json/JsonMsgBasicConnect.h"
#include "json/JsonMsgBasicLogin.h"
#include "json/JsonMsgBasicSetup.h"
#include "json/JsonMsgFactoryOrvanelCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "JsonMsgTestSupport.h"
#include "formats/CodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/LibraryInitTerm.h"
#include "json/CoreMsgMembers.h"
#include "json/JsonException.h"

namespace
{
using testsupport::msg::ExpectRoundTrip;
using testsupport::msg::Parse;
using testsupport::msg::ReadInto;
using testsupport::msg::WrittenMsg;
using Network::Orvanel::Core::JsonMsgBasicConnect;
using Network::Orvanel::Core::JsonMsgBasicLogin;
using Network::Orvanel::Core::JsonMsgBasicSetup;
using Network::Orvanel::Core::JsonMsgConnectState;
using Network::Orvanel::Core::JsonMsgFactoryOrvanelCore;
using Network::Orvanel::Core::JsonMsgServerMode;
using Network::Orvanel::Core::kMaxChannelCount;

// Codec texts need the media library's tables.
class CoreMsgsTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for every test, so this object exists before the body runs and
    // until it has ended.
    media::impl::LibraryInitTerm m_media;
};

// The channel lists are given different lengths on purpose of the count: ChanName and the mute
// lists have three entries, GainIn two and ChanId one, and the text must then say "max-chans":3.
// No member here sets that number directly.
void FillSetup(JsonMsgBasicSetup& setup)
{
    setup.SamplingRate = 48000;
    setup.Enabled = true;
    setup.StreamingProtocol = Orvanel::Core::StreamingProtocol::RtpOverTcp;
    setup.DisablePacketPipe = false;
    setup.ChanMask = 5;
    setup.BuildVer = L"1.2";
    setup.BuildDate = L"2024-01-02";
    setup.HwFirmware = L"hw3";
    setup.FpFirmware = L"fp4";
    setup.RtpAudioCodecType = media::CodecType::G726;
    setup.RtpAudioCodecParams = media::CodecParameters::Create(media::CodecType::G726);
    setup.RtpIoSyncProfile = OrvanelCommon::RtpIoSyncParams{6, -1};
    setup.RtpAudioDataLength = 20;
    // An entry without a value writes no key. These two lines yield just gain-in-0 and gain-out-1,
    // so the index in a key is the channel and not the position among the written ones.
    setup.GainIn = {-6.5f, std::nullopt};
    setup.GainOut = {std::nullopt, 1.5f};
    // Both mute lists span every channel, as a read message holds them.
    setup.MuteIn = {true, false, false};
    setup.MuteOut = {false, false, false};
    setup.ChanId = {L"id0"};
    setup.ChanName = {std::nullopt, std::nullopt, L"third"};
    setup.TestMode = {255};
    setup.ChanEnabled = {true, false};
    setup.DeviceName = L"desk";
    setup.NominalLevel = -18.0f;
    setup.LevelOverflow = -3.0f;
    setup.SilenceAudioThr = -60.0f;
    setup.SilenceCountThr = 100;
    setup.RtpDelayMax = 9;
    setup.RtpDelay = 5;
    setup.StretchBufferType = 2;
    setup.Errors = L"none";
    setup.UseOwnRtpQueueParams = true;
}

// The start of the expected text up to the channel count, without the opening brace. The
// comparison therefore takes one character more than this string is long.
const std::wstring kSetupKeys =
    L"\"build-date\":\"2024-01-02\",\"build-ver\":\"1.2\",\"chan-enabled-0\":1,\"chan-enabled-1\":0,"
    L"\"chan-id-0\":\"id0\",\"chan-mask\":5,\"chan-name-2\":\"third\",\"device-name\":\"desk\","
    L"\"disable-packet-pipe\":false,\"enabled\":true,\"errors\":\"none\",\"fp-firmware\":\"fp4\","
    L"\"gain-in-0\":-6.5,\"gain-out-1\":1.5,\"hw-firmware\":\"hw3\",\"level-overflow\":-3.0,\"max-chans\":3,";

TEST_F(CoreMsgsTest, SetupWritesEveryKeyOfItsMembersAndReadsThemBack)
{
    JsonMsgBasicSetup setup;
    FillSetup(setup);
    JsonMsgBasicSetup fresh;
    const std::wstring written = WrittenMsg(setup);
    // The exact text, keys in the JSON library's order.
    EXPECT_EQ(written.substr(0, 1 + kSetupKeys.size()), L"{" + kSetupKeys) << written;
    // The rest of the text is matched in two pieces, one ending where the codec parameters open
    // and one starting where they close, so the content of that object is not pinned down here.
    EXPECT_NE(written.find(L"\"msg\":\"setup\",\"msg_id\":7,\"mute-in-0\":true,\"mute-in-1\":false,\"mute-in-2\":"
                           L"false,\"mute-out-0\":false,\"mute-out-1\":false,\"mute-out-2\":false,\"nominal-level\":-18.0,"
                           L"\"rtp-audio-codec-params\":{"),
              std::wstring::npos)
        << written;
    EXPECT_NE(written.find(L"},\"rtp-audio-codec-type\":\"G726\",\"rtp-audio-data-length\":20,\"rtp-delay\":5,"
                           L"\"rtp-delay-max\":9,\"rtp-io-sync-profile\":{\"ResamplerType\":\"None\",\"Scheme\":"
                           L"\"PtpOn\"},\"sampling-rate\":48000,\"silence-audio-thr\":-60.0,\"silence-count-thr\":"
                           L"100,\"streaming-protocol\":\"RtpOverTcp\",\"stretch-buffer-type\":2,\"test-mode-0\":255,"
                           L"\"use-own-rtp-queue-params\":true}"),
              std::wstring::npos)
        << written;
    ExpectRoundTrip(setup, fresh, written);
    ASSERT_NE(fresh.RtpAudioCodecParams, nullptr);
    // The parameters are rebuilt as an object of the right codec, which the non-null G726 view
    // proves.
    EXPECT_NE(fresh.RtpAudioCodecParams->AsG726(), nullptr);
    // GainIn was written with two entries and comes back with three, because the reader sizes the
    // lists to max-chans. This is why the lists are compared with literals and not with those of
    // setup.
    EXPECT_EQ(fresh.GainIn, (std::vector<std::optional<float>>{-6.5f, std::nullopt, std::nullopt}));
    EXPECT_EQ(fresh.MuteIn, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(fresh.ChanName, (std::vector<std::optional<std::wstring>>{std::nullopt, std::nullopt, L"third"}));
    EXPECT_EQ(fresh.RtpIoSyncProfile, (OrvanelCommon::RtpIoSyncParams{6, -1}));
    EXPECT_EQ(fresh.StreamingProtocol, Orvanel::Core::StreamingProtocol::RtpOverTcp);
}

TEST_F(CoreMsgsTest, SetupChannelListsFollowMaxChans)
{
    JsonMsgBasicSetup setup;
    ASSERT_EQ(ReadInto(setup, L"{\"max-chans\":2,\"gain-in-0\":-6.5}"), L"");
    // Channel 1 has no gain key. An optional list keeps the gap as an entry without a value, while
    // the mute lists have no such state and hold false.
    EXPECT_EQ(setup.GainIn, (std::vector<std::optional<float>>{-6.5f, std::nullopt}));
    EXPECT_EQ(setup.MuteIn, (std::vector<bool>{false, false}));
    EXPECT_EQ(setup.MuteOut, (std::vector<bool>{false, false}));
    EXPECT_EQ(setup.ChanEnabled.size(), 2u);
    // WrittenMsg back: the gain of channel 0, both mute lists whole, the count.
    const std::wstring written = WrittenMsg(setup);
    for (const wchar_t* key : {L"\"gain-in-0\":-6.5", L"\"mute-in-0\":false", L"\"mute-in-1\":false",
                               L"\"mute-out-0\":false", L"\"mute-out-1\":false", L"\"max-chans\":2"})
        EXPECT_NE(written.find(key), std::wstring::npos) << key << " in " << written;
    // The gap stays a gap on writing, whereas a mute entry that was never in the input is written
    // out as false.
    EXPECT_EQ(written.find(L"gain-in-1"), std::wstring::npos);

    // Channels at or beyond the count are not read.
    ASSERT_EQ(ReadInto(setup, L"{\"max-chans\":4,\"chan-name-7\":\"x\",\"chan-name-3\":\"y\"}"), L"");
    // Index 3 is the last one inside a count of 4, so "y" is taken, while the name for channel 7
    // is dropped without an error.
    EXPECT_EQ(setup.ChanName, (std::vector<std::optional<std::wstring>>{std::nullopt, std::nullopt, std::nullopt,
                                                                         L"y"}));
    // A switch holding true and one holding 1 read alike; written as 1.
    ASSERT_EQ(ReadInto(setup, L"{\"max-chans\":2,\"chan-enabled-0\":true,\"chan-enabled-1\":1}"), L"");
    EXPECT_EQ(setup.ChanEnabled, (std::vector<std::optional<bool>>{true, true}));
    EXPECT_NE(WrittenMsg(setup).find(L"\"chan-enabled-0\":1,\"chan-enabled-1\":1"), std::wstring::npos);
    // No count empties every list; a set-up without channels writes no count.
    ASSERT_EQ(ReadInto(setup, L"{\"gain-in-0\":1}"), L"");
    // The object still held two channels from the read before. A missing count acts as 0, so the
    // old entries go and gain-in-0 is not picked up.
    EXPECT_TRUE(setup.GainIn.empty());
    EXPECT_TRUE(setup.MuteIn.empty());
    EXPECT_EQ(WrittenMsg(setup).find(L"max-chans"), std::wstring::npos);
}

// A count from 0 to 1024 is accepted and anything outside refused. The row 4294967296 matters
// because it would become 0 if cut to 32 bits and then pass as an empty set-up. A value that is no
// integer, such as "3" in quotes, 2.5 or [3], counts as 0 and is accepted.
TEST_F(CoreMsgsTest, ChannelCountOutsideTheBoundIsRefusedBeforeAnyListIsSized)
{
    struct Case
    {
        const wchar_t* count;
        bool accepted;
        std::size_t channels;
    };
    const Case cases[] = {
        {L"2147483647", false, 0}, {L"-1", false, 0},      {L"1025", false, 0},
        {L"4294967296", false, 0}, {L"-2147483648", false, 0}, {L"1024", true, 1024},
        {L"0", true, 0},           {L"\"3\"", true, 0},     {L"2.5", true, 0},
        {L"[3]", true, 0},
    };
    // Ties the rows for 1024 and 1025 to the constant, so changing the bound stops the build until
    // the table is changed as well.
    static_assert(kMaxChannelCount == 1024);
    for (const Case& c : cases)
    {
        JsonMsgBasicSetup setup;
        // One entry is placed beforehand as a marker. An accepted count replaces it, with 0 or
        // 1024 entries, while a refusal must leave it in place, which shows that the check comes
        // before the lists are resized.
        setup.GainIn = {1.0f};
        const std::wstring error = ReadInto(setup, std::wstring(L"{\"max-chans\":") + c.count + L"}");
        if (c.accepted)
        {
            EXPECT_EQ(error, L"") << c.count;
            EXPECT_EQ(setup.GainIn.size(), c.channels) << c.count;
        }
        else
        {
            // The error has to name the key, so that the reader of a log can tell what was
            // refused.
            EXPECT_NE(error.find(L"'max-chans'"), std::wstring::npos) << c.count << ": " << error;
            EXPECT_EQ(setup.GainIn, (std::vector<std::optional<float>>{1.0f})) << c.count;
        }
    }
}

TEST_F(CoreMsgsTest, SetupKeepsThreeMembersWhoseKeysAreMissingAndReadsMistypedKeysAsDefaults)
{
    // The same object is used for all the reads below, so their order matters: the second read
    // checks what is kept from the first.
    JsonMsgBasicSetup setup;
    ASSERT_EQ(ReadInto(setup, L"{\"stretch-buffer-type\":3,\"rtp-io-sync-profile\":{},"
                              L"\"rtp-audio-codec-type\":\"G726\",\"chan-mask\":4}"),
              L"");
    EXPECT_EQ(setup.StretchBufferType, 3u);
    // A present profile starts from scheme 0 and resampler 5; the reader's
    // defaults then give "NoSync" and "None".
    EXPECT_EQ(setup.RtpIoSyncProfile, (OrvanelCommon::RtpIoSyncParams{0, -1}));
    EXPECT_EQ(setup.RtpAudioCodecType, media::CodecType::G726);
    EXPECT_EQ(setup.RtpAudioCodecParams, nullptr) << "no parameters without their key";

    // This text has no keys for the sync profile and the codec type, so both keep their earlier
    // values. The stretch buffer type is there but is -1, and it keeps its 3 as well.
    ASSERT_EQ(ReadInto(setup, L"{\"sampling-rate\":\"48000\",\"stretch-buffer-type\":-1,\"chan-mask\":-1,"
                              L"\"streaming-protocol\":\"Udp\",\"enabled\":\"yes\",\"nominal-level\":\"x\","
                              L"\"device-name\":5,\"errors\":[],\"rtp-delay\":4294967296,"
                              L"\"rtp-audio-codec-params\":{}}"),
              L"");
    // Unlike the kept members, a mistyped plain number falls to 0, an optional member loses its
    // value and a text becomes empty. The chan-mask of 4 from the first read is gone for that
    // reason.
    EXPECT_EQ(setup.SamplingRate, 0u);
    EXPECT_EQ(setup.StretchBufferType, 3u);
    EXPECT_EQ(setup.RtpIoSyncProfile, (OrvanelCommon::RtpIoSyncParams{0, -1}));
    EXPECT_EQ(setup.RtpAudioCodecType, media::CodecType::G726);
    ASSERT_NE(setup.RtpAudioCodecParams, nullptr) << "a kept compressed type takes the parameters";
    EXPECT_NE(setup.RtpAudioCodecParams->AsG726(), nullptr);
    EXPECT_FALSE(setup.ChanMask.has_value());
    EXPECT_FALSE(setup.StreamingProtocol.has_value());
    EXPECT_FALSE(setup.Enabled.has_value());
    EXPECT_FALSE(setup.NominalLevel.has_value());
    // The delay was given as 4294967296, one more than 32 bits can hold. It is read as having no
    // value and is not cut down to 0.
    EXPECT_FALSE(setup.RtpDelay.has_value());
    EXPECT_EQ(setup.DeviceName, L"");
    EXPECT_EQ(setup.Errors, L"");

    // A PCM type carries no parameters even when the key is there.
    ASSERT_EQ(ReadInto(setup, L"{\"rtp-audio-codec-type\":\"PCM16Fixed\",\"rtp-audio-codec-params\":{}}"), L"");
    EXPECT_EQ(setup.RtpAudioCodecType, media::CodecType::PCM16Fixed);
    // The G726 parameters held since the last read are dropped when the type changes to PCM.
    EXPECT_EQ(setup.RtpAudioCodecParams, nullptr);
    // What the codec's own reader refuses leaves as its exception.
    EXPECT_THROW((void)setup.Deserialize(Parse(L"{\"msg_id\":1,\"rtp-audio-codec-type\":\"OPUS\","
                                               L"\"rtp-audio-codec-params\":{}}")),
                 JSON::Exception);
}

// Fills the login's own members plus the sampling rate from the set-up part. MacAddr2 is left
// unset, and so the written text has no key for it.
void FillLogin(JsonMsgBasicLogin& login)
{
    login.SamplingRate = 16000;
    login.PeerType = OrvanelCommon::DeviceType::VX604;
    login.PeerId = L"peer-1";
    login.Guid = L"{g}";
    login.RtpAddr = L"127.0.0.5";
    login.RtpAddr2 = L"127.0.0.6";
    login.RtpPort = 5004;
    login.TcpAddrServerA = L"127.0.0.1";
    login.TcpAddrServerA2 = L"127.0.0.2";
    login.TcpPortServerA = 7000;
    login.TcpAddrServerB = L"127.0.0.3";
    login.TcpAddrServerB2 = L"127.0.0.4";
    login.TcpPortServerB = 7001;
    login.Capabilities = OrvanelCommon::LoginCapabilities{true, OrvanelCommon::MediaServiceType::Meter};
    login.NumChans = 4;
    login.Login = L"admin";
    login.Password = L"s3cret-pw";
    login.ProtocolVersion = 3;
    login.RtpSyncProtocolVersion = 1;
    login.MacAddr = L"00:11";
}

TEST_F(CoreMsgsTest, LoginWritesItsKeysAfterTheSetupKeysAndReadsThemBack)
{
    JsonMsgBasicLogin login;
    FillLogin(login);
    JsonMsgBasicLogin fresh;
    // Set-up and login keys are merged into one sorted object. Set-up texts that were not filled
    // still appear as empty strings, but unset optional members and the channel count do not.
    const std::wstring expected =
        L"{\"build-date\":\"\",\"build-ver\":\"\",\"capabilities\":{\"rtp-over-tcp\":true,\"service-type\":\"Meter\"},"
        L"\"errors\":\"\",\"fp-firmware\":\"\",\"guid\":\"{g}\",\"hw-firmware\":\"\",\"login\":\"admin\","
        L"\"mac-addr\":\"00:11\",\"msg\":\"login\",\"msg_id\":7,\"num-chans\":4,\"password\":\"s3cret-pw\","
        L"\"peer-id\":\"peer-1\",\"peer-type\":\"VX604\",\"protocol-version\":3,\"rtp-addr\":\"127.0.0.5\","
        L"\"rtp-addr2\":\"127.0.0.6\",\"rtp-port\":5004,\"rtp-sync-protocol-version\":1,\"sampling-rate\":16000,"
        L"\"tcp-addr-server-a\":\"127.0.0.1\",\"tcp-addr-server-a2\":\"127.0.0.2\",\"tcp-addr-server-b\":"
        L"\"127.0.0.3\",\"tcp-addr-server-b2\":\"127.0.0.4\",\"tcp-port-server-a\":7000,\"tcp-port-server-b\":"
        L"7001}";
    const std::wstring text = WrittenMsg(login);
    EXPECT_EQ(text, expected);
    ASSERT_EQ(ReadInto(fresh, text), L"");
    EXPECT_EQ(fresh.PeerType, OrvanelCommon::DeviceType::VX604);
    EXPECT_EQ(fresh.Capabilities, login.Capabilities);
    EXPECT_EQ(fresh.Password, L"s3cret-pw");
    // Both MAC addresses are present after reading, the second empty.
    EXPECT_EQ(fresh.MacAddr, std::optional<std::wstring>(L"00:11"));
    EXPECT_EQ(fresh.MacAddr2, std::optional<std::wstring>(L""));
}

TEST_F(CoreMsgsTest, LoginWithoutPeerIdKnownPeerTypeOrChannelsIsRefused)
{
    // Each body breaks one requirement: a type name in the wrong case, no type, zero channels, an
    // empty id, and an id that is a number. Type names are thus matched by exact case.
    const wchar_t* const bodies[] = {
        L"{\"peer-id\":\"p\",\"peer-type\":\"vx604\",\"num-chans\":1}",
        L"{\"peer-id\":\"p\",\"num-chans\":1}",
        L"{\"peer-id\":\"p\",\"peer-type\":\"VX604\",\"num-chans\":0}",
        L"{\"peer-id\":\"\",\"peer-type\":\"VX604\",\"num-chans\":1}",
        L"{\"peer-id\":7,\"peer-type\":\"VX604\",\"num-chans\":1}",
    };
    for (const wchar_t* body : bodies)
    {
        // A new message for each body, so that nothing read from an earlier one can help the next
        // to pass the check.
        JsonMsgBasicLogin login;
        EXPECT_EQ(ReadInto(login, body), L"wrong 'login' message!") << body;
    }
    JsonMsgBasicLogin login;
    // Bad values inside capabilities do not refuse the login. The mistyped switch ends up without
    // a value and the unknown service name as Undefined.
    EXPECT_EQ(ReadInto(login, L"{\"peer-id\":\"p\",\"peer-type\":\"Trunk\",\"num-chans\":1,"
                              L"\"capabilities\":{\"rtp-over-tcp\":\"x\",\"service-type\":\"Nope\"}}"),
              L"");
    ASSERT_TRUE(login.Capabilities.has_value());
    EXPECT_FALSE(login.Capabilities->RtpOverTcp.has_value());
    EXPECT_EQ(login.Capabilities->ServiceType, OrvanelCommon::MediaServiceType::Undefined);
    // The set-up part's refusal comes first.
    EXPECT_NE(ReadInto(login, L"{\"peer-id\":\"p\",\"peer-type\":\"Trunk\",\"num-chans\":1,\"max-chans\":-1}")
                  .find(L"'max-chans'"),
              std::wstring::npos);
}

TEST_F(CoreMsgsTest, LoginLogFormHidesThePassword)
{
    JsonMsgBasicLogin login;
    FillLogin(login);
    // The mask is a fixed three stars whatever was set, here for nine characters, so the log does
    // not give away the length either. The login name stays readable.
    const std::wstring logged = login.ToLogString();
    EXPECT_EQ(logged.find(L"s3cret-pw"), std::wstring::npos) << logged;
    EXPECT_NE(logged.find(L"\"password\":\"***\""), std::wstring::npos) << logged;
    EXPECT_NE(logged.find(L"\"login\":\"admin\""), std::wstring::npos) << logged;
    std::wstring wire;
    // ToString gives the text that is sent, so the masking must not reach it, or the other end
    // would receive the stars.
    ASSERT_TRUE(login.ToString(wire).IsOk());
    EXPECT_NE(wire.find(L"s3cret-pw"), std::wstring::npos) << "the wire form keeps the password";
}

TEST_F(CoreMsgsTest, ConnectNeedsAnRtpPortAndASamplingRate)
{
    JsonMsgBasicConnect connect;
    connect.SamplingRate = 8000;
    connect.RtpPort = 6000;
    connect.RedundRole = 2;
    JsonMsgBasicConnect fresh;
    ExpectRoundTrip(connect, fresh,
                    L"{\"build-date\":\"\",\"build-ver\":\"\",\"errors\":\"\",\"fp-firmware\":\"\",\"hw-firmware\":"
                    L"\"\",\"msg\":\"connect\",\"msg_id\":7,\"redund-role\":2,\"rtp-port\":6000,\"sampling-rate\":"
                    L"8000}");
    EXPECT_EQ(fresh.RedundRole, 2u);

    // The second text is refused for its missing port although the same object was offered port
    // 6000 just before. What an earlier read brought in does not make up for a missing key.
    JsonMsgBasicConnect refused;
    EXPECT_EQ(ReadInto(refused, L"{\"rtp-port\":6000}"), L"wrong 'connect' message!");
    EXPECT_EQ(ReadInto(refused, L"{\"sampling-rate\":8000}"), L"wrong 'connect' message!");
    EXPECT_EQ(refused.SamplingRate, 8000u) << "members read before the check keep their values";
}

TEST_F(CoreMsgsTest, ServerModeAndConnectionStates)
{
    JsonMsgConnectState state;
    // The states start at 2 when constructed, but reading an object without them gives 0, so a
    // default message and an empty text do not mean the same.
    EXPECT_EQ(state.ConnectionStateA1, 2);
    EXPECT_EQ(state.ConnectionStateB2, 2);
    ASSERT_EQ(ReadInto(state, L"{}"), L"");
    EXPECT_EQ(state.ConnectionStateA1, 0);
    EXPECT_EQ(state.ConnectionStateA2, 0);
    EXPECT_EQ(state.ConnectionStateB1, 0);
    EXPECT_EQ(state.ConnectionStateB2, 0);
    state.ConnectionStateA1 = 1;
    state.ConnectionStateB2 = 2;
    JsonMsgConnectState freshState;
    ExpectRoundTrip(state, freshState,
                    L"{\"ConnectionStateA1\":1,\"ConnectionStateA2\":0,\"ConnectionStateB1\":0,\"ConnectionStateB2\":"
                    L"2,\"msg\":\"connections_state\",\"msg_id\":7}");

    JsonMsgServerMode mode;
    mode.Mode = 3;
    mode.RedundancyRole = 1;
    JsonMsgServerMode freshMode;
    ExpectRoundTrip(mode, freshMode, L"{\"Mode\":3,\"RedundancyRole\":1,\"msg\":\"server_mode\",\"msg_id\":7}");
    // freshMode holds 3 and 1 from the round trip, so the zeros show that a negative number and a
    // quoted one replace old values and do not leave them standing.
    ASSERT_EQ(ReadInto(freshMode, L"{\"Mode\":-1,\"RedundancyRole\":\"1\"}"), L"");
    EXPECT_EQ(freshMode.Mode, 0u);
    EXPECT_EQ(freshMode.RedundancyRole, 0u);
}

TEST_F(CoreMsgsTest, FactoryCreatesFourNamesExactly)
{
    auto& factory = JsonMsgFactoryOrvanelCore::Instance();
    const std::pair<const wchar_t*, const std::type_info*> known[] = {
        {L"login", &typeid(JsonMsgBasicLogin)},
        {L"connect", &typeid(JsonMsgBasicConnect)},
        {L"setup", &typeid(JsonMsgBasicSetup)},
        {L"server_mode", &typeid(JsonMsgServerMode)},
    };
    for (const auto& [name, type] : known)
    {
        const std::unique_ptr<Network::JsonMsg> msg = factory.Create(name);
        ASSERT_NE(msg, nullptr) << name;
        // typeid on the dereferenced pointer gives the type of the actual object, which is why the
        // null check has to come first.
        EXPECT_EQ(typeid(*msg), *type) << name;
        EXPECT_EQ(msg->GetName(), name);
    }
    // The connection state message has a class of its own but is not among the names the factory
    // creates. The other entries show that the match is exact: a capital letter or a trailing
    // space is enough to get null.
    for (const wchar_t* name : {L"connections_state", L"Login", L"setup ", L"", L"error"})
        EXPECT_EQ(factory.Create(name), nullptr) << name;
}

TEST_F(CoreMsgsTest, MissingMessageIdLeavesDeserializeAsAnExceptionAndGarbageNeverCrashes)
{
    const std::function<std::unique_ptr<Network::JsonMsg>()> makers[] = {
        [] { return std::make_unique<JsonMsgBasicSetup>(); }, [] { return std::make_unique<JsonMsgBasicLogin>(); },
        [] { return std::make_unique<JsonMsgBasicConnect>(); }, [] { return std::make_unique<JsonMsgServerMode>(); },
        [] { return std::make_unique<JsonMsgConnectState>(); },
    };
    // Every key of the messages with values of the wrong kinds.
    const wchar_t* const garbage[] = {
        L"{\"msg_id\":1,\"max-chans\":3,\"gain-in-0\":[1],\"mute-in-1\":{},\"chan-id-2\":9,\"test-mode-0\":-5,"
        L"\"chan-enabled-1\":\"on\",\"rtp-io-sync-profile\":[],\"rtp-audio-codec-type\":7,\"capabilities\":\"x\","
        L"\"peer-type\":{},\"num-chans\":1e300,\"rtp-port\":99999999999,\"Mode\":[],\"ConnectionStateA1\":\"x\"}",
        L"{\"msg_id\":1,\"rtp-audio-codec-type\":\"G726\",\"rtp-audio-codec-params\":[1,2],\"capabilities\":[],"
        L"\"rtp-io-sync-profile\":\"PtpOn\",\"mac-addr\":null,\"sampling-rate\":-1,\"redund-role\":true}",
    };
    for (const auto& make : makers)
    {
        auto msg = make();
        // Both a missing id and an id given as a string throw and are not returned as an error, so
        // a direct caller of Deserialize must be ready for either kind of failure.
        EXPECT_THROW((void)msg->Deserialize(Parse(L"{\"max-chans\":1}")), JSON::Exception) << msg->GetName();
        EXPECT_THROW((void)msg->Deserialize(Parse(L"{\"msg_id\":\"1\"}")), JSON::Exception) << msg->GetName();
        // The message is not renewed between the two texts, so the second is read on top of
        // whatever the first left behind.
        for (const wchar_t* text : garbage)
        {
            ErrInfo read = msg->Deserialize(Parse(text));
            // The result may be a refusal, such as for a login whose peer-type is an object.
            // Either outcome will do here, as the test asks just that the call returns.
            read.SetHandled();
            std::wstring wire;
            // A message that was refused halfway through must still be writable.
            EXPECT_TRUE(msg->ToString(wire).IsOk()) << msg->GetName();
        }
    }
}
TEST_F(CoreMsgsTest, TheMessageLayerDropsWhatAMessageRefusesOrThrowsOn)
{
    auto& factory = JsonMsgFactoryOrvanelCore::Instance();
    // In turn: a count above the bound, a negative one, a login without an id, a connect without a
    // sampling rate, and codec parameters that make the codec's reader throw. The caller sees the
    // same null for the returned errors and for the exceptions.
    const wchar_t* const dropped[] = {
        L"{\"msg\":\"setup\",\"msg_id\":1,\"max-chans\":2147483647}",
        L"{\"msg\":\"setup\",\"msg_id\":1,\"max-chans\":-1}",
        L"{\"msg\":\"login\",\"max-chans\":1}",
        L"{\"msg\":\"connect\",\"msg_id\":1,\"rtp-port\":1}",
        L"{\"msg\":\"setup\",\"msg_id\":1,\"rtp-audio-codec-type\":\"OPUS\",\"rtp-audio-codec-params\":{}}",
    };
    for (const wchar_t* text : dropped)
        EXPECT_EQ(Network::JsonMsg::CreateFromJson(Parse(text), &factory, nullptr), nullptr) << text;
    // The same kind of message with a count inside the bound is created, so the set-up texts above
    // were dropped for their content and not for their name.
    const auto setup = Network::JsonMsg::CreateFromJson(
        Parse(L"{\"msg\":\"setup\",\"msg_id\":1,\"max-chans\":1}"), &factory, nullptr);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(dynamic_cast<JsonMsgBasicSetup&>(*setup).MuteIn.size(), 1u);
}
} // namespace
