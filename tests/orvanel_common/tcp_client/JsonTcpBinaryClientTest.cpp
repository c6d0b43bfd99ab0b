// The binary JSON-over-TCP client end to end against the loopback test
// server over TLS: logins with the session id, the audio set-up and audio
// frames both ways, VU frames, screens, announcements, button events, the
// "error" reply, the refusals of unsound set-ups and screens, reconnecting
// (at once after a connection that lasted, backing off otherwise), the
// switch to server B, the session id's gate, and bad input from the server.

#include "ClientFixture.h"

#include "formats/CodecType.h"
#include "net/Packet.h"

namespace OrvanelCommon
{
// Runs a peer's retry as its timer would, on the brain thread.
class JsonTcpBinaryClientTestAccess
{
public:
    static void Retry(JsonTcpBinaryClient& client, bool audio)
    {
        client.Reconnect(*client.PeerOf(audio ? JsonTcpBinaryClient::PeerKind::Audio
                                              : JsonTcpBinaryClient::PeerKind::Vu));
    }
};
} // namespace OrvanelCommon

namespace OrvanelCommon::tcptest
{
namespace
{
using testsupport::WaitFor;

class JsonTcpBinaryClientTest : public ClientFixture
{
};

TEST_F(JsonTcpBinaryClientTest, BothPeersLogInAndCarryAudioVuScreensAnnouncementsAndButtons)
{
    MakeClient();
    ConnectToA();

    // Both logins carried the session; the audio login the channel count.
    bool audioLogin = false;
    bool vuLogin = false;
    for (const json& entry : TakeTcpLog())
    {
        if (entry.value("msg", "") == "audio-login")
            audioLogin = entry.value("session_valid", false) && entry["message"].value("Channels", 0) == 2;
        if (entry.value("msg", "") == "vu-login")
            vuLogin = entry.value("session_valid", false);
    }
    EXPECT_TRUE(audioLogin);
    EXPECT_TRUE(vuLogin);

    // "audio-connect" became RTP parameters over the two audio pipes.
    const ClientRtpParamsValuePtr audio = m_recorder.LastAudio();
    const ::Orvanel::Core::ClientRtpParams& rtp = audio->Payload();
    EXPECT_TRUE(rtp.UseTcp);
    EXPECT_EQ(rtp.sendTransport.PipeId, JsonTcpBinaryClient::kAudioSendPipe);
    EXPECT_EQ(rtp.recvTransport.PipeId, JsonTcpBinaryClient::kAudioRecvPipe);
    EXPECT_EQ(rtp.sendTransport.PipeManager, m_pipes.get());
    EXPECT_EQ(rtp.AudioFormat.GetCodecType(), media::CodecType::PCM16Fixed);
    EXPECT_EQ(rtp.AudioFormat.GetSampleFreq(), 48000u);
    EXPECT_EQ(rtp.AudioFormat.GetNumChans(), 2u);
    EXPECT_EQ(rtp.recvTransport.RecvDelay, 60);
    EXPECT_EQ(rtp.recvTransport.RecvDelayMax, 200);
    EXPECT_EQ(rtp.FrameLengthMs, 10u);
    EXPECT_EQ(rtp.ResamplerType, -1);
    EXPECT_EQ(rtp.sendTransport.Address1.GetPort(), TcpPort("A"));

    // Audio frames travel both ways through the pipes (the server echoes).
    PipeTaker taker;
    std::shared_ptr<Network::PacketPipe> recv = m_pipes->JoinPipe(JsonTcpBinaryClient::kAudioRecvPipe, &taker);
    recv->AddReceiver(&taker, &taker);
    std::shared_ptr<Network::PacketPipe> send = m_pipes->JoinPipe(JsonTcpBinaryClient::kAudioSendPipe, this);
    const std::vector<uint8_t> frame = {0x80, 0x60, 0x00, 0x01, 0xAA, 0xBB};
    auto packet = std::make_unique<Network::Packet>();
    packet->Append(frame.data(), frame.size());
    send->Push(packet);
    ASSERT_TRUE(WaitFor([&] { return !taker.Packets().empty(); }, kWait));
    EXPECT_EQ(taker.Packets().front(), frame);
    send->Leave(this);
    recv->Leave(&taker);

    // A VU frame reaches the VU callback and decodes.
    Control({{"cmd", "tcp.send-binary"},
             {"to", "vu"},
             {"vu", {{{"name", "Mix"},
                      {"channels", {{{"index", 0}, {"level1", -123}, {"level2", 45}},
                                    {{"index", 3}, {"level1", 0}, {"level2", -1000}}}}}}}});
    ASSERT_TRUE(WaitFor([&] { return m_recorder.VuCount() == 1; }, kWait));
    Network::Packet vu;
    vu.Append(m_recorder.vu[0].data(), m_recorder.vu[0].size());
    std::vector<RtpMixerChanVolumeInfo> records;
    ASSERT_TRUE(JsonTcpBinaryClient::ParseRtpMixerChanVolumeInfo(vu, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Name, L"Mix");
    ASSERT_EQ(records[0].Levels.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].Levels[1].Level2, -100.0f);

    // A screen region with its bytes, an announcement on either peer.
    Control({{"cmd", "tcp.send"},
             {"to", "audio"},
             {"message", {{"msg", "screen"}, {"screen_id", 1}, {"x", 2}, {"y", 3}, {"width", 4}, {"height", 2},
                          {"device_id", "dev-1"}}},
             {"attachment_hex", "0102030405060708"}});
    Control({{"cmd", "tcp.send"}, {"to", "vu"}, {"message", {{"msg", "rest-notifications-ready"}}}});
    ASSERT_TRUE(WaitFor([&] { return m_recorder.ScreenCount() == 1 && m_recorder.Notifications() == 1; }, kWait));
    {
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        const Network::Orvanel::JsonMsgScreen& screen = m_recorder.screens[0];
        EXPECT_EQ(screen.DeviceId, L"dev-1");
        EXPECT_EQ(screen.Width, 4);
        EXPECT_EQ(screen.GetAttachment(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    // A button event goes out on the audio peer, negative ids as patterns;
    // an unexpected message is answered with "error"; a server "error" is
    // logged.
    Network::Orvanel::JsonMsgButtonEvent btn;
    btn.BtnId = -2;
    btn.DirectionId = 1;
    btn.Action = 3;
    btn.DeviceId = L"dev-1";
    m_client->SendButtonEvent(btn);
    Control({{"cmd", "tcp.send"}, {"to", "vu"}, {"message", {{"msg", "led"}, {"msg_id", 77}, {"red", 1}}}});
    Control({{"cmd", "tcp.send"}, {"to", "audio"}, {"message", {{"msg", "error"}, {"code", 5}, {"txt", "boom"}}}});
    json button;
    json reply;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (const json& entry : TakeTcpLog())
            {
                if (entry.value("msg", "") == "btn")
                    button = entry;
                if (entry.value("msg", "") == "error")
                    reply = entry;
            }
            return !button.is_null() && !reply.is_null();
        },
        kWait));
    EXPECT_EQ(button["message"]["btn_id"], 4294967294LL);
    EXPECT_EQ(button["message"]["device_id"], "dev-1");
    EXPECT_EQ(button["peer"], Peers("audio")[0]["id"]);
    EXPECT_EQ(reply["message"]["ack_msg_id"], 77);
    EXPECT_EQ(reply["message"]["txt"], "Unexpected message");
    EXPECT_EQ(reply["message"]["code"], 0);
    ASSERT_TRUE(WaitFor([&] { return m_log->Contains(L"JsonTcpBinaryClient: Got error from server: boom"); }));

    // The logins were logged with their session id masked; the id never
    // appears in the log.
    EXPECT_TRUE(m_log->Contains(L"-> JsonMsgAudioLogin: "));
    EXPECT_TRUE(m_log->Contains(L"\"StreamId\":\"***\""));
    EXPECT_EQ(m_log->Count(Utf8ToWide(m_session)), 0u);
}

TEST_F(JsonTcpBinaryClientTest, AnUnsoundAudioSetUpStartsNoAudio)
{
    MakeClient();
    ConnectToA();
    const size_t before = m_recorder.AudioCount();
    struct Case
    {
        json members;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {{{"Channels", 0}}, L"channel count 0"},
        {{{"Channels", 33}}, L"channel count 33"},
        {{{"SamplingRate", 0}}, L"sampling rate 0"},
        {{{"RtpAudioPacketLengthMs", 100000}}, L"packet length 100000"},
    };
    for (const Case& c : cases)
    {
        json message = {{"msg", "audio-connect"}, {"SamplingRate", 48000}, {"Channels", 1}};
        message.update(c.members);
        Control({{"cmd", "tcp.send"}, {"to", "audio"}, {"message", message}});
        ASSERT_TRUE(WaitFor([&] { return m_log->Contains(std::wstring(L"Refused audio-connect: ") + c.logged); }, kWait))
            << c.members.dump();
    }
    // A sound one after them still applies, and the refused ones left no
    // trace in the audio set-ups.
    Control({{"cmd", "tcp.send"},
             {"to", "audio"},
             {"message", {{"msg", "audio-connect"}, {"SamplingRate", 16000}, {"Channels", 1}}}});
    ASSERT_TRUE(WaitFor([&] { return m_recorder.AudioCount() == before + 1; }, kWait));
    EXPECT_EQ(m_recorder.LastAudio()->Payload().AudioFormat.GetSampleFreq(), 16000u);

    // "audio-connect" on the VU peer is unexpected there.
    (void)TakeTcpLog();
    Control({{"cmd", "tcp.send"}, {"to", "vu"}, {"message", {{"msg", "audio-connect"}, {"msg_id", 9}}}});
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (const json& entry : TakeTcpLog())
                if (entry.value("msg", "") == "error" && entry["message"].value("ack_msg_id", 0) == 9)
                    return true;
            return false;
        },
        kWait));
    EXPECT_EQ(m_recorder.AudioCount(), before + 1);
}

TEST_F(JsonTcpBinaryClientTest, UnsoundScreenRegionsAndAttachmentsAreRefused)
{
    MakeClient();
    ConnectToA();
    struct Case
    {
        json members;
        const char* hex;
    };
    const Case cases[] = {
        {{{"x", 4294967295LL}, {"width", 2}, {"height", 2}}, ""},           // x = -1
        {{{"width", 5000}, {"height", 1}}, ""},                             // wider than a display
        {{{"x", 4000}, {"width", 200}, {"height", 1}}, ""},                 // reaches past the side
        {{{"width", 1}, {"height", 1}}, "0102030405"},                      // 5 bytes for one pixel
    };
    for (const Case& c : cases)
    {
        json message = {{"msg", "screen"}, {"screen_id", 0}};
        message.update(c.members);
        const size_t refused = m_log->Count(L"Refused screen message");
        Control({{"cmd", "tcp.send"}, {"to", "audio"}, {"message", message}, {"attachment_hex", c.hex}});
        ASSERT_TRUE(WaitFor([&] { return m_log->Count(L"Refused screen message") == refused + 1; }, kWait))
            << c.members.dump();
    }
    EXPECT_EQ(m_recorder.ScreenCount(), 0u);
}

TEST_F(JsonTcpBinaryClientTest, ALostConnectionThatLastedIsRetriedAtOnce)
{
    MakeClient();
    ConnectToA();
    m_now += 10000; // the connections lasted
    const size_t audioBefore = m_recorder.AudioCount();
    Control({{"cmd", "tcp.close"}, {"to", "all"}});
    ASSERT_TRUE(WaitFor([&] { return m_log->Count(L"Trying to reconnect immediately") >= 2; }, kWait));
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("A"); }, kWait));
    EXPECT_FALSE(m_log->Contains(L"Retrying in"));
    // The loss stopped the audio, the new login set it up again.
    ASSERT_TRUE(WaitFor([&] { return m_recorder.AudioCount() >= audioBefore + 2; }, kWait));
    {
        std::lock_guard<std::mutex> lock(m_recorder.mutex);
        EXPECT_EQ(m_recorder.audio[audioBefore], nullptr);
        EXPECT_NE(m_recorder.audio.back(), nullptr);
    }
}

// A retry that comes while its peer is connected (a timer that fired just
// before the connection came up) keeps the connection that is up: no second
// one is opened beside it, and the one kept still carries the peer's traffic
// and its loss.
TEST_F(JsonTcpBinaryClientTest, ARetryWhileConnectedKeepsTheConnectionThatIsUp)
{
    MakeClient();
    ConnectToA();
    struct Case
    {
        bool audio;
        const char* kind;
        const wchar_t* created;
    };
    const Case cases[] = {
        {true, "audio", L"JsonTcpBinaryClient-AudioPeer: Created JSON connect"},
        {false, "vu", L"JsonTcpBinaryClient-VuPeer: Created JSON connect"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const json before = Peers(c.kind).at(0)["id"];
        const size_t created = m_log->Count(c.created);
        const size_t audioSetUps = m_recorder.AudioCount();
        OnBrain([&] { JsonTcpBinaryClientTestAccess::Retry(*m_client, c.audio); });
        OnBrain([&] { JsonTcpBinaryClientTestAccess::Retry(*m_client, c.audio); });
        EXPECT_EQ(m_log->Count(c.created), created) << "no second connection beside the one up";

        // The connection kept is the peer's: an announcement on it reaches
        // the owner, and nothing stopped the audio.
        const int notifications = m_recorder.Notifications();
        Control({{"cmd", "tcp.send"}, {"to", c.kind}, {"message", {{"msg", "rest-notifications-ready"}}}});
        ASSERT_TRUE(WaitFor([&] { return m_recorder.Notifications() == notifications + 1; }, kWait));
        EXPECT_EQ(m_recorder.AudioCount(), audioSetUps);
        ASSERT_EQ(Peers(c.kind).size(), 1u) << Control({{"cmd", "tcp.peers"}});
        EXPECT_EQ(Peers(c.kind)[0]["id"], before);
    }

    // Its loss is the peer's loss: both come back, one connection each.
    m_now += 10000;
    const size_t immediate = m_log->Count(L"Trying to reconnect immediately");
    Control({{"cmd", "tcp.close"}, {"to", "all"}});
    ASSERT_TRUE(WaitFor([&] { return m_log->Count(L"Trying to reconnect immediately") >= immediate + 2; }, kWait));
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("A"); }, kWait)) << Control({{"cmd", "tcp.peers"}});
}

TEST_F(JsonTcpBinaryClientTest, AServerThatClosesAtOnceOrRefusesIsRetriedWithGrowingWaits)
{
    MakeClient();
    const std::string session = Login();
    Control({{"cmd", "tcp.fault"}, {"name", "close-on-accept"}});
    m_client->SetConnectionParams(Params());
    m_client->SetSessionId(Utf8ToWide(session));
    m_client->SetRedundancyState(Redundancy(Redundancy::ServerRole::A));
    const std::wstring prefix = L"JsonTcpBinaryClient-VuPeer: Retrying in ";
    ASSERT_TRUE(WaitFor([&] { return m_log->Count(prefix) >= 5; }, kWait));
    const std::vector<std::wstring> waits = m_log->Lines(prefix);
    const std::vector<std::wstring> expected = {L"50 ms", L"100 ms", L"200 ms", L"400 ms", L"400 ms"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(waits[i].find(prefix + expected[i]), std::wstring::npos) << WideToUtf8(waits[i]);
    EXPECT_FALSE(m_log->Contains(L"Trying to reconnect immediately")) << "a connection closed at once did not last";

    // Refused connects back off as well; once the address answers again
    // both peers come up and log in.
    Control({{"cmd", "tcp.fault"}, {"name", "none"}});
    Control({{"cmd", "tcp.mode"}, {"address", WideToUtf8(m_server.Address("A", 0))}, {"mode", "refuse"}});
    const size_t refusedBefore = m_log->Count(prefix);
    ASSERT_TRUE(WaitFor([&] { return m_log->Count(prefix) >= refusedBefore + 2; }, kWait));
    Control({{"cmd", "tcp.mode"}, {"address", WideToUtf8(m_server.Address("A", 0))}, {"mode", "answer"}});
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("A"); }, kWait)) << Control({{"cmd", "tcp.peers"}});
}

TEST_F(JsonTcpBinaryClientTest, FollowsTheRedundancyChoiceAndTheSessionId)
{
    MakeClient();
    ConnectToA();

    // Server B on network 2.
    m_client->SetRedundancyState(Redundancy(Redundancy::ServerRole::B, 1));
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("B"); }, kWait)) << Control({{"cmd", "tcp.peers"}});
    EXPECT_EQ(Peers("audio")[0]["address"], WideToUtf8(m_server.Address("B", 1)));

    // The same values again change nothing.
    const size_t connects = m_log->Count(L"Connected JSON client");
    m_client->SetRedundancyState(Redundancy(Redundancy::ServerRole::B, 1));
    m_client->SetSessionId(Utf8ToWide(m_session));
    m_client->SetConnectionParams(Params());
    OnBrain([] {});
    EXPECT_EQ(m_log->Count(L"Connected JSON client"), connects);

    // An emptied session id closes both and stops the audio; a new one
    // connects them again.
    m_client->SetSessionId(L"");
    ASSERT_TRUE(WaitFor([&] { return Peers("audio").empty() && Peers("vu").empty(); }, kWait));
    EXPECT_EQ(m_recorder.LastAudio(), nullptr);
    m_client->SetSessionId(Utf8ToWide(m_session));
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("B"); }, kWait));

    // A server that is not active is not connected to.
    m_client->SetRedundancyState(
        Redundancy(Redundancy::ServerRole::B, 1, Redundancy::OperationState::Standby));
    ASSERT_TRUE(WaitFor([&] { return Peers("audio").empty() && Peers("vu").empty(); }, kWait));
}

TEST_F(JsonTcpBinaryClientTest, WithoutAnAudioCallbackOnlyTheVuPeerConnects)
{
    MakeClient(false);
    m_session = Login();
    m_client->SetConnectionParams(Params());
    m_client->SetSessionId(Utf8ToWide(m_session));
    m_client->SetRedundancyState(Redundancy(Redundancy::ServerRole::A));
    ASSERT_TRUE(WaitFor([&] { return Peers("vu").size() == 1; }, kWait));
    EXPECT_TRUE(Peers("audio").empty());
    EXPECT_FALSE(m_log->Contains(L"JsonTcpBinaryClient-AudioPeer: Created"));
}

TEST_F(JsonTcpBinaryClientTest, NothingConnectsBeforeInitOrWithoutAnAddress)
{
    m_client = JsonTcpBinaryClient::Create(m_brain.get(), Timings());
    m_session = Login();
    m_client->SetConnectionParams(Params());
    m_client->SetSessionId(Utf8ToWide(m_session));
    m_client->SetRedundancyState(Redundancy(Redundancy::ServerRole::A));
    OnBrain([] {});
    EXPECT_FALSE(m_log->Contains(L"Created JSON connect"));

    JsonTcpBinaryClientInitParams noPipes = Callbacks();
    noPipes.PacketPipeManager = nullptr;
    ErrInfo err(ERR_HERE);
    OnBrain([&] { err = m_client->Init(noPipes); });
    EXPECT_NE(err.GetDescription().find(L"No packet pipe manager provided"), std::wstring::npos);
    err.SetHandled();

    OnBrain([&] { err = m_client->Init(Callbacks()); });
    ASSERT_TRUE(err.IsOk());
    JsonTcpBinaryClientParams params = Params();
    params.ServerIpAddrA1.clear();
    m_client->SetConnectionParams(params);
    ASSERT_TRUE(WaitFor([&] { return m_log->Contains(L"Incorrect connection params :IP , port: "); }));
    EXPECT_FALSE(m_log->Contains(L"Created JSON connect"));
}

TEST_F(JsonTcpBinaryClientTest, BadInputFromTheServerNeverHangsTheClient)
{
    MakeClient();
    Control({{"cmd", "tcp.set"}, {"idle_ms", 20}}); // fills an overrun attachment quickly
    Control({{"cmd", "tcp.fault"}, {"name", "garbage"}, {"times", 1}});
    ConnectToA();

    // After the garbage frames the connection still carries messages.
    const auto screenArrives = [&](int id)
    {
        return WaitFor(
            [&]
            {
                Control({{"cmd", "tcp.send"},
                         {"to", "all"},
                         {"message", {{"msg", "screen"}, {"screen_id", id}, {"width", 1}, {"height", 1}}}});
                std::lock_guard<std::mutex> lock(m_recorder.mutex);
                for (const auto& screen : m_recorder.screens)
                    if (screen.ScreenId == id)
                        return true;
                return false;
            },
            kWait);
    };
    ASSERT_TRUE(screenArrives(1));

    // An attachment that overruns, and a set-up with an absurd channel
    // count, on a new login: the client reconnects or reads on; screens
    // arrive again.
    Control({{"cmd", "tcp.fault"}, {"name", "att-overrun"}, {"times", 1}});
    Control({{"cmd", "tcp.fault"}, {"name", "huge-max-chans"}, {"times", 2}});
    m_now += 10000;
    Control({{"cmd", "tcp.close"}, {"to", "all"}});
    ASSERT_TRUE(screenArrives(2));

    // A server that stalls is dropped by the idle supervision and retried.
    m_now += 10000;
    const size_t lost = m_log->Count(L"Disconnected. Previously tried");
    Control({{"cmd", "tcp.mode"}, {"address", WideToUtf8(m_server.Address("A", 0))}, {"mode", "stall"}});
    ASSERT_TRUE(WaitFor([&] { return m_log->Count(L"Disconnected. Previously tried") >= lost + 2; }, kWait));
    Control({{"cmd", "tcp.mode"}, {"address", WideToUtf8(m_server.Address("A", 0))}, {"mode", "answer"}});
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("A"); }, kWait)) << Control({{"cmd", "tcp.peers"}});
}

TEST(VuFrameTest, DecodesRecordsAndStopsAtTheEndOfTheData)
{
    const std::vector<uint8_t> frame = {3,    'M', 'i', 'x', 0,    0x85, 0xFF, 45,   0,    3,    0,   0,
                                        0x18, 0xFC, 0xFF, 2,   'N', 'o', 0xFF};
    Network::Packet packet;
    packet.Append(frame.data(), frame.size());
    std::vector<RtpMixerChanVolumeInfo> records;
    ASSERT_TRUE(JsonTcpBinaryClient::ParseRtpMixerChanVolumeInfo(packet, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, L"Mix");
    ASSERT_EQ(records[0].Levels.size(), 2u);
    EXPECT_EQ(records[0].Levels[0].ChannelIndex, 0u);
    EXPECT_FLOAT_EQ(records[0].Levels[0].Level1, -12.3f);
    EXPECT_FLOAT_EQ(records[0].Levels[0].Level2, 4.5f);
    EXPECT_EQ(records[0].Levels[1].ChannelIndex, 3u);
    EXPECT_FLOAT_EQ(records[0].Levels[1].Level1, 0.0f);
    EXPECT_FLOAT_EQ(records[0].Levels[1].Level2, -100.0f);
    EXPECT_EQ(records[1].Name, L"No");
    EXPECT_TRUE(records[1].Levels.empty());

    // Every cut inside the frame ends the decoding without reading past it.
    for (size_t cut = 1; cut < frame.size(); ++cut)
    {
        Network::Packet part;
        part.Append(frame.data(), cut);
        std::vector<RtpMixerChanVolumeInfo> some;
        const bool whole = JsonTcpBinaryClient::ParseRtpMixerChanVolumeInfo(part, some);
        EXPECT_EQ(whole, cut == 15) << cut;
        EXPECT_LE(some.size(), 1u) << cut;
    }
}
} // namespace
} // namespace OrvanelCommon::tcptest
