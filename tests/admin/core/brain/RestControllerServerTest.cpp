// The REST controller driving the real REST client (its session behind the
// redundancy poller) against the loopback test server: the login on brain
// start, restarts on endpoint changes only, the removal of the selected
// connection and the brain's stop.

#include "BrainFixture.h"

#include "LoopbackServer.h"
#include "WaitFor.h"
#include "brain/ProgramRestClient.h"
#include "rest_api/LoginParams.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include <atomic>
#include <chrono>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class RestControllerServerTest : public BrainFixture
{
protected:
    // A login with its loading takes many exchanges, each slow under a
    // sanitizer: the bound for them.
    static constexpr std::chrono::seconds kWait{60};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}},
                                                    {{"Login", "op2"}, {"Password", "pw2"}}})}});
    }
    void TearDown() override { EndBrain(); }

    // The program's client, its poller trusting the server's CA and ticking
    // fast.
    RestClientFactory RealClient() const
    {
        return MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server));
    }

    // A saved connection to both servers and both networks.
    std::shared_ptr<ServerConnectionValue> ServerConnection(const std::wstring& id)
    {
        auto value = Connection(id, m_server.Address("A", 0), m_server.Port("A"));
        value->Payload().ServerIpAddrA2 = m_server.Address("A", 1);
        value->Payload().ServerIpAddrB1 = m_server.Address("B", 0);
        value->Payload().ServerIpAddrB2 = m_server.Address("B", 1);
        value->Payload().ServerRestPortB = m_server.Port("B");
        return value;
    }

    // C1 (to the test server) selected, C2 beside it; the brain started and
    // its start handled.
    void StartWithC1Selected(std::shared_ptr<ServerConnectionValue> c1)
    {
        MakeBrain({{L"C1", std::move(c1)},
                   {L"C2", Connection(L"C2", L"127.0.0.1", 1)},
                   {kAdminConfigKey, ConfigSelecting(L"C1")}},
                  RealClient());
        (void)brain->Subscribe(OrvanelCommon::Event::RestClientLoadingStatus::kEventId,
                               [this](const Sync::Event& event) {
                                   if (static_cast<const OrvanelCommon::Event::RestClientLoadingStatus&>(event)
                                           .Status == 1)
                                       ++m_loaded;
                               });
        InitBrain();
        StartBrain();
        ASSERT_TRUE(testsupport::WaitFor([&] { return rest->Names() == L"Init Start"; }));
        OnBrainThread([] {}); // the client's Start has returned
        rest->Clear();
    }

    // Logs in with the test's credentials and waits until the controller has
    // stored the login name in C1 and the client has loaded the server's
    // data.
    void LogInAs(const wchar_t* login, const wchar_t* password)
    {
        const int loaded = m_loaded.load();
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = login;
        params->password = password;
        params->workstationId = L"ws-1";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                const auto stored = StoredConnection(L"C1");
                return stored && stored->Payload().Login == login;
            },
            kWait))
            << "the login name was not stored";
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_loaded.load() > loaded; }, kWait)) << "nothing loaded";
    }

    void EditC1(const std::function<void(OrvAdmin::ServerConnection&)>& edit)
    {
        OnBrainThread(
            [&]
            {
                auto copy = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), L"C1"));
                edit(copy->Payload());
                Storage::StoreValue(Store(), L"C1", copy, nullptr);
            });
    }

    resttest::LoopbackServer m_server;
    std::atomic<int> m_loaded{0};
};

TEST_F(RestControllerServerTest, BrainStartWithTheSelectedConnectionLogsInAndStoresTheLoginName)
{
    StartWithC1Selected(ServerConnection(L"C1"));
    LogInAs(L"op1", L"pw1");

    bool loginSent = false;
    for (const auto& request : m_server.TakeRequests())
        loginSent |= request["method"] == "POST" && request["target"] == "/api/authorization" &&
                     request["server"] == "A" && request["tls"] == true;
    EXPECT_TRUE(loginSent) << "the login went to the active server A over TLS";
    EXPECT_EQ(StoredConnection(L"C2")->Payload().Login, Connection(L"C2", L"127.0.0.1", 1)->Payload().Login)
        << "only the selected connection takes the login name";
    EXPECT_EQ(rest->Names(), L"") << "a login restarts nothing";
}

TEST_F(RestControllerServerTest, ATitleChangeLeavesTheClientAndARestPortChangeRestartsIt)
{
    // Server B's REST port points at its plain HTTP port at first: only
    // server A is reachable over TLS.
    auto c1 = ServerConnection(L"C1");
    const int tlsPortB = c1->Payload().ServerRestPortB;
    c1->Payload().ServerRestPortB = json::parse(m_server.Server().ReadyLine())["rest"]["B"].get<int>();
    StartWithC1Selected(c1);
    LogInAs(L"op1", L"pw1");

    EditC1([](OrvAdmin::ServerConnection& connection) { connection.Title = L"Renamed"; });
    EXPECT_EQ(rest->Names(), L"") << "the title does not concern the client";
    EXPECT_EQ(StoredConnection(L"C1")->Payload().Login, L"op1");

    (void)m_server.TakeRequests();
    EditC1([&](OrvAdmin::ServerConnection& connection) { connection.ServerRestPortB = tlsPortB; });
    ASSERT_EQ(rest->Names(), L"Stop Init Start");
    EXPECT_EQ(rest->Calls()[1].config.portB, tlsPortB);
    EXPECT_EQ(rest->Calls()[1].config.portA, m_server.Port("A"));

    // The restarted client polls server B at its new port and logs in again.
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            for (const auto& request : m_server.TakeRequests())
                if (request["server"] == "B" && request["tls"] == true)
                    return true;
            return false;
        },
        kWait));
    LogInAs(L"op2", L"pw2");
}

TEST_F(RestControllerServerTest, RemovingTheSelectedConnectionStopsTheClient)
{
    StartWithC1Selected(ServerConnection(L"C1"));
    LogInAs(L"op1", L"pw1");

    OnBrainThread([&] { Store().SetValue(L"C1", nullptr, nullptr); });
    ASSERT_EQ(rest->Names(), L"Stop Init") << "initialised without endpoints, not started";
    const RestApi::RestClientConfig empty = rest->Calls()[1].config;
    EXPECT_TRUE(empty.addressA1.empty() && empty.addressA2.empty() && empty.addressB1.empty() &&
                empty.addressB2.empty());
    EXPECT_EQ(empty.portA, 0);
    EXPECT_EQ(empty.portB, 0);
}

TEST_F(RestControllerServerTest, BrainStopStopsTheClientOnce)
{
    StartWithC1Selected(ServerConnection(L"C1"));
    LogInAs(L"op1", L"pw1");

    StopAndDeinit();
    EXPECT_EQ(rest->Names(), L"Stop");
}
} // namespace
} // namespace OrvAdmin::testdouble
