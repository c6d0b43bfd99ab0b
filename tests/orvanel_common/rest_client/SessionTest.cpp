// The REST client's session end to end against the loopback test server:
// login, loading, notification polling, logout, kick-out, server outages and
// switches, and the faults a server can throw at each of them.

#include "rest_client/RestClientInternal.h"

#include "FakeRestSession.h"
#include "LoopbackServer.h"
#include "RestTestEvents.h"
#include "ScriptedServerWatch.h"
#include "WaitFor.h"
#include "rest_api/LoginParams.h"
#include "rest_api/Notify.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/PollerServerWatch.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using nlohmann::json;
using OrvanelCommon::Event::RestClientLoadingStatus;
using OrvanelCommon::Event::RestClientLoggedIn;
using OrvanelCommon::Event::RestClientNotificationsReceived;
using OrvanelCommon::Event::RestClientRequestError;
using RestApi::RestClientInternal;
using State = RestApi::RestClientInternal::EState;
using Watch = resttest::ScriptedServerWatch;

class SessionTest : public ::testing::Test
{
protected:
    // A login with its loading takes many exchanges, each slow under a
    // sanitizer: the bound for them.
    static constexpr std::chrono::seconds kWait{60};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", json::array({{{"Login", "admin"}, {"Password", "secret"}}})}});
        m_watch = std::make_shared<Watch>(m_server.MakeClient("A"), m_server.MakeClient("B"));
        m_options.stepDeadline = std::chrono::milliseconds(5000);
        m_options.fetchRetryFirst = std::chrono::milliseconds(10);
        m_options.fetchRetryMax = std::chrono::milliseconds(40);
        m_options.stopLogoutDeadline = std::chrono::milliseconds(2000);
    }
    void TearDown() override
    {
        if (m_client)
            m_client->Stop();
        m_client.reset();
        m_session.reset();
        // A failure that shows only on a loaded machine leaves the client's
        // own account of what it did in the test's output.
        if (HasFailure())
            for (const auto& record : m_log->Records())
                std::cerr << "client log: " << WideToUtf8(record.text) << '\n';
    }

    void Make(bool notificationsOnSync = false)
    {
        m_session = std::make_shared<RestClientInternal>(m_events, m_watch, m_options);
        m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
        RestApi::RestClientConfig config;
        config.notificationsOnSync = notificationsOnSync;
        ASSERT_TRUE(m_client->Init(config).IsOk());
        ASSERT_TRUE(m_client->Start().IsOk());
    }

    static std::shared_ptr<RestApi::LoginParams> Params(const wchar_t* login = L"admin",
                                                        const wchar_t* password = L"secret")
    {
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = login;
        params->password = password;
        params->workstationId = L"ws-1";
        return params;
    }

    bool WaitState(State state)
    {
        const bool reached = testsupport::WaitFor([&] { return m_session->State() == state; }, kWait);
        EXPECT_TRUE(reached) << "state " << static_cast<int>(m_session->State()) << ", expected "
                             << static_cast<int>(state);
        return reached;
    }

    // Logged in and polling, with the initial data loaded.
    void LogIn()
    {
        Make();
        m_watch->Report(Watch::A);
        ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
        ASSERT_NE(m_client->Login(Params()), -1);
        ASSERT_TRUE(WaitLoaded(1));
        ASSERT_TRUE(WaitState(State::PollingNotifications));
        ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Got notifications count: ") >= 1; }));
    }

    bool WaitLoaded(size_t times)
    {
        return testsupport::WaitFor([&] { return Statuses(1) >= times; }, kWait);
    }
    size_t Statuses(int status) const
    {
        size_t n = 0;
        for (const auto& event : m_events.OfType<RestClientLoadingStatus>())
            n += event->Status == status ? 1 : 0;
        return n;
    }
    size_t Count(const std::wstring& logPart) const { return m_log->Lines(logPart).size(); }
    size_t EventCount(int id) const
    {
        size_t n = 0;
        for (const auto& event : m_events.Events())
            n += event->GetEventId() == id ? 1 : 0;
        return n;
    }
    std::wstring SessionId() const
    {
        auto id = m_session->GetSessionId();
        return id ? *id : L"";
    }
    size_t Requests(const std::vector<json>& log, const std::string& method, const std::string& target) const
    {
        size_t n = 0;
        for (const auto& r : log)
            n += r["method"] == method && r["target"] == target ? 1 : 0;
        return n;
    }
    // The session's timed jobs on a clock the test moves by hand: a wait is
    // over only when the test says so.
    void UseManualClock()
    {
        m_options.now = [this] {
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_clockMs.load()));
        };
    }
    // HTTP clients whose exchanges wait a minute for each read: a trickled
    // answer then ends only by the session's deadlines, which the test
    // moves by hand, however slowly the machine runs.
    void UseClientsThatWaitLong()
    {
        Web::HttpClientOptions options;
        options.timeout = std::chrono::seconds(60);
        m_watch = std::make_shared<Watch>(m_server.MakeClient("A", 0, options), m_server.MakeClient("B", 0, options));
    }
    // The device list's head at once and its body slowly: every read gets
    // a byte in time, so only the session's deadlines end the exchange.
    void TrickleTheDeviceList()
    {
        m_server.Control(
            {{"cmd", "set_fault"}, {"kind", "trickle"}, {"path", "/api/devices"}, {"ms", 200}, {"after_head", true}});
        (void)m_server.TakeRequests();
    }
    void Advance(std::chrono::milliseconds by)
    {
        m_clockMs += by.count();
        m_session->ClockAdvanced();
    }

    // Logged in with the initial data loaded, on the clock the test moves,
    // with notifications on sync ticks or not; nothing left under way.
    void LogInOnClock(bool notificationsOnSync)
    {
        UseManualClock();
        Make(notificationsOnSync);
        m_watch->Report(Watch::A);
        ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
        ASSERT_NE(m_client->Login(Params()), -1);
        ASSERT_TRUE(WaitLoaded(1));
        ASSERT_TRUE(WaitState(State::PollingNotifications));
        Settle();
    }
    // Every job due and every request started has ended.
    void Settle()
    {
        m_session->WaitForJobs();
        m_client->Pipeline().WaitForAll();
    }
    // A second on the session's clock, and what its tick started has ended.
    void Tick()
    {
        Advance(std::chrono::seconds(1));
        Settle();
    }
    size_t NotifyFetches() { return Requests(m_server.TakeRequests(), "GET", "/api/notify"); }

    std::vector<int> LoadingSteps() const
    {
        std::vector<int> types;
        for (const auto& line : m_log->Lines(L"Loading step: "))
            types.push_back(std::stoi(line.substr(line.find(L"Loading step: ") + 14)));
        return types;
    }

    std::shared_ptr<resttest::ClientDetailLog> m_log = std::make_shared<resttest::ClientDetailLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    resttest::LoopbackServer m_server;
    resttest::RecordingEvents m_events;
    std::atomic<std::int64_t> m_clockMs{0};
    RestApi::RestSessionOptions m_options;
    std::shared_ptr<Watch> m_watch;
    std::shared_ptr<RestClientInternal> m_session;
    std::unique_ptr<RestApi::RestClient> m_client;
};

TEST(SessionIdTest, OnlyANonEmptyJsonStringWithoutControlCharactersIsASessionId)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"\"abc123\"", L"abc123"},
        {" \"a b\" ", L"a b"},
        {"\"a\\\"b\"", L"a\"b"}, // an escaped quote is part of the id, not removed
        {"\"Gr\xC3\xBC\xC3\x9F\"", L"Gr\u00FC\u00DF"},
        {"\"\"", nullptr},
        {"\"a\\r\\nX-Evil: 1\"", nullptr},
        {"\"a\\u0000b\"", nullptr},
        {"\"a\\tb\"", nullptr},
        {"abc", nullptr},
        {"{\"Id\":\"abc\"}", nullptr},
        {"123", nullptr},
        {"", nullptr},
        {"\"unterminated", nullptr},
        // Not UTF-8: the bytes would reach the header as other characters.
        {"\"ab\xC3(cd\"", nullptr},
        {"\"\xFF\xFE\"", nullptr},
    };
    for (const auto& [answer, expected] : cases)
    {
        SCOPED_TRACE(answer);
        const auto parsed = RestClientInternal::ParseSessionId(answer);
        ASSERT_EQ(parsed.has_value(), expected != nullptr);
        if (expected)
        {
            EXPECT_EQ(*parsed, expected);
        }
    }
}

TEST_F(SessionTest, LoginLoadsPollsAndSendsTheSessionOnEveryLaterRequest)
{
    LogIn();
    const std::wstring id = SessionId();
    ASSERT_FALSE(id.empty());
    const auto loggedIn = m_events.OfType<RestClientLoggedIn>();
    ASSERT_EQ(loggedIn.size(), 1u);
    EXPECT_EQ(loggedIn[0]->Login, L"admin");
    EXPECT_EQ(loggedIn[0]->SessionId, id);
    EXPECT_EQ(EventCount(9), 1u);

    const auto requests = m_server.TakeRequests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["target"], "/api/authorization");
    EXPECT_EQ(resttest::LoopbackServer::Header(requests[0], "Orvanel-SessionId"), "");
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(resttest::LoopbackServer::Header(requests[i], "Orvanel-SessionId"), WideToUtf8(id))
            << requests[i]["target"];
    EXPECT_EQ(Requests(requests, "GET", "/api/notify"), 1u) << "the end of loading fetches once";

    // The session id, a bearer token, appears in no log line.
    for (const auto& record : m_log->Records())
        EXPECT_EQ(record.text.find(id), std::wstring::npos) << WideToUtf8(record.text);
    EXPECT_EQ(Count(L"Logged in: "), 1u);
}

TEST_F(SessionTest, EachLoginIsToldBeforeItsSessionsLoading)
{
    // A second session: a critical step fails once and the client logs in
    // again. Each login's news comes before any loading status of its own
    // session, however the threads run.
    m_server.Control({{"cmd", "set_fault"}, {"kind", "status"}, {"path", "/api/user_current"}, {"status", 500}, {"nth", 1}});
    LogIn();
    ASSERT_TRUE(WaitLoaded(1));
    std::vector<std::string> order;
    for (const auto& event : m_events.Events())
        if (std::dynamic_pointer_cast<RestClientLoggedIn>(event))
            order.push_back("login");
        else if (const auto status = std::dynamic_pointer_cast<RestClientLoadingStatus>(event);
                 status && status->Status == 1)
            order.push_back("loaded");
    EXPECT_EQ(order, (std::vector<std::string>{"login", "login", "loaded"}));
}

TEST_F(SessionTest, LoadingStepsFollowTheRoleOfTheCurrentUser)
{
    // Users of each role from the server's own list.
    auto probe = m_server.MakeClient("A");
    const std::wstring probeSession = resttest::LoginTo(*probe);
    Web::HttpRequest request;
    request.path = L"/api/users";
    request.headers.emplace_back(L"Orvanel-SessionId", probeSession);
    const json users = json::parse(WideToUtf8(probe->Send(request).body));
    struct Case
    {
        const char* role;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"Operator", {3, 9, 5, 50, 55, 7, 61}},
        {"Coordinator", {3, 9, 63, 65, 67, 5, 50, 55, 7, 61, 14, 16, 15, 81, 17, 94}},
        {"Admin", {3, 9, 63, 65, 67, 5, 50, 55, 7, 8, 61, 13, 14, 16, 15, 81, 17, 94}},
    };
    m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array()}}); // any login with a password
    Make();
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    size_t loads = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.role);
        std::string login;
        for (const auto& user : users)
            if (user.value("Role", "") == c.role)
                login = user["Id"].get<std::string>();
        if (login.empty())
        {
            ADD_FAILURE() << "the generated configuration has no " << c.role;
            continue;
        }
        m_log->Mark();
        ASSERT_NE(m_client->Login(Params(Utf8ToWide(login).c_str())), -1);
        ASSERT_TRUE(WaitLoaded(++loads));
        EXPECT_EQ(LoadingSteps(), c.steps);
        ASSERT_TRUE(WaitState(State::PollingNotifications));
    }
}

TEST_F(SessionTest, WithLoadAfterLoginOffTheLoginEndsLoggedInAndLoadingWaitsForReload)
{
    Make();
    m_client->SetLoadInitialDataAfterLogin(false);
    m_client->SetNotificationsEnabled(false);
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    ASSERT_NE(m_client->Login(Params()), -1);
    ASSERT_TRUE(WaitState(State::LoggedIn));
    EXPECT_EQ(Count(L"Loading step: "), 0u);

    m_client->SetNotificationsEnabled(true);
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Got notifications count: ") == 1; }));
    m_client->ReloadData();
    ASSERT_TRUE(WaitLoaded(1));
    EXPECT_EQ(LoadingSteps().front(), 3);
    ASSERT_TRUE(WaitState(State::PollingNotifications));
}

TEST_F(SessionTest, ARefusedLoginEndsWaitingForCredentials_A401ToTheLoginIsNoLoop)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<RestApi::LoginParams> params;
        json fault;
        // The status the request's error names (0: no answer came) and a
        // part of its detail (nullptr: any).
        int status;
        const wchar_t* detail;
        // Sent once; the HTTP library itself sends a request again over
        // another connection when a kept one it tried was closed under it.
        bool libraryMayResend = false;
    };
    const Case cases[] = {
        {"wrong password", Params(L"admin", L"wrong"), json(), 403, nullptr},
        {"401 to the login", Params(), {{"kind", "status"}, {"status", 401}}, 401, nullptr},
        {"answer that is no session id", Params(), {{"kind", "malformed_json"}}, 200,
         L"the login answer holds no usable session id"},
        {"session id that is not UTF-8", Params(), {{"kind", "invalid_utf8"}}, 200,
         L"the login answer holds no usable session id"},
        {"odd success status", Params(), {{"kind", "status"}, {"status", 299}, {"body", "answer"}}, 299,
         L"the server answered 299"},
        // No answer at all: before, the client waited in WaitingSessionId
        // for good, also when the login was its own re-login.
        {"connection reset before any answer", Params(), {{"kind", "reset"}, {"bytes", 0}}, 0, nullptr, true},
    };
    Make();
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    size_t refusals = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_server.Control({{"cmd", "clear_faults"}});
        if (!c.fault.is_null())
        {
            json fault = c.fault;
            fault["cmd"] = "set_fault";
            fault["path"] = "/api/authorization";
            m_server.Control(fault);
        }
        (void)m_server.TakeRequests();
        const int id = m_client->Login(c.params);
        ASSERT_NE(id, -1);
        ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(0) == refusals + 1; }));
        ++refusals;
        const auto status = m_events.OfType<RestClientLoadingStatus>().back();
        EXPECT_EQ(status->RequestType, std::optional<int32_t>(1));
        EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
        // One error that says what happened, and no success before it.
        std::vector<std::shared_ptr<const RestClientRequestError>> errors;
        for (const auto& error : m_events.OfType<RestClientRequestError>())
            if (error->RequestId == id)
                errors.push_back(error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]->Error.Status, c.status);
        EXPECT_FALSE(errors[0]->Error.Detail.empty());
        if (c.detail)
        {
            EXPECT_NE(errors[0]->Error.Detail.find(c.detail), std::wstring::npos) << WideToUtf8(errors[0]->Error.Detail);
        }
        for (const auto& success : m_events.OfType<OrvanelCommon::Event::RestClientRequestSuccess>())
            EXPECT_NE(success->RequestId, id) << "a success was posted for the failed login";
        m_client->Pipeline().WaitForAll();
        const size_t sends = Requests(m_server.TakeRequests(), "POST", "/api/authorization");
        EXPECT_GE(sends, 1u);
        if (!c.libraryMayResend)
        {
            EXPECT_EQ(sends, 1u) << "not sent again by the client";
        }
    }
    // The credentials were forgotten: a server that comes back logs in nothing.
    m_server.Control({{"cmd", "clear_faults"}});
    m_watch->Report(Watch::None);
    ASSERT_TRUE(WaitState(State::Disconnected));
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    m_client->Pipeline().WaitForAll();
    EXPECT_EQ(Requests(m_server.TakeRequests(), "POST", "/api/authorization"), 0u);
}

TEST_F(SessionTest, LoginWhileDisconnectedIsReportedAndHappensOnceAServerIsActive)
{
    Make();
    const int id = m_client->Login(Params());
    ASSERT_NE(id, -1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_events.OfType<RestClientRequestError>().size() == 1; }));
    EXPECT_EQ(m_events.OfType<RestClientRequestError>()[0]->RequestId, id);
    EXPECT_EQ(m_events.OfType<RestClientRequestError>()[0]->RequestType, 1);
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitLoaded(1));
    EXPECT_TRUE(WaitState(State::PollingNotifications));
}

TEST_F(SessionTest, LogoutDeletesTheSessionOnTheServer)
{
    LogIn();
    const std::wstring id = SessionId();
    (void)m_server.TakeRequests();
    ASSERT_NE(m_client->Logout(), -1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return EventCount(14) == 1 && SessionId().empty(); }));
    EXPECT_EQ(m_session->State(), State::WaitingUserCredentials);
    const auto requests = m_server.TakeRequests();
    ASSERT_EQ(Requests(requests, "DELETE", "/api/authorization"), 1u);
    for (const auto& r : requests)
    {
        if (r["method"] == "DELETE")
        {
            EXPECT_EQ(resttest::LoopbackServer::Header(r, "Orvanel-SessionId"), WideToUtf8(id));
        }
    }
    EXPECT_TRUE(m_server.Control({{"cmd", "sessions"}})["sessions"].empty());
    EXPECT_EQ(Count(L"Logged out"), 1u);
}

TEST_F(SessionTest, AKickedOutSessionEndsAndIsReported)
{
    LogIn();
    m_server.Control({{"cmd", "kick_session"}, {"session", WideToUtf8(SessionId())}});
    m_client->FetchNotifications();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(3) == 1; }));
    EXPECT_EQ(EventCount(14), 1u);
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    EXPECT_TRUE(SessionId().empty());
}

TEST_F(SessionTest, AKickOutAnswerForAnEarlierSessionLeavesTheCurrentOneAlone)
{
    LogIn();
    const std::wstring id = SessionId();
    m_session->OnSessionKickedOut(std::make_shared<const std::wstring>(L"an-earlier-session"));
    m_client->FetchNotifications(); // a job after whatever the kick-out might have posted
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Got notifications count: ") == 2; }));
    EXPECT_EQ(SessionId(), id);
    EXPECT_EQ(m_session->State(), State::PollingNotifications);
    EXPECT_EQ(EventCount(14), 0u);
    EXPECT_EQ(Statuses(3), 0u);
}

TEST_F(SessionTest, ACriticalStepFailureLogsInAgainAndTenOfThemGiveUp)
{
    m_server.Control({{"cmd", "set_fault"}, {"kind", "status"}, {"path", "/api/user_current"}, {"status", 500}, {"nth", 1}});
    LogIn(); // the first load fails, the second succeeds
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Logged out") == 1; }));
    const auto requests = m_server.TakeRequests();
    EXPECT_EQ(Requests(requests, "POST", "/api/authorization"), 2u);
    EXPECT_EQ(Requests(requests, "DELETE", "/api/authorization"), 1u) << "the failed session is deleted";
    EXPECT_EQ(m_events.OfType<RestClientLoggedIn>().size(), 2u);

    // Nine more failures (ten since construction) end in giving up.
    m_server.Control({{"cmd", "set_fault"}, {"kind", "status"}, {"path", "/api/user_current"}, {"status", 500}});
    m_client->ReloadData();
    // Nine logins and loads one after another: a loaded machine needs more
    // than the default bound.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(0) == 1; }, std::chrono::seconds(60)));
    EXPECT_EQ(m_events.OfType<RestClientLoadingStatus>().back()->RequestType, std::optional<int32_t>(3));
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    m_client->Pipeline().WaitForAll();
    EXPECT_EQ(Requests(m_server.TakeRequests(), "GET", "/api/user_current"), 9u);
}

// A server that trickles its answers keeps each loading step until its
// deadline, and each failed critical step logs in again: the session says
// once that the server answers slowly, and the whole load ends at its bound
// in time, long before ten logins. The session's clock moves by hand; the
// server trickles in real time.
TEST_F(SessionTest, ATricklingServerIsToldSlowOnceAndTheLoadEndsAtItsBoundInTime)
{
    m_options.slowNotice = std::chrono::seconds(10);
    m_options.stepDeadline = std::chrono::seconds(60);
    m_options.loadDeadline = std::chrono::seconds(150);
    UseManualClock();
    UseClientsThatWaitLong();
    Make();
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    TrickleTheDeviceList();
    size_t logins = 0;
    size_t deviceReads = 0;
    const auto waitForAttempt = [&](size_t attempt) {
        return testsupport::WaitFor(
            [&] {
                const auto requests = m_server.TakeRequests();
                logins += Requests(requests, "POST", "/api/authorization");
                deviceReads += Requests(requests, "GET", "/api/devices");
                return deviceReads >= attempt;
            },
            kWait);
    };
    ASSERT_NE(m_client->Login(Params()), -1);
    ASSERT_TRUE(waitForAttempt(1)) << "the device list was never asked for";

    Advance(std::chrono::seconds(10));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(4) == 1; }, kWait)) << "never told slow";
    EXPECT_EQ(m_events.OfType<RestClientLoadingStatus>().back()->RequestType, std::optional<int32_t>(5));

    // Each step deadline fails the critical step and logs in again.
    Advance(std::chrono::seconds(50));
    ASSERT_TRUE(waitForAttempt(2));
    Advance(std::chrono::seconds(60));
    ASSERT_TRUE(waitForAttempt(3));
    EXPECT_EQ(Statuses(0), 0u);
    EXPECT_EQ(Statuses(5), 0u);

    // The load's bound: it gives up, whatever logins are left.
    Advance(std::chrono::seconds(30));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(5) == 1; }, kWait)) << "the load never ended";
    EXPECT_EQ(m_events.OfType<RestClientLoadingStatus>().back()->RequestType, std::optional<int32_t>(5));
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    EXPECT_EQ(Statuses(4), 1u) << "told slow once a load";
    EXPECT_EQ(Statuses(1), 0u);
    Settle();
    (void)waitForAttempt(3);
    EXPECT_EQ(logins, 3u);
    // Nothing logs in again by itself afterwards.
    m_server.Control({{"cmd", "clear_faults"}});
    Advance(std::chrono::seconds(120));
    Settle();
    EXPECT_EQ(Requests(m_server.TakeRequests(), "POST", "/api/authorization"), 0u);
}

// The user stops a slow load: it ends at once, as stopped (loading status
// 6), the server's session is deleted and nothing logs in again.
TEST_F(SessionTest, AStoppedLoadEndsAtOnceAndLogsInNoMore)
{
    m_options.slowNotice = std::chrono::seconds(10);
    m_options.stepDeadline = std::chrono::seconds(60);
    UseManualClock();
    UseClientsThatWaitLong();
    Make();
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    TrickleTheDeviceList();
    ASSERT_NE(m_client->Login(Params()), -1);
    size_t logins = 0;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            const auto requests = m_server.TakeRequests();
            logins += Requests(requests, "POST", "/api/authorization");
            return Requests(requests, "GET", "/api/devices") > 0;
        },
        kWait))
        << "the device list was never asked for";
    Advance(std::chrono::seconds(10));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(4) == 1; }, kWait));

    m_client->StopLoading();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(6) == 1; }, kWait));
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    EXPECT_TRUE(testsupport::WaitFor([&] { return m_server.Control({{"cmd", "sessions"}})["sessions"].empty(); }, kWait))
        << "the session stays on the server";
    EXPECT_EQ(Statuses(0) + Statuses(1) + Statuses(5), 0u);
    // A stop with no load under way does nothing.
    m_client->StopLoading();
    Advance(std::chrono::seconds(200));
    Settle();
    EXPECT_EQ(Statuses(6), 1u);
    logins += Requests(m_server.TakeRequests(), "POST", "/api/authorization");
    EXPECT_EQ(logins, 1u) << "only the user's login";
}

TEST_F(SessionTest, ACriticalStepRefusedAsBusyFailsAndTheNextSessionLoadsIt)
{
    LogIn();
    const size_t firstLoad = LoadingSteps().size();
    (void)m_server.TakeRequests();
    // A device list asked for from elsewhere, which the server holds back:
    // the reloading's own device step finds the type busy.
    m_server.Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/devices"}, {"ms", 20000}, {"nth", 1}});
    ASSERT_NE(m_client->GetDevices(), -1);
    m_client->ReloadData();
    ASSERT_TRUE(WaitLoaded(2)) << "never loaded: the refused step was not reported";
    const auto refused = m_log->Lines(L"Loading step not started: ");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find(L"DeviceListRequest"), std::wstring::npos) << WideToUtf8(refused[0]);
    EXPECT_EQ(m_events.OfType<RestClientLoggedIn>().size(), 2u) << "a failed critical step logs in again";
    const std::vector<int> all = LoadingSteps();
    const std::vector<int> steps(all.begin() + static_cast<std::ptrdiff_t>(firstLoad), all.end());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 5), 2) << "refused, then loaded in the new session";
    EXPECT_EQ(steps.back(), 94);
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    m_client->Pipeline().WaitForAll();
    EXPECT_EQ(Requests(m_server.TakeRequests(), "GET", "/api/devices"), 2u) << "the held-back one and the new one";
}

TEST_F(SessionTest, AStepWithoutAUsableAnswerFailsAtItsDeadlineOrAtOnce)
{
    // The deadline passes only when the test moves the session's clock on,
    // once the last step has been asked for: every answering step is in
    // time however loaded the machine.
    UseManualClock();
    m_options.stepDeadline = std::chrono::milliseconds(2000);
    // A non-critical step that never answers in time, and one whose answer
    // cannot be read: both are skipped and the loading ends.
    m_server.Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/ui_filters"}, {"ms", 20000}});
    m_server.Control({{"cmd", "set_fault"}, {"kind", "non_array"}, {"path", "/api/users"}});
    Make();
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    ASSERT_NE(m_client->Login(Params()), -1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Loading step: 94") == 1; }, kWait));
    m_session->WaitForJobs(); // the step's deadline is set
    Advance(std::chrono::milliseconds(1999));
    m_session->WaitForJobs();
    EXPECT_EQ(Count(L"Loading step got no usable answer in time: "), 0u) << "not before the deadline";
    EXPECT_EQ(Statuses(1), 0u);
    Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(WaitLoaded(1));
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    const auto late = m_log->Lines(L"Loading step got no usable answer in time: ");
    ASSERT_EQ(late.size(), 1u);
    EXPECT_NE(late[0].find(L": 94, ID"), std::wstring::npos) << WideToUtf8(late[0]);
    EXPECT_EQ(m_events.OfType<RestClientLoggedIn>().size(), 1u) << "non-critical: no new login";
    EXPECT_EQ(LoadingSteps().back(), 94);
}

// A connection that breaks during a loading step fails the step at once, by
// the session's rules: the deadline, which the test's clock never reaches,
// plays no part.
TEST_F(SessionTest, AConnectionLostDuringLoadingFailsTheStepAtOnce)
{
    UseManualClock();
    m_options.stepDeadline = std::chrono::minutes(10);
    // A critical step cut off once in its body (a new session loads it), a
    // non-critical one every time (passed over). The HTTP library sends a
    // request again only when no status line came, so the one cut off is
    // cut off after its head.
    m_server.Control(
        {{"cmd", "set_fault"}, {"kind", "reset"}, {"bytes", 300}, {"path", "/api/devices"}, {"nth", 1}});
    m_server.Control({{"cmd", "set_fault"}, {"kind", "reset"}, {"bytes", 20}, {"path", "/api/mixer_config"}});
    LogIn();
    EXPECT_EQ(Count(L"Loading step got no usable answer in time: "), 0u);
    EXPECT_EQ(m_events.OfType<RestClientLoggedIn>().size(), 2u) << "a failed critical step logs in again";
    const std::vector<int> steps = LoadingSteps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 5), 2) << "failed, then loaded in the new session";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 63), 2) << "passed over in both loads";
    EXPECT_EQ(steps.back(), 94);
    EXPECT_EQ(Statuses(0), 0u);
}

// A server that accepts the login but refuses the session on every request
// (401): the client logs in again at once the first time, then after waits
// that grow, and after the tenth refusal in a row it stops, tells the user
// (an authentication error) and forgets the credentials.
TEST_F(SessionTest, ASessionRefusedOverAndOverEndsAfterBoundedLoginsWithGrowingWaits)
{
    UseManualClock();
    m_options.reloginWaitFirst = std::chrono::milliseconds(500);
    m_options.reloginWaitMax = std::chrono::milliseconds(4000);
    m_server.Control({{"cmd", "set_fault"}, {"kind", "status"}, {"status", 401}, {"method", "GET"}});
    Make();
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    size_t logins = 0;
    const auto loginsSoFar = [&] {
        m_client->Pipeline().WaitForAll();
        logins += Requests(m_server.TakeRequests(), "POST", "/api/authorization");
        return logins;
    };
    ASSERT_NE(m_client->Login(Params()), -1);
    // The waits after the refusals 2 to 9.
    const std::vector<int> waits = {500, 1000, 2000, 4000, 4000, 4000, 4000, 4000};
    for (size_t i = 0; i < waits.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"logging in again in ") == i + 1; }, kWait));
        m_session->WaitForJobs();
        const std::wstring line = m_log->Lines(L"logging in again in ").back();
        EXPECT_NE(line.find(L"in " + std::to_wstring(waits[i]) + L" ms"), std::wstring::npos) << WideToUtf8(line);
        EXPECT_EQ(loginsSoFar(), i + 2) << "the first refusal logs in again at once";
        EXPECT_EQ(m_session->State(), State::WaitingSessionId);
        Advance(std::chrono::milliseconds(waits[i] - 1));
        m_session->WaitForJobs();
        EXPECT_EQ(loginsSoFar(), i + 2) << "not before the wait is over";
        Advance(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(0) == 1; }, kWait));
    EXPECT_EQ(m_events.OfType<RestClientLoadingStatus>().back()->RequestType, std::optional<int32_t>(1))
        << "the user sees an authentication error";
    EXPECT_TRUE(WaitState(State::WaitingUserCredentials));
    EXPECT_GE(EventCount(14), 1u) << "the session was dropped";
    EXPECT_EQ(loginsSoFar(), 10u);
    Advance(std::chrono::hours(1));
    m_session->WaitForJobs();
    EXPECT_EQ(loginsSoFar(), 10u) << "nothing more, however long";
    EXPECT_TRUE(SessionId().empty());

    // The credentials are forgotten: a server that comes back logs in nothing.
    m_server.Control({{"cmd", "clear_faults"}});
    m_watch->Report(Watch::None);
    ASSERT_TRUE(WaitState(State::Disconnected));
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    EXPECT_EQ(loginsSoFar(), 10u);
}

// A session that ends on the server now and then (it expired, the server
// restarted) is not a refusal in a row: a fetch that gets through ends the
// row, and each loss logs in again at once.
TEST_F(SessionTest, ASessionLostNowAndThenLogsInAgainAtOnceEveryTime)
{
    UseManualClock();
    LogIn();
    for (size_t loss = 1; loss <= 3; ++loss)
    {
        SCOPED_TRACE(loss);
        const size_t notified = Count(L"Got notifications count: ");
        ASSERT_TRUE(m_server.Control({{"cmd", "expire_session"}, {"session", WideToUtf8(SessionId())}})["ok"]);
        m_client->FetchNotifications();
        ASSERT_TRUE(WaitLoaded(loss + 1));
        ASSERT_TRUE(WaitState(State::PollingNotifications));
        ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Got notifications count: ") > notified; }));
    }
    EXPECT_EQ(m_events.OfType<RestClientLoggedIn>().size(), 4u);
    EXPECT_EQ(Count(L"logging in again in "), 0u) << "no wait: each loss was the first in a row";
}

TEST_F(SessionTest, NotificationsArriveInServerOrder_AnUnreadableOneAsksForAReload)
{
    LogIn();
    const json kinds = json::array({"UserChangeNotify", "DeviceStateNotify", "AbonentNotify", "UserCreateNotify", "DeviceCreateNotify"});
    m_server.Control({{"cmd", "queue_notifications"}, {"kinds", kinds}});
    m_client->FetchNotifications(); // as the "rest-notifications-ready" announcement asks
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_events.OfType<RestClientNotificationsReceived>().size() == 1; }));
    const auto& list = *m_events.OfType<RestClientNotificationsReceived>()[0]->Notifications;
    ASSERT_EQ(list.size(), kinds.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(WideToUtf8(list[i]->typeName), kinds[i].get<std::string>());

    const json batch = json::array({{{"Type", "DeviceDeletedNotify"}, {"DeviceId", "d-1"}}, 42, {{"Type", "DeviceDeletedNotify"}, {"DeviceId", "d-2"}}});
    m_server.Control({{"cmd", "queue_notifications"}, {"notifications", batch}});
    m_client->FetchNotifications();
    ASSERT_TRUE(WaitLoaded(2)) << "the data is loaded again";
    const auto events = m_events.OfType<RestClientNotificationsReceived>();
    ASSERT_EQ(events.size(), 2u);
    ASSERT_GE(events[1]->Notifications->size(), 1u);
    ASSERT_EQ(events[1]->Notifications->size(), 2u) << "the readable ones, in order";
    EXPECT_EQ(events[1]->Notifications->front()->typeName, L"DeviceDeletedNotify");
    EXPECT_TRUE(m_log->Contains(L"notification 2 of 3 is not an object"));
    EXPECT_TRUE(WaitState(State::PollingNotifications));
}

TEST_F(SessionTest, ThreeChecksDuringAFetchGiveExactlyOneMoreFetch)
{
    LogIn();
    (void)m_server.TakeRequests();
    m_server.Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/notify"}, {"ms", 300}});
    const size_t started = Count(L"proceed to actually creating task");
    m_client->FetchNotifications();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"proceed to actually creating task") == started + 1; }));
    for (int i = 0; i < 3; ++i)
        m_client->FetchNotifications();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"not completed yet") == 3; }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"done and then") == started + 2; }));
    m_client->Pipeline().WaitForAll();
    EXPECT_EQ(Count(L"proceed to actually creating task"), started + 2);
    EXPECT_EQ(Requests(m_server.TakeRequests(), "GET", "/api/notify"), 2u);
}

TEST_F(SessionTest, ABatchCutOffMidAnswerIsLoadedAgainNotHalfDelivered)
{
    LogIn();
    // Reset after the head and part of the batch: the server has given the
    // batch away, and a new fetch would not bring it back.
    m_server.Control({{"cmd", "set_fault"}, {"kind", "reset"}, {"path", "/api/notify"}, {"bytes", 1000}, {"nth", 1}});
    m_server.Control({{"cmd", "queue_notifications"},
                      {"kinds", json::array({"UserChangeNotify", "DeviceCreateNotify", "AbonentNotify",
                                             "DeviceCreateNotify", "DeviceCreateNotify"})}});
    m_client->FetchNotifications();
    ASSERT_TRUE(WaitLoaded(2)) << "only a new load brings the client back in step";
    EXPECT_EQ(Count(L"the answer was cut off"), 1u);
    EXPECT_TRUE(m_events.OfType<RestClientNotificationsReceived>().empty()) << "no half batch";
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    EXPECT_TRUE(testsupport::WaitFor([&] { return Count(L"Got notifications count: ") >= 2; }))
        << "polling goes on after the load";
}

TEST_F(SessionTest, AFailedFetchIsTriedAgainButAStandbyServerIsNot)
{
    LogIn();
    struct Case
    {
        std::vector<json> faults;
        bool retried;
        bool sessionRetry;
    };
    // Two resets in a row: the HTTP library itself sends again on a reused
    // connection that breaks, so the session may or may not see one.
    const json reset1 = {{"kind", "reset"}, {"bytes", 10}, {"nth", 1}};
    const json reset2 = {{"kind", "reset"}, {"bytes", 10}, {"nth", 2}};
    const Case cases[] = {
        {{reset1, reset2}, true, false},
        {{{{"kind", "status"}, {"status", 503}, {"nth", 1}}}, true, true},
        {{{{"kind", "status"}, {"status", 421}}}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.faults.front().dump());
        m_server.Control({{"cmd", "clear_faults"}});
        for (json fault : c.faults)
        {
            fault["cmd"] = "set_fault";
            fault["path"] = "/api/notify";
            m_server.Control(fault);
        }
        (void)m_server.TakeRequests();
        const size_t answered = Count(L"Got notifications count: ");
        const size_t ended = Count(L"done and then");
        m_client->FetchNotifications();
        if (c.retried)
        {
            // Answered at last, after at least one more fetch of the session's own.
            // Answered at last; a status error only after a fetch of the
            // session's own (a reset may already be mended by the library).
            ASSERT_TRUE(testsupport::WaitFor([&] {
                return Count(L"Got notifications count: ") == answered + 1 &&
                       Count(L"done and then") >= ended + (c.sessionRetry ? 2 : 1);
            }));
        }
        else
        {
            ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"done and then") == ended + 1; }));
        }
        m_client->Pipeline().WaitForAll();
        const size_t fetches = Requests(m_server.TakeRequests(), "GET", "/api/notify");
        if (c.retried)
            EXPECT_GE(fetches, 2u);
        else
            EXPECT_EQ(fetches, 1u);
        EXPECT_EQ(m_session->State(), State::PollingNotifications);
    }
    EXPECT_EQ(Count(L"Got notifications count: "), 3u) << "the standby server's answer is no batch";
}

TEST_F(SessionTest, AnOutageKeepsTheSessionAndTheOtherServerChecksIt)
{
    LogIn();
    const std::wstring id = SessionId();
    m_server.Control({{"cmd", "switch_active"}, {"server", "B"}});
    m_watch->Report(Watch::None);
    ASSERT_TRUE(WaitState(State::Disconnected));
    EXPECT_EQ(SessionId(), id) << "an outage keeps the session";
    (void)m_server.TakeRequests();

    m_watch->Report(Watch::B);
    ASSERT_TRUE(testsupport::WaitFor([&] { return EventCount(15) == 1; }));
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    m_client->Pipeline().WaitForAll();
    const auto requests = m_server.TakeRequests();
    EXPECT_EQ(Requests(requests, "POST", "/api/authorization"), 0u) << "no new login";
    EXPECT_EQ(Requests(requests, "GET", "/api/pfl"), 1u);
    for (const auto& r : requests)
        EXPECT_EQ(r["server"], "B");
    EXPECT_EQ(EventCount(9), 3u);

    // Back to A with a session the server no longer knows: logged in again.
    m_server.Control({{"cmd", "expire_session"}, {"session", WideToUtf8(id)}});
    m_server.Control({{"cmd", "switch_active"}, {"server", "A"}});
    const size_t dropped = Count(L"state changed from PollingNotifications to Disconnected");
    m_watch->Report(Watch::A); // straight from B to A: checked as after an outage
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_events.OfType<RestClientLoggedIn>().size() == 2; }));
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    EXPECT_NE(SessionId(), id);
    EXPECT_EQ(EventCount(15), 1u);
    EXPECT_EQ(EventCount(9), 4u) << "the switch is reported";
    EXPECT_EQ(Count(L"state changed from PollingNotifications to Disconnected"), dropped + 1) << "through state 0";
    EXPECT_EQ(Count(L"state changed from Disconnected to CheckingSessionAfterReconnect"), 2u)
        << "the stored session is checked before the new login";
}

// Whatever keeps the check from reading the PFL parameters counts as a
// session that is no longer valid: logged in again with the stored
// credentials, never left waiting in the check.
TEST_F(SessionTest, ACheckWithoutUsablePflParametersLogsInAgain)
{
    Make();
    m_client->SetLoadInitialDataAfterLogin(false); // the loading reads the PFL parameters too
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    ASSERT_NE(m_client->Login(Params()), -1);
    ASSERT_TRUE(WaitState(State::LoggedIn));

    struct Case
    {
        const char* name;
        json fault;
    };
    const Case cases[] = {
        {"error status", {{"kind", "status"}, {"status", 500}}},
        {"answer that is not JSON", {{"kind", "malformed_json"}}},
        {"answer cut short", {{"kind", "truncated_json"}}},
    };
    size_t logins = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring id = SessionId();
        m_watch->Report(Watch::None);
        ASSERT_TRUE(WaitState(State::Disconnected));
        m_server.Control({{"cmd", "clear_faults"}});
        json fault = c.fault;
        fault["cmd"] = "set_fault";
        fault["path"] = "/api/pfl";
        m_server.Control(fault);
        (void)m_server.TakeRequests();

        m_watch->Report(Watch::A);
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_events.OfType<RestClientLoggedIn>().size() == logins + 1; },
                                         kWait));
        ++logins;
        ASSERT_TRUE(WaitState(State::LoggedIn));
        EXPECT_NE(SessionId(), id);
        m_client->Pipeline().WaitForAll();
        const auto requests = m_server.TakeRequests();
        EXPECT_EQ(Requests(requests, "GET", "/api/pfl"), 1u);
        EXPECT_EQ(Requests(requests, "POST", "/api/authorization"), 1u);
    }
    EXPECT_EQ(EventCount(15), 0u);
}

TEST_F(SessionTest, StopDeletesTheSessionAndStartBeginsAfresh)
{
    LogIn();
    (void)m_server.TakeRequests();
    // Stopped from a thread of its own, as the brain would.
    std::thread stopper([&] { m_client->Stop(); });
    stopper.join();
    EXPECT_EQ(m_session->State(), State::Disconnected);
    EXPECT_TRUE(SessionId().empty());
    EXPECT_EQ(Requests(m_server.TakeRequests(), "DELETE", "/api/authorization"), 1u);
    EXPECT_EQ(m_events.Events().back()->GetEventId(), 9) << "the last event is the all-zero poll report";


    ASSERT_TRUE(m_client->Start().IsOk());
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials)) << "the credentials went with the stop";
    ASSERT_NE(m_client->Login(Params()), -1);
    ASSERT_TRUE(WaitLoaded(2));
}

TEST_F(SessionTest, StopEndsWhenTheServerDoesNotAnswerTheLogout)
{
    m_options.stopLogoutDeadline = std::chrono::milliseconds(200);
    LogIn();
    m_server.Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/authorization"}, {"ms", 30000}});
    m_client->Stop();
    EXPECT_EQ(m_session->State(), State::Disconnected);
    EXPECT_TRUE(m_log->Contains(L"DeleteSessionTask exception: "));
    EXPECT_FALSE(m_log->Contains(L"Logged out")) << "the server never answered the deletion";
}

// Notifications on sync ticks or only when asked for, side by side: on
// ticks the changes arrive with no announcement and an announcement fetches
// nothing; otherwise a tick fetches nothing and everything else is as it was.
class SessionSyncTicksTest : public SessionTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SessionSyncTicksTest, ChangesArriveOnTicksOrWhenAskedForNeverBoth)
{
    const bool onSync = GetParam();
    LogInOnClock(onSync);
    EXPECT_EQ(NotifyFetches(), onSync ? 0u : 1u) << "the end of loading";

    const json kinds = json::array({"UserChangeNotify", "DeviceStateNotify", "AbonentNotify"});
    m_server.Control({{"cmd", "queue_notifications"}, {"kinds", kinds}});
    m_client->FetchNotifications(); // as the "rest-notifications-ready" announcement asks
    Settle();
    EXPECT_EQ(NotifyFetches(), onSync ? 0u : 1u) << "the announcement";
    EXPECT_EQ(m_events.OfType<RestClientNotificationsReceived>().size(), onSync ? 0u : 1u);

    for (int second = 1; second <= 3; ++second)
    {
        SCOPED_TRACE(second);
        Tick();
        EXPECT_EQ(NotifyFetches(), onSync ? 1u : 0u) << "a tick";
    }
    const auto received = m_events.OfType<RestClientNotificationsReceived>();
    ASSERT_EQ(received.size(), 1u) << "the queued changes arrive once, either way";
    ASSERT_EQ(received[0]->Notifications->size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(WideToUtf8((*received[0]->Notifications)[i]->typeName), kinds[i].get<std::string>());
    EXPECT_EQ(Count(L": OnSync"), onSync ? 3u : 0u);
    EXPECT_EQ(m_session->State(), State::PollingNotifications);
}

INSTANTIATE_TEST_SUITE_P(Modes, SessionSyncTicksTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OnSyncTicks" : "WhenAskedFor";
                         });

TEST_F(SessionTest, OnSyncTicksATickWhileAFetchRunsStartsNothingAndTheFetchsEndNeither)
{
    LogInOnClock(true);
    m_server.Control({{"cmd", "set_fault"}, {"kind", "hold"}, {"path", "/api/notify"}, {"nth", 1}});
    Advance(std::chrono::seconds(1));
    m_session->WaitForJobs();
    ASSERT_EQ(Count(L"CheckGetNotificationsOnSync: proceed to actually creating task"), 1u);
    size_t fetches = 0;
    ASSERT_TRUE(testsupport::WaitFor([&] { return (fetches += NotifyFetches()) == 1; }));

    // The fetch is held by the server: the ticks meanwhile start nothing.
    for (int i = 0; i < 3; ++i)
    {
        Advance(std::chrono::seconds(1));
        m_session->WaitForJobs();
    }
    EXPECT_EQ(Count(L"CheckGetNotificationsOnSync: not completed yet"), 3u);
    EXPECT_EQ(Count(L"CheckGetNotificationsOnSync: proceed to actually creating task"), 1u);

    EXPECT_EQ(m_server.Control({{"cmd", "release_held"}})["released"], 1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"CheckGetNotificationsOnSync: done and then") == 1; }));
    Settle();
    EXPECT_EQ(fetches + NotifyFetches(), 1u) << "the end of a fetch starts no other";

    Tick();
    EXPECT_EQ(NotifyFetches(), 1u) << "the next tick does";
    EXPECT_EQ(Count(L"CheckGetNotificationsManually"), 0u);
}

TEST_F(SessionTest, OnSyncTicksAFailedFetchIsTriedAgainByTheNextTickOnly)
{
    LogInOnClock(true);
    m_server.Control({{"cmd", "set_fault"}, {"kind", "status"}, {"status", 503}, {"path", "/api/notify"}, {"nth", 1}});
    Tick();
    EXPECT_EQ(NotifyFetches(), 1u);
    // Past every retry pause of the fetch without sync ticks, short of a tick.
    Advance(std::chrono::milliseconds(900));
    Settle();
    EXPECT_EQ(NotifyFetches(), 0u) << "no try of its own";
    Advance(std::chrono::milliseconds(100));
    Settle();
    EXPECT_EQ(NotifyFetches(), 1u);
    EXPECT_EQ(Count(L"Got notifications count: "), 1u);
    EXPECT_EQ(m_session->State(), State::PollingNotifications);
}

TEST_F(SessionTest, OnSyncTicksTheTicksRunOnlyWhilePolling)
{
    LogInOnClock(true);
    m_client->SetNotificationsEnabled(false);
    ASSERT_TRUE(WaitState(State::LoggedIn));
    Tick();
    Tick();
    EXPECT_EQ(NotifyFetches(), 0u) << "notifications off";

    m_client->SetNotificationsEnabled(true);
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    Settle();
    EXPECT_EQ(NotifyFetches(), 0u) << "turning them on asks for no fetch: the next tick fetches";
    Tick();
    EXPECT_EQ(NotifyFetches(), 1u);

    m_watch->Report(Watch::None);
    ASSERT_TRUE(WaitState(State::Disconnected));
    Tick();
    Tick();
    EXPECT_EQ(NotifyFetches(), 0u) << "no server";

    // Back: the stored session is checked, and the ticks go on.
    m_watch->Report(Watch::A);
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    Settle();
    (void)m_server.TakeRequests();
    Tick();
    EXPECT_EQ(NotifyFetches(), 1u);
    EXPECT_EQ(Count(L": OnSync"), 2u);
}

TEST_F(SessionTest, AWatchThatCannotStartFailsTheStart)
{
    m_watch->failStart = true;
    m_session = std::make_shared<RestClientInternal>(m_events, m_watch, m_options);
    m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
    const ErrInfo err = m_client->Start();
    EXPECT_FALSE(err.IsOk());
    EXPECT_EQ(err.GetText(), L"SyncManager is missing");
}
} // namespace

namespace
{
// The session behind the real redundancy poller, ticking fast.
class SessionWithPollerTest : public SessionTest
{
protected:
    void MakeWithPoller()
    {
        m_session = std::make_shared<RestClientInternal>(
            m_events, std::make_shared<RestApi::PollerServerWatch>(resttest::LoopbackPollerOptions(m_server)),
            m_options);
        m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
        RestApi::RestClientConfig config;
        config.useHttps = true;
        config.addressA1 = m_server.Address("A", 0);
        config.addressA2 = m_server.Address("A", 1);
        config.portA = m_server.Port("A");
        config.addressB1 = m_server.Address("B", 0);
        config.addressB2 = m_server.Address("B", 1);
        config.portB = m_server.Port("B");
        ASSERT_TRUE(m_client->Init(config).IsOk());
        ASSERT_TRUE(m_client->Start().IsOk());
    }

    std::vector<OrvanelCommon::RestPollState> PollReports() const
    {
        std::vector<OrvanelCommon::RestPollState> out;
        for (const auto& event : m_events.OfType<OrvanelCommon::Event::RestPollStateEvent>())
            out.push_back(event->m_data);
        return out;
    }
};

TEST_F(SessionWithPollerTest, StopOfALoggedInClientDeletesTheSessionEveryTime)
{
    // The redundancy state answers late, so that Stop finds poll requests in
    // flight and cancels them: the session's deletion must still reach the
    // server.
    MakeWithPoller();
    for (size_t round = 1; round <= 4; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
        ASSERT_NE(m_client->Login(Params()), -1);
        ASSERT_TRUE(WaitLoaded(round));
        ASSERT_TRUE(WaitState(State::PollingNotifications));
        ASSERT_EQ(m_server.Control({{"cmd", "sessions"}})["sessions"].size(), 1u);

        // Shorter than the poller's time-out: a poll that timed out would
        // report the server gone, and a disconnected client has no session
        // to delete.
        m_server.Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/server/redundancy/state"},
                          {"ms", 3000}});
        (void)m_server.TakeRequests();
        size_t polls = 0;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            for (const auto& r : m_server.TakeRequests())
                polls += r["target"] == "/api/server/redundancy/state" ? 1 : 0;
            return polls >= 4; // one delayed poll per address
        }));
        const size_t loggedOut = Count(L"Logged out");
        m_client->Stop();
        EXPECT_EQ(Requests(m_server.TakeRequests(), "DELETE", "/api/authorization"), 1u);
        EXPECT_TRUE(m_server.Control({{"cmd", "sessions"}})["sessions"].empty());
        EXPECT_EQ(Count(L"Logged out"), loggedOut + 1);
        for (const auto& line : m_log->Lines(L"Session not deleted on the server: "))
            ADD_FAILURE() << WideToUtf8(line);
        EXPECT_EQ(m_session->State(), State::Disconnected);

        m_server.Control({{"cmd", "clear_faults"}});
        ASSERT_TRUE(m_client->Start().IsOk());
    }
}

TEST_F(SessionWithPollerTest, ASwitchToServerBChecksTheSessionThereAndAnInvalidOneLogsInAgain)
{
    MakeWithPoller();
    ASSERT_TRUE(WaitState(State::WaitingUserCredentials));
    ASSERT_NE(m_client->Login(Params()), -1);
    ASSERT_TRUE(WaitLoaded(1));
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    const std::wstring id = SessionId();
    EXPECT_FALSE(PollReports().back().IsCurrentServerB());

    // One network of A down: the other carries the requests.
    m_server.Control({{"cmd", "set_address"}, {"address", "A1"}, {"mode", "refuse"}});
    ASSERT_TRUE(testsupport::WaitFor([&] { return PollReports().back().NetworkIdxA == 1; }));
    // A fetch the loading's end started may still be retrying when the
    // network drops, so more than one answer can arrive: any answer now
    // came over the network that is left.
    const size_t answered = Count(L"Got notifications count: ");
    m_client->FetchNotifications();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(L"Got notifications count: ") > answered; }));
    EXPECT_EQ(m_session->State(), State::PollingNotifications);

    // Both servers gone, then B back as the Active one.
    m_log->Mark();
    m_server.Control({{"cmd", "set_redundancy"}, {"server", "A"}, {"ServerState", "Inactive"}});
    ASSERT_TRUE(WaitState(State::Disconnected));
    EXPECT_EQ(SessionId(), id);
    (void)m_server.TakeRequests();
    m_server.Control({{"cmd", "switch_active"}, {"server", "B"}});
    ASSERT_TRUE(testsupport::WaitFor([&] { return EventCount(15) == 1; }));
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    EXPECT_TRUE(PollReports().back().IsCurrentServerB());
    EXPECT_TRUE(m_log->Contains(L"state changed from CheckingSessionAfterReconnect to PollingNotifications"));
    m_client->Pipeline().WaitForAll();
    for (const auto& r : m_server.TakeRequests())
    {
        if (r["target"] == "/api/server/redundancy/state")
            continue; // the poller asks both
        EXPECT_EQ(r["server"], "B") << r["target"];
        EXPECT_NE(r["target"], "/api/authorization") << "no new login";
    }

    // Back to A while the server has forgotten the session: logged in again.
    m_server.Control({{"cmd", "expire_session"}, {"session", WideToUtf8(id)}});
    m_server.Control({{"cmd", "switch_active"}, {"server", "A"}});
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_events.OfType<RestClientLoggedIn>().size() == 2; }));
    ASSERT_TRUE(WaitLoaded(2));
    ASSERT_TRUE(WaitState(State::PollingNotifications));
    EXPECT_NE(SessionId(), id);

    m_client->Stop();
    EXPECT_EQ(PollReports().back(), OrvanelCommon::RestPollState{}) << "Stop reports the all-zero picture";
}
} // namespace
