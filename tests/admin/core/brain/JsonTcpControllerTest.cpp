// The JSON-over-TCP controller: the client's parameters from a saved
// connection, and, with the real REST client and the binary client against
// the loopback test server over TLS, the way from a login to both peers, the
// stored "ClientRtpParams", VU levels (18), announcements (19) fetched by
// the REST controller (17), screen regions (23), button events (22) sent
// as "btn", and the changes of the saved connection and of the session.

#include "BrainFixture.h"

#include "LoopbackServer.h"
#include "../../../orvanel_common/tcp_client/TcpPeers.h"
#include "WaitFor.h"
#include "brain/AdminEvents.h"
#include "brain/ControllerId.h"
#include "brain/JsonTcpController.h"
#include "brain/ProgramRestClient.h"
#include "json/CoreValueTypes.h"
#include "net/TlsSettings.h"
#include "rest_api/LoginParams.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using testsupport::WaitFor;

// ClientParams is called on the class itself, so this mapping is checked without a brain, a server
// or a connection. The rule under test is that the two receive delays reach the client only as a
// pair, and only when the override is switched on and neither value is zero.
TEST(JsonTcpControllerParamsTest, AConnectionGivesTheClientItsEndpointsAndDelays)
{
    ServerConnection connection;
    connection.SetDefaults();
    connection.ServerIpAddrA1 = L"127.0.0.11";
    connection.ServerIpAddrB2 = L"127.0.0.22";
    connection.ServerJsonTcpPortA = 7001;
    connection.ServerJsonTcpPortB = 7002;
    AdminConfig config;
    config.RtpAudioFormat.SetNumChans(2);

    struct Case
    {
        bool override;
        int delay;
        int delayMax;
        int expectedDelay;
        int expectedMax;
    };
    // With the override on, 15 and 30 pass unchanged. A zero in either place clears both: 0/30
    // gives 0/0 and so does 15/0. With the override off, 15/30 also ends as 0/0, although the
    // saved numbers are still there.
    for (const Case& c : {Case{true, 15, 30, 15, 30}, Case{true, 0, 30, 0, 0}, Case{true, 15, 0, 0, 0},
                          Case{false, 15, 30, 0, 0}})
    {
        connection.OverrideServerRecvDelay = c.override;
        connection.OverriddenRecvDelay = c.delay;
        connection.OverriddenRecvDelayMax = c.delayMax;
        const OrvanelCommon::JsonTcpBinaryClientParams params = JsonTcpController::ClientParams(connection, config);
        EXPECT_EQ(params.OverriddenRecvDelay, c.expectedDelay);
        EXPECT_EQ(params.OverriddenRecvDelayMax, c.expectedMax);
        EXPECT_EQ(params.ServerIpAddrA1, L"127.0.0.11");
        EXPECT_EQ(params.ServerIpAddrB2, L"127.0.0.22");
        EXPECT_EQ(params.JsonTcpPortA, 7001);
        EXPECT_EQ(params.JsonTcpPortB, 7002);
        // Nothing above touches a security setting, so a connection with default values must
        // already ask for TLS.
        EXPECT_TRUE(params.Secure);
        EXPECT_TRUE(params.SelfIpAddr1.empty() && params.SelfIpAddr2.empty());
        // The channel count follows the administrator's audio format, set to 2 above, and not the
        // saved connection.
        EXPECT_EQ(params.Channels, 2);
    }
}

// Runs the brain with real clients against the loopback server. StartLoggedIn brings a test to the
// point where both peers are connected and the audio parameters are stored. Event handlers fill
// the recorded members under m_mutex, and the tests take the same lock to read them.
class JsonTcpControllerServerTest : public BrainFixture
{
protected:
    static constexpr std::chrono::seconds kWait{60};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        // The ready line is parsed only after a successful Start. ServerConnection and the
        // reconnect test take their TCP ports from it.
        m_ready = json::parse(m_server.Server().ReadyLine());
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
        // The TLS settings are reached through free functions and so outlive this fixture. The old
        // ones are saved before the server's CA file is put in their place.
        m_previousTls = Network::GetTlsSettings();
        Network::TlsSettings tls;
        tls.CaFile = Utf8ToWide(m_server.CaFile());
        Network::SetTlsSettings(tls);
    }
    void TearDown() override
    {
        // The brain ends while the server's CA is still in force. Only then do the earlier
        // settings return, for the tests that follow in the same process.
        EndBrain();
        Network::SetTlsSettings(m_previousTls);
    }

    std::shared_ptr<ServerConnectionValue> ServerConnection(const std::wstring& id)
    {
        // Only the first address of each server is filled in. REST and JSON-over-TCP use separate
        // ports, so each server needs both; with the TCP ports left out, the login would work but
        // no peer would be found.
        auto value = Connection(id, m_server.Address("A", 0), m_server.Port("A"));
        value->Payload().ServerIpAddrB1 = m_server.Address("B", 0);
        value->Payload().ServerRestPortB = m_server.Port("B");
        value->Payload().ServerJsonTcpPortA = m_ready["tcp"]["A"].get<int>();
        value->Payload().ServerJsonTcpPortB = m_ready["tcp"]["B"].get<int>();
        return value;
    }

    void StartLoggedIn()
    {
        MakeBrain({{L"C1", ServerConnection(L"C1")}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                  MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
        // The reconnect in the connection edit test depends on these retry times, so they are kept
        // far below kWait. They are set before InitBrain and StartBrain, as are the subscriptions.
        OrvanelCommon::JsonTcpBinaryClientTimings timings;
        timings.RetryMs = 50;
        timings.RetryCapMs = 400;
        brain->SetJsonTcpClientTimings(timings);
        // All three ids share one handler. It captures the fixture, so the brain has to end before
        // the members go away, which TearDown sees to.
        for (int id : {17, 18, 23})
            (void)brain->Subscribe(id, [this](const Sync::Event& event) { Record(event); });
        InitBrain();
        StartBrain();
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = L"op1";
        params->password = L"pw1";
        params->workstationId = L"ws-1";
        // A return of -1 means that the request was refused. Any other value only says that it was
        // accepted, so the two waits below are what prove the login and the connection.
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(WaitFor([&] { return BothPeersOn("A"); }, kWait)) << m_server.Control({{"cmd", "tcp.peers"}});
        ASSERT_TRUE(WaitFor([&] { return StoredRtpParams() != nullptr; }, kWait));
    }

    void Record(const Sync::Event& event)
    {
        // Event 17 is only counted, by its id. For the other two the payload matters, so the cast
        // picks the type and the data is copied into the members, where the test can read it after
        // the handler has returned.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (event.GetEventId() == 17)
            ++m_notificationLists;
        if (const auto* vu = dynamic_cast<const MixerChannelVolumesEvent*>(&event))
            m_vu.push_back(vu->m_data);
        if (const auto* screen = dynamic_cast<const DeviceScreenEvent*>(&event))
            m_screens.push_back(screen->m_data);
    }

    std::shared_ptr<Orvanel::Core::ClientRtpParamsValue> StoredRtpParams()
    {
        // The store is read on the brain thread, and the local is filled through a reference, so
        // this relies on OnBrainThread returning only after the lambda has run. A null result is
        // how the tests recognise that the audio has stopped.
        std::shared_ptr<Orvanel::Core::ClientRtpParamsValue> value;
        OnBrainThread(
            [&] { value = Storage::GetTypedValue<Orvanel::Core::ClientRtpParamsValue>(Store(), kClientRtpParamsKey); });
        return value;
    }

    std::vector<json> Peers(const std::string& kind) { return ::tcptest::OpenPeers(m_server, kind); }
    bool BothPeersOn(const std::string& server) { return ::tcptest::BothPeersOn(m_server, server); }

    void EditC1(const std::function<void(OrvAdmin::ServerConnection&)>& edit)
    {
        OnBrainThread(
            [&]
            {
                // The edit works on a clone, so the object already in the store stays as it was,
                // and StoreValue then puts the changed copy under the same key. C1 must exist,
                // since the result of the lookup is dereferenced at once.
                auto copy = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), L"C1"));
                edit(copy->Payload());
                Storage::StoreValue(Store(), L"C1", copy, nullptr);
            });
    }

    resttest::LoopbackServer m_server;
    json m_ready;
    Network::TlsSettings m_previousTls;
    // Guards the three recorded members below. The server, the ready line and the saved TLS
    // settings are not covered by it.
    std::mutex m_mutex;
    int m_notificationLists = 0;
    std::vector<std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>> m_vu;
    std::vector<DeviceScreenData> m_screens;
};

TEST_F(JsonTcpControllerServerTest, ServerMessagesBecomeEventsAndButtonsBecomeBtn)
{
    StartLoggedIn();
    EXPECT_TRUE(StoredRtpParams()->Payload().UseTcp);

    // An announcement is fetched by the REST controller: event 17.
    m_server.Control({{"cmd", "queue_notifications"}, {"kinds", {"ErrorNotify"}}, {"announce", true}});
    // The predicate takes the lock afresh on each poll and releases it in between; holding it
    // across the whole wait would block the handler that is to raise the counter.
    ASSERT_TRUE(WaitFor([&] { std::lock_guard<std::mutex> lock(m_mutex); return m_notificationLists > 0; }, kWait));

    // VU frames, one without a whole record: event 18 each.
    m_server.Control({{"cmd", "tcp.send-binary"}, {"to", "vu"},
                      {"vu", {{{"name", "Mix"}, {"channels", {{{"index", 1}, {"level1", 10}, {"level2", -10}}}}}}}});
    // The short frame must not be swallowed: the wait below needs a second entry, which then holds
    // an empty list.
    m_server.Control({{"cmd", "tcp.send-binary"}, {"to", "vu"}, {"hex", "05"}});
    ASSERT_TRUE(WaitFor([&] { std::lock_guard<std::mutex> lock(m_mutex); return m_vu.size() == 2; }, kWait))
        << m_vu.size();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ASSERT_EQ(m_vu[0].size(), 1u);
        EXPECT_EQ(m_vu[0][0].Name, L"Mix");
        // The level sent as 10 arrives as 1.0, so the wire value counts tenths. at(0) throws if
        // the channel is missing, where plain indexing would read past the end.
        EXPECT_FLOAT_EQ(m_vu[0][0].Levels.at(0).Level1, 1.0f);
        EXPECT_TRUE(m_vu[1].empty());
    }

    // Screens: without a device id, and with an empty attachment.
    m_server.Control({{"cmd", "tcp.send"}, {"to", "audio"},
                      {"message", {{"msg", "screen"}, {"screen_id", 2}, {"x", 1}, {"y", 1}, {"width", 2}, {"height", 1}}},
                      {"attachment_hex", "aabb"}});
    // This screen goes to the vu peer and the first one to the audio peer, so both connections
    // must produce event 23.
    m_server.Control({{"cmd", "tcp.send"}, {"to", "vu"},
                      {"message", {{"msg", "screen"}, {"screen_id", 3}, {"device_id", "d"}}}});
    ASSERT_TRUE(WaitFor([&] { std::lock_guard<std::mutex> lock(m_mutex); return m_screens.size() == 2; }, kWait));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        EXPECT_EQ(m_screens[0].DeviceId, L"");
        EXPECT_EQ(m_screens[0].ScreenId, 2);
        // "aabb" is hex text for two bytes, hence a size of 2 and not 4.
        EXPECT_EQ(m_screens[0].AttachmentSize, 2);
        EXPECT_EQ(m_screens[0].Data, (std::vector<uint8_t>{0xAA, 0xBB}));
        EXPECT_EQ(m_screens[1].DeviceId, L"d");
        EXPECT_TRUE(m_screens[1].Data.empty());
    }

    // Event 22 goes out as "btn" with a device id even when it is empty.
    (void)m_server.Control({{"cmd", "log"}, {"clear", true}});
    DeviceButtonData button;
    button.ButtonId = 7;
    button.Direction = 2;
    button.Action = 1;
    brain->PostEvent(std::make_shared<DeviceButtonEvent>(button));
    // Stays null until a "btn" entry turns up, which is what the wait tests.
    json sent;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            // Reading the log also clears it, so each entry is seen by one poll only. A match is
            // therefore kept in a variable outside the lambda.
            const json log = m_server.Control({{"cmd", "log"}, {"clear", true}});
            for (const json& entry : log["entries"])
                if (entry.value("msg", "") == "btn")
                    sent = entry["message"];
            return !sent.is_null();
        },
        kWait));
    EXPECT_EQ(sent["btn_id"], 7);
    EXPECT_EQ(sent["direction_id"], 2);
    // If the key were missing, indexing would yield a null value, which is not equal to an empty
    // string. The check thus covers the presence of the key as well.
    EXPECT_EQ(sent["device_id"], "");
}

TEST_F(JsonTcpControllerServerTest, ConnectionEditsReachTheClientOnlyWhenTheyConcernIt)
{
    StartLoggedIn();
    // The peer's id stands for one particular connection: an unchanged id later on shows that the
    // client never reconnected, which a mere count of peers could not tell.
    const std::string audioPeer = Peers("audio")[0]["id"].dump();

    EditC1([](OrvAdmin::ServerConnection& c) { c.Title = L"Renamed"; });
    EditConfig([](AdminConfig& config) { config.RtpAudioFormat.SetNumChans(2); });
    // One empty job is not enough: the edits' handlers may post further work, which the second job
    // waits for.
    OnBrainThread([] {});
    OnBrainThread([] {}); // the client's posted work has run
    ASSERT_EQ(Peers("audio").size(), 1u);
    EXPECT_EQ(Peers("audio")[0]["id"].dump(), audioPeer) << "no reconnect";

    // The selected connection's JSON-over-TCP port: reconnect to B's port
    // on A's address fails, back to A's port connects again.
    EditC1([&](OrvAdmin::ServerConnection& c) { c.ServerJsonTcpPortA = m_ready["rest"]["A"].get<int>(); });
    // The edit above puts server A's REST port from the ready line where the JSON-over-TCP port
    // belongs, so the old peer must go and no new one can appear.
    ASSERT_TRUE(WaitFor([&] { return Peers("audio").empty(); }, kWait));
    ASSERT_TRUE(WaitFor([&] { return StoredRtpParams() == nullptr; }, kWait)) << "the audio stopped";
    // Only the port is put back. The test makes no second login, so the client has to connect
    // again with the session it already has.
    EditC1([&](OrvAdmin::ServerConnection& c) { c.ServerJsonTcpPortA = m_ready["tcp"]["A"].get<int>(); });
    ASSERT_TRUE(WaitFor([&] { return BothPeersOn("A"); }, kWait));

    // A logout closes both and stops the audio.
    brain->PostEvent(std::make_shared<Sync::EventBase<14>>());
    ASSERT_TRUE(WaitFor([&] { return Peers("audio").empty() && Peers("vu").empty(); }, kWait));
    ASSERT_TRUE(WaitFor([&] { return StoredRtpParams() == nullptr; }, kWait));
}
} // namespace
} // namespace OrvAdmin::testdouble
