// The REST client through its interface, against the loopback test server:
// the one request-id counter, the busy rule, the server choice of the
// per-server fetches, the stopping flag, and Stop and destruction waiting
// for the requests in flight.

#include "BuildPaths.h"
#include "rest_client/IRestClient.h"

#include "EnvTestDebugLog.h"
#include "FakeRestSession.h"
#include "RestTestEvents.h"
#include "TestServer.h"
#include "WaitFor.h"
#include "core/StringConvert.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
using OrvanelCommon::Event::RestClientDataReceived;
using OrvanelCommon::Event::RestClientRequestError;
using OrvanelCommon::Event::RestClientRequestSuccess;

// Records the client's own log lines for the tests to search. The id filter keeps other
// components' lines out, and the level of 9 lies above the levels 0, 4 and 5 that the tests look
// for.
class RestClientLog : public envtest::RecordingDebugLog
{
public:
    RestClientLog() { SetLoggingLevel(9); }
    bool IsLogEnabled(const std::wstring& id) const override { return id == L"RestClient"; }
};

// Each test gets a fresh server and a client that has drawn no request id yet: the fixture logs in
// over the plain HTTP client, not through RestClient, so the first request of a test has id 1.
class RestClientInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_ready = json::parse(m_server.ReadyLine());
        // Set twice because the login itself needs a client of server A: the first call installs
        // the clients with an empty session id, Login goes through them, and the second call
        // installs the id it returned.
        m_session->Set(MakeClient("A"), L"", MakeClient("B"));
        m_sessionId = Login();
        // A fatal failure here skips the test body but not TearDown, which then meets a null
        // m_client; resetting that does nothing.
        ASSERT_FALSE(m_sessionId.empty());
        m_session->Set(MakeClient("A"), m_sessionId, MakeClient("B"));
        m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
        m_session->client = m_client.get();
    }
    void TearDown() override
    {
        // The client goes while the server, the events and the session still exist, since its
        // destruction waits for running requests that use them.
        m_client.reset();
        m_session->client = nullptr;
    }

    std::shared_ptr<Web::HttpClient> MakeClient(const char* server)
    {
        const std::string base = "https://" + m_ready["addresses"][server][0].get<std::string>() + ":" +
                                 std::to_string(m_ready["rest_tls"][server].get<int>());
        Web::HttpClientOptions options;
        options.caFile = m_ready["ca_file"].get<std::string>();
        auto created = Web::HttpClient::Create(Utf8ToWide(base), options);
        EXPECT_TRUE(created.HasValue());
        return created.GetValue();
    }

    std::wstring Login() { return resttest::LoginTo(*m_session->GetClient(RestApi::ServerChoice::ServerA)); }

    void Control(const json& command)
    {
        // Parsing without exceptions turns a malformed reply into a discarded value, which is no
        // object, so the check fails with the command and the reply in its message.
        const json reply = json::parse(m_server.Control(command.dump()), nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
    }

    // The requests whose outcome has arrived (data or error).
    size_t Ended() const
    {
        // Success events are left out because an answered request posts both a success and a data
        // event and would count twice. A standby answer to a statistics request posts neither, so
        // waiting on this count for one would time out.
        return m_events.OfType<RestClientDataReceived>().size() + m_events.OfType<RestClientRequestError>().size();
    }

    // Declared before the scoped log that takes it, and both before the server and the client, so
    // that the recording is in place first and removed last.
    std::shared_ptr<RestClientLog> m_log = std::make_shared<RestClientLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    json m_ready;
    std::wstring m_sessionId;
    resttest::RecordingEvents m_events;
    std::shared_ptr<resttest::FakeSession> m_session = std::make_shared<resttest::FakeSession>();
    std::unique_ptr<RestApi::RestClient> m_client;
};

TEST_F(RestClientInterfaceTest, StatisticsOfEachServerArriveAsTextUnderTheirOwnType)
{
    RestApi::IRestClient& client = *m_client;
    // The argument chooses the server: 0 is server A, while 7 below, like 1 in the later tests,
    // goes to server B.
    EXPECT_EQ(client.GetServerStatistics(0), 1) << "ids start at 1";
    ASSERT_TRUE(testsupport::WaitFor([&] { return Ended() == 1; }));
    // Server B is on standby: 421 to a statistics request is no error event.
    EXPECT_EQ(client.GetServerStatistics(7), 2);
    // Waits on the pipeline rather than on Ended(), which stays at 1 because server B's answer
    // posts no event.
    m_client->Pipeline().WaitForAll();

    const auto data = m_events.OfType<RestClientDataReceived>();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]->RequestId, 1);
    EXPECT_EQ(data[0]->RequestType, 59);
    const auto* text = std::get_if<std::wstring>(&data[0]->Data);
    ASSERT_NE(text, nullptr);
    const json answer = json::parse(WideToUtf8(*text), nullptr, false);
    EXPECT_TRUE(answer.is_object() && answer.contains("Core") && answer.contains("RtpMixer"))
        << "the answer text, unparsed: " << WideToUtf8(*text).substr(0, 200);
    // Success comes before the data of the same request.
    const auto events = m_events.Events();
    // Guards the two index accesses below; the exact count is checked after them.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]->GetEventId(), RestClientRequestSuccess::kEventId);
    EXPECT_EQ(events[1]->GetEventId(), RestClientDataReceived::kEventId);
    EXPECT_TRUE(m_events.OfType<RestClientRequestError>().empty());
    EXPECT_EQ(events.size(), 2u) << "the standby answer of server B posts nothing";

    bool received = false;
    bool standby = false;
    for (const auto& record : m_log->Records())
    {
        received |= record.level == 4 && record.text == L"RestClient: Server A Statistics Received";
        // The address differs from run to run, so the line is matched by its start (rfind at
        // position 0 is a prefix test) and by the status part after the address.
        standby |= record.level == 0 &&
                   record.text.rfind(L"RestClient: Request type: ServerBGetStatisticsRequest, ID: 2: GET https://", 0) == 0 &&
                   record.text.find(L": Code: 421; what: ") != std::wstring::npos;
    }
    EXPECT_TRUE(received);
    EXPECT_TRUE(standby);
}

TEST_F(RestClientInterfaceTest, OneCounterForRequestsLoginAndLogoutAndRefusalsDrawNone)
{
    // The delay keeps request 1 running while the next calls are made; without it the request
    // might already have ended and the second call would be accepted.
    Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/server_statistics"}, {"ms", 200}});
    RestApi::IRestClient& client = *m_client;
    EXPECT_EQ(client.GetServerStatistics(0), 1);
    // Refused while the previous statistics request of server A runs; server
    // B's is another type and starts at once.
    EXPECT_EQ(client.GetServerStatistics(0), -1);
    EXPECT_EQ(client.Login(nullptr), -1);
    EXPECT_EQ(client.GetServerStatistics(1), 2);
    EXPECT_EQ(client.Logout(), 3);
    // Returns its value without drawing an id: the calls in this test give 1, -1, -1, 2, 3, 10 and
    // then 4.
    EXPECT_EQ(client.GetFixedValue(), 10);
    m_client->Pipeline().WaitForAll();
    // Server A's statistics type is free again once the pipeline is empty. Only the id matters
    // here, not the outcome after the logout.
    EXPECT_EQ(client.GetServerStatistics(0), 4);
    m_client->Pipeline().WaitForAll();
    bool busyLine = false;
    for (const auto& record : m_log->Records())
        busyLine |= record.level == 5 && record.text == L"RestClient: Request type: ServerAGetStatisticsRequest, ID: "
                                                         L"-1: previous request is not done yet, returning";
    EXPECT_TRUE(busyLine);
}

TEST_F(RestClientInterfaceTest, WhileStoppingOnlyStatisticsStartAndStopWaitsForThem)
{
    Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/server_statistics"}, {"ms", 100}});
    RestApi::IRestClient& client = *m_client;
    const std::vector<std::pair<const char*, std::function<int()>>> operations = {
        {"Logout", [&] { return client.Logout(); }},
        {"GetDevices", [&] { return client.GetDevices(); }},
        {"ReplaceDevice", [&] { return client.ReplaceDevice(L"", L""); }},
        {"GetServerConfig", [&] { return client.GetServerConfig(0); }},
        {"DeleteAutomationStateMachine", [&] { return client.DeleteAutomationStateMachine(L""); }},
    };
    // Neither an id nor the refusal value -1, so the checks below fail if the hook never runs.
    int statistics = -2;
    int statisticsB = -2;
    // Runs inside Stop, while the stopping flag is set. It captures locals by reference, so it has
    // to be removed from the session before the test returns. The assertion leaves only the
    // lambda, not the test.
    m_session->onStop = [&] {
        ASSERT_TRUE(m_client->IsStopping());
        for (const auto& [name, start] : operations)
            EXPECT_EQ(start(), -1) << name;
        statistics = client.GetServerStatistics(0);
        statisticsB = client.GetServerStatistics(1);
    };
    client.Stop();
    EXPECT_EQ(m_session->stops.load(), 1);
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(statisticsB, 2);
    // Stop returned after both requests had ended.
    EXPECT_EQ(Ended(), 1u) << "server A's data; server B's standby answer posts nothing";
    EXPECT_EQ(m_events.OfType<RestClientRequestSuccess>().size(), 1u);
    // Accepted again afterwards.
    m_session->onStop = nullptr;
    EXPECT_FALSE(m_client->IsStopping());
    // The five refused calls drew no ids, so the logout follows directly on the statistics ids 1
    // and 2.
    EXPECT_EQ(client.Logout(), 3);
}

TEST_F(RestClientInterfaceTest, DestructionWaitsForTheRequestsInFlight)
{
    Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/server_statistics"}, {"ms", 100}});
    // A second client beside the fixture's, with a counter of its own that starts at 1 again. This
    // pointer is the only owner shown here, so the reset below destroys the client while the
    // delayed request runs.
    std::shared_ptr<RestApi::IRestClient> client = RestApi::CreateRestClient(m_events, m_session);
    EXPECT_EQ(client->GetServerStatistics(0), 1);
    client.reset();
    // Checked without waiting: the data must have arrived by the time the reset returned.
    EXPECT_EQ(m_events.OfType<RestClientDataReceived>().size(), 1u);
}

TEST_F(RestClientInterfaceTest, LifeCycleAndSessionSwitchesReachTheSession)
{
    RestApi::IRestClient& client = *m_client;
    RestApi::RestClientConfig config;
    config.portA = 4711;
    config.notificationsOnSync = true;
    ErrInfo init = client.Init(config);
    EXPECT_TRUE(init.IsOk());
    EXPECT_EQ(m_session->initPortA, 4711);
    EXPECT_TRUE(client.Start().IsOk());
    EXPECT_EQ(m_session->starts.load(), 1);
    // Notifications come with the sync ticks: a fetch on request does nothing.
    client.FetchNotifications();
    EXPECT_EQ(m_session->fetches.load(), 0);
    config.notificationsOnSync = false;
    // A second Init after Start takes effect at once: the same fetch that left the count at 0 now
    // raises it to 1.
    EXPECT_TRUE(client.Init(config).IsOk());
    client.FetchNotifications();
    EXPECT_EQ(m_session->fetches.load(), 1);
    client.SetNotificationsEnabled(false);
    // The switch must reach both places, the client's own flag and the session's.
    EXPECT_FALSE(m_client->NotificationsEnabled());
    EXPECT_FALSE(m_session->notificationsEnabled.load());
    client.SetLoadInitialDataAfterLogin(false);
    EXPECT_FALSE(m_client->LoadInitialDataAfterLogin());
    client.ReloadData();
    EXPECT_EQ(m_session->reloads.load(), 1);
}
} // namespace
