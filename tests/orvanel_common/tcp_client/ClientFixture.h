/*
 * Gives client tests their environment and three places to observe the result: what the callbacks
 * recorded, what the client logged, and what the server reports through its control commands.
 * SetUp builds the server, TLS settings, brain and pipe manager. A test then calls MakeClient, and
 * usually ConnectToA, which logs in and passes the client its parameters, session id and server
 * choice. Callbacks write into a mutex-guarded Recorder while the test thread polls its getters,
 * so tests wait for conditions instead of sleeping.
 */
#pragma once
// The binary JSON-over-TCP client against the loopback test server over TLS:
// a started brain for its decisions, a packet pipe manager, callbacks that
// record what the client hands over, a debug log with the client's message
// stream on, the test server's CA as the only extra trust, short retry and
// idle times and a clock the test moves by hand.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EnvTestDebugLog.h"
#include "TestTempDir.h"
#include "TcpPeers.h"
#include "WaitFor.h"
#include "brain/BaseBrain.h"
#include "core/StringConvert.h"
#include "json/FrontPanelMsgs.h"
#include "json/JsonMsgRestNotificationsReady.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "net/TlsSettings.h"
#include "rest_client/LoopbackServer.h"
#include "tcp_client/JsonTcpBinaryClient.h"

namespace OrvanelCommon::tcptest
{
using nlohmann::json;

// A debug log with the client's message stream enabled.
class ClientLog : public envtest::RecordingDebugLog
{
public:
    ClientLog() { SetLoggingLevel(9); }
    // Only an exact match of this id is enabled; a longer id that merely starts with it is not.
    bool IsLogEnabled(const std::wstring& id) const override { return id == L"JsonTcpBinaryClient"; }

    // Counts matching records, not occurrences, so a text that appears twice in one record adds 1.
    // Tests take a count before an action and compare it afterwards, because records accumulate
    // over the whole test.
    size_t Count(const std::wstring& part) const
    {
        size_t count = 0;
        for (const auto& record : Records())
            count += record.text.find(part) != std::wstring::npos ? 1 : 0;
        return count;
    }
    bool Contains(const std::wstring& part) const { return Count(part) > 0; }
    std::vector<std::wstring> Lines(const std::wstring& part) const
    {
        std::vector<std::wstring> lines;
        for (const auto& record : Records())
            if (record.text.find(part) != std::wstring::npos)
                lines.push_back(record.text);
        return lines;
    }
};

// What the client handed to its owner, from the engine thread.
struct Recorder
{
    // Guards every field below. The getters lock it themselves and it is not recursive, so a test
    // that holds it to read a vector directly must not call a getter in the same scope.
    std::mutex mutex;
    // One entry per set-up call, in order. A null entry means the audio was stopped, so losing a
    // connection and logging in again adds at least two entries: null, then the new parameters.
    std::vector<ClientRtpParamsValuePtr> audio;
    std::vector<std::vector<uint8_t>> vu;
    std::vector<Network::Orvanel::JsonMsgScreen> screens;
    int notifications = 0;

    size_t AudioCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return audio.size();
    }
    ClientRtpParamsValuePtr LastAudio()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Null has two meanings here: no set-up has arrived yet, or the latest one stopped the
        // audio.
        return audio.empty() ? nullptr : audio.back();
    }
    size_t VuCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return vu.size();
    }
    size_t ScreenCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return screens.size();
    }
    int Notifications()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return notifications;
    }
};

// Takes the packets of one pipe.
class PipeTaker : public Network::IPacketPipeReceiver
{
public:
    virtual ~PipeTaker() = default;
    void OnPipePacket(std::unique_ptr<Network::Packet>& packet) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The bytes are copied out before the reset below frees the packet and leaves the caller's
        // pointer null.
        m_packets.emplace_back(packet->GetData(), packet->GetData() + packet->GetSize());
        packet.reset();
    }
    std::vector<std::vector<uint8_t>> Packets()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so the caller can inspect it while more packets
        // arrive.
        return m_packets;
    }

private:
    std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_packets;
};

class ClientFixture : public ::testing::Test
{
protected:
    // An upper limit for a wait, not a delay: waiting ends as soon as the condition holds.
    static constexpr std::chrono::seconds kWait{30};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_ready = json::parse(m_server.Server().ReadyLine());
        // The TLS settings outlive the fixture, so the earlier ones are kept here for TearDown to
        // put back.
        m_previousTls = Network::GetTlsSettings();
        Network::TlsSettings tls;
        tls.CaFile = Utf8ToWide(m_server.CaFile());
        Network::SetTlsSettings(tls);

        ::Core::BaseBrainParams params;
        params.baseFolder = m_dir.Wide();
        params.suppressClockEvents = true;
        m_brain = std::make_unique<::Core::BaseBrain>(params);
        ASSERT_TRUE(m_brain->Init().IsOk());
        ASSERT_TRUE(m_brain->Start().IsOk());
        m_pipes = std::make_shared<Network::PacketPipeManager>();
    }

    void TearDown() override
    {
        // The client was created with a raw pointer to the brain, so the fixture lets go of it
        // before the brain is stopped and destroyed.
        m_client.reset();
        // TearDown also runs after a fatal failure in SetUp, when the brain may not have been
        // created.
        if (m_brain)
        {
            m_brain->Stop();
            m_brain->Deinit();
            m_brain.reset();
        }
        Network::SetTlsSettings(m_previousTls);
    }

    JsonTcpBinaryClientTimings Timings()
    {
        JsonTcpBinaryClientTimings timings;
        // Waits double from here up to the cap: 50, 100, 200, 400, then 400 again.
        timings.RetryMs = 50;
        timings.RetryCapMs = 400;
        // Measured on the test's clock: a connection counts as having lasted only once a test has
        // moved m_now far enough, which is why tests add 10000 before closing one.
        timings.StableMs = 5000;
        timings.PeerIdleTimeoutMs = 3000;
        timings.IdleSendPeriodMs = 500;
        timings.NowMs = [this] { return m_now.load(); };
        return timings;
    }

    // With audio false, AudioSetup stays empty and the client connects only its VU peer. The
    // callbacks capture this fixture, so it must outlive any call to them.
    JsonTcpBinaryClientInitParams Callbacks(bool audio = true)
    {
        JsonTcpBinaryClientInitParams init;
        init.PacketPipeManager = m_pipes;
        if (audio)
            init.AudioSetup = [this](const ClientRtpParamsValuePtr& value)
            {
                std::lock_guard<std::mutex> lock(m_recorder.mutex);
                m_recorder.audio.push_back(value);
            };
        init.Vu = [this](std::unique_ptr<Network::Packet>& packet)
        {
            std::lock_guard<std::mutex> lock(m_recorder.mutex);
            m_recorder.vu.emplace_back(packet->GetData(), packet->GetData() + packet->GetSize());
            packet.reset();
        };
        init.Screen = [this](Network::Orvanel::JsonMsgScreen& screen)
        {
            std::lock_guard<std::mutex> lock(m_recorder.mutex);
            m_recorder.screens.push_back(screen);
        };
        init.NotificationsReady = [this](Network::Orvanel::JsonMsgRestNotificationsReady&)
        {
            std::lock_guard<std::mutex> lock(m_recorder.mutex);
            ++m_recorder.notifications;
        };
        return init;
    }

    // Runs `func` on the brain thread and waits for it.
    void OnBrain(const std::function<void()>& func) { m_brain->DoVoidFuncSync(func); }

    void MakeClient(bool audio = true)
    {
        m_client = JsonTcpBinaryClient::Create(m_brain.get(), Timings());
        ErrInfo err(ERR_HERE);
        // Init runs on the brain thread; the call waits for it, so capturing the local err by
        // reference is sound.
        OnBrain([&] { err = m_client->Init(Callbacks(audio)); });
        ASSERT_TRUE(err.IsOk()) << WideToUtf8(err.GetDescription());
    }

    std::string Login()
    {
        auto http = m_server.MakeClient("A");
        Web::HttpRequest request;
        request.method = L"POST";
        request.path = L"/api/authorization";
        request.body = LR"({"Login":"admin","Password":"secret","WorkstationId":"ws"})";
        const Web::HttpAnswer answer = http->Send(request);
        EXPECT_EQ(answer.status, 200) << WideToUtf8(answer.body);
        // Exceptions are off, so a body that is not JSON gives a discarded value, which is not a
        // string, and the result is an empty id. Callers check for that.
        const json id = json::parse(WideToUtf8(answer.body), nullptr, false);
        return id.is_string() ? id.get<std::string>() : std::string();
    }

    // m_ready is const here, so operator[] cannot add a missing key; both keys must already be in
    // the server's ready line.
    int TcpPort(const char* server) const { return m_ready["tcp"][server].get<int>(); }

    JsonTcpBinaryClientParams Params() const
    {
        JsonTcpBinaryClientParams params;
        // Address counts networks from 0 while the field names count from 1: networkIdx 1 on
        // server B selects ServerIpAddrB2.
        params.ServerIpAddrA1 = m_server.Address("A", 0);
        params.ServerIpAddrA2 = m_server.Address("A", 1);
        params.ServerIpAddrB1 = m_server.Address("B", 0);
        params.ServerIpAddrB2 = m_server.Address("B", 1);
        params.JsonTcpPortA = TcpPort("A");
        params.JsonTcpPortB = TcpPort("B");
        params.Channels = 2;
        return params;
    }

    // The function shares its name with the namespace, but lookup before :: ignores functions, so
    // Redundancy::ServerRole still resolves.
    static ClientRedundancyState Redundancy(Redundancy::ServerRole server, std::uint64_t network = 0,
                                            Redundancy::OperationState state = Redundancy::OperationState::Active)
    {
        ClientRedundancyState redundancy;
        redundancy.currentServer = server;
        redundancy.serverState = state;
        redundancy.networkIdx = network;
        return redundancy;
    }

    json Control(const json& command) { return m_server.Control(command); }

    // The leading :: is needed: inside OrvanelCommon::tcptest a plain tcptest would find the
    // enclosing namespace.
    std::vector<json> Peers(const std::string& kind) { return ::tcptest::OpenPeers(m_server, kind); }
    bool BothPeersOn(const std::string& server) { return ::tcptest::BothPeersOn(m_server, server); }

    // The server's received-log entries of the TCP side since the last call.
    std::vector<json> TakeTcpLog()
    {
        std::vector<json> out;
        // Entries are handed out once, so a test that polls this must keep its finds outside the
        // polling lambda.
        const json log = Control({{"cmd", "log"}, {"clear", true}});
        for (const json& entry : log["entries"])
            if (entry.value("source", "") == "tcp")
                out.push_back(entry);
        return out;
    }

    // Connects both peers to server A with a fresh session and waits for
    // the audio set-up.
    void ConnectToA()
    {
        m_session = Login();
        ASSERT_FALSE(m_session.empty());
        m_client->SetConnectionParams(Params());
        m_client->SetSessionId(Utf8ToWide(m_session));
        m_client->SetRedundancyState(Redundancy(Redundancy::ServerRole::A));
        ASSERT_TRUE(testsupport::WaitFor([&] { return BothPeersOn("A"); }, kWait)) << Control({{"cmd", "tcp.peers"}});
        // Both peers being on the server does not yet mean the audio callback has run, so that is
        // awaited separately.
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_recorder.LastAudio() != nullptr; }, kWait));
    }

    testsupport::TempDir m_dir;
    std::shared_ptr<ClientLog> m_log = std::make_shared<ClientLog>();
    // Must stay below m_log, which initializes it; members are built in declaration order.
    envtest::ScopedProcessDebugLog m_logScope{m_log};
    resttest::LoopbackServer m_server;
    json m_ready;
    Network::TlsSettings m_previousTls;
    std::unique_ptr<::Core::BaseBrain> m_brain;
    std::shared_ptr<Network::PacketPipeManager> m_pipes;
    Recorder m_recorder;
    // Moves only when a test adds to it. It is atomic because the client may read it from another
    // thread.
    std::atomic<std::int64_t> m_now{1'000'000};
    std::shared_ptr<JsonTcpBinaryClient> m_client;
    std::string m_session;
};
} // namespace OrvanelCommon::tcptest
