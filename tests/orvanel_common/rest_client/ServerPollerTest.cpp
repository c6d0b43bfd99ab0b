// The redundancy poller: the network and slot choice over the four answers,
// and end to end against the loopback test server (servers A and B on two
// addresses each): what it reports and when, the hold before a loss of the
// active server is reported (on an injected clock), failing, refusing and
// stalled addresses, Stop with requests in flight, and Start after Stop.

#include "BuildPaths.h"
#include "rest_client/ServerPoller.h"

#include "EnvTestDebugLog.h"
#include "TestServer.h"
#include "WaitFor.h"
#include "core/StringConvert.h"
#include "rest_client/RestClientConfig.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace OrvanelCommon
{
// Readable failures: the text plus the fields it leaves out.
void PrintTo(const RestPollState& state, std::ostream* out)
{
    *out << WideToUtf8(state.ToString()) << " partners " << state.PartnerStateA << "/" << state.PartnerStateB
         << " links " << state.MainLinkStateA << state.ReserveLinkStateA << "/" << state.MainLinkStateB
         << state.ReserveLinkStateB << " sync " << state.StorageSyncStateA << "/" << state.StorageSyncStateB;
}
} // namespace OrvanelCommon

// Every load of the system's trust store in this program, counted on its
// way to OpenSSL: the HTTP library loads it into each connection's TLS
// context, the HTTP client into each client's shared store. These
// definitions stand in front of OpenSSL's own, which they call.
namespace
{
std::atomic<int> g_pollerTrustLoads{0};
// Of those, the loads into a store of the HTTP client's own (not the
// library's into a connection's context, which goes through the same call).
std::atomic<int> g_pollerStoreLoads{0};
thread_local bool g_pollerInContextLoad = false;

template <typename Function>
Function* PollerNextDefinition(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int SSL_CTX_set_default_verify_paths(SSL_CTX* context)
{
    static auto* const next = PollerNextDefinition<int(SSL_CTX*)>("SSL_CTX_set_default_verify_paths");
    ++g_pollerTrustLoads;
    g_pollerInContextLoad = true;
    const int loaded = next(context);
    g_pollerInContextLoad = false;
    return loaded;
}

extern "C" int X509_STORE_set_default_paths(X509_STORE* store)
{
    static auto* const next = PollerNextDefinition<int(X509_STORE*)>("X509_STORE_set_default_paths");
    if (!g_pollerInContextLoad)
    {
        ++g_pollerTrustLoads;
        ++g_pollerStoreLoads;
    }
    return next(store);
}

namespace
{
using nlohmann::json;
using OrvanelCommon::RestPollState;
using OrvanelCommon::ServerPoller;
using OrvanelCommon::detail::SlotAnswers;
using Redundancy::OperationState;

constexpr wchar_t kTimedOut[] = L"Connection timed out that user took too long to respond from the server";

std::optional<RestApi::ReduState> Answer(OperationState state)
{
    RestApi::ReduState answer;
    answer.serverState = state;
    return answer;
}

const auto kActive = Answer(OperationState::Active);
const auto kStandby = Answer(OperationState::Standby);
const auto kInactive = Answer(OperationState::Inactive);
const std::optional<RestApi::ReduState> kNone;

TEST(ServerPollerChoiceTest, NetworkAndActiveSlotFollowTheAnswers)
{
    struct Case
    {
        const char* name;
        SlotAnswers answers; // A1, A2, B1, B2
        int32_t stateA;
        uint64_t networkA;
        int32_t stateB;
        uint64_t networkB;
        bool currentB;
        uint64_t currentServer; // the poller's current server index when the slot is chosen
        std::size_t activeSlot;
    };
    const Case cases[] = {
        {"A Active on network 2 only, B Standby on network 1",
         {kNone, kActive, kStandby, kNone},
         2,
         1,
         1,
         0,
         false,
         0,
         1},
        {"A Inactive, B Active", {kInactive, kInactive, kActive, kActive}, 0, 0, 2, 0, true, 1, 2},
        {"both Active", {kActive, kActive, kActive, kActive}, 2, 0, 2, 0, false, 0, 0},
        {"A Standby on network 1, Active on network 2",
         {kStandby, kActive, kStandby, kStandby},
         2,
         1,
         1,
         0,
         false,
         0,
         1},
        {"B heard on network 2 only", {kActive, kActive, kNone, kStandby}, 2, 0, 1, 1, false, 0, 0},
        {"B not heard at all", {kActive, kNone, kNone, kNone}, 2, 0, 0, 0, false, 0, 0},
        {"nobody heard", {kNone, kNone, kNone, kNone}, 0, 0, 0, 0, false, 0, 0},
        {"nobody heard, B was current", {kNone, kNone, kNone, kNone}, 0, 0, 0, 0, false, 1, 2},
        {"nobody Active, B was current", {kStandby, kStandby, kNone, kStandby}, 1, 0, 1, 1, false, 1, 2},
        {"A current but only B Active", {kStandby, kNone, kNone, kActive}, 1, 0, 2, 1, true, 0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RestPollState state = OrvanelCommon::detail::BuildPollState(c.answers);
        EXPECT_EQ(state.ServerStateA, c.stateA);
        EXPECT_EQ(state.NetworkIdxA, c.networkA);
        EXPECT_EQ(state.ServerStateB, c.stateB);
        EXPECT_EQ(state.NetworkIdxB, c.networkB);
        EXPECT_EQ(state.IsCurrentServerB(), c.currentB);
        EXPECT_EQ(OrvanelCommon::detail::ActiveSlot(c.answers, c.currentServer), c.activeSlot);
    }
}

TEST(ServerPollerChoiceTest, AServersSixFieldsComeFromTheChosenNetworkOnly)
{
    RestApi::ReduState standby = *kStandby;
    standby.partnerState = OperationState::Active;
    standby.mainLinkState = Redundancy::ConnectionState::StateConnected;
    RestApi::ReduState active = *kActive;
    active.partnerState = OperationState::Standby;
    active.mainLinkState = Redundancy::ConnectionState::WaitConnect;
    active.reserveLinkState = Redundancy::ConnectionState::StateConnectSent;
    active.storageSyncState = true;

    const RestPollState state = OrvanelCommon::detail::BuildPollState({kNone, kNone, standby, active});
    EXPECT_EQ(state.ServerStateB, 2);
    EXPECT_EQ(state.PartnerStateB, 1);
    EXPECT_EQ(state.MainLinkStateB, 2);
    EXPECT_EQ(state.ReserveLinkStateB, 1);
    EXPECT_TRUE(state.StorageSyncStateB);
    EXPECT_EQ(state.NetworkIdxB, 1u);
    // Server A, heard on neither network, stays all zero.
    EXPECT_EQ(state.ServerStateA, 0);
    EXPECT_EQ(state.PartnerStateA, 0);
    EXPECT_FALSE(state.StorageSyncStateA);
}

TEST(ServerPollerChoiceTest, SlotNamesAndTimeOutText)
{
    EXPECT_EQ(OrvanelCommon::detail::SlotName(0), L"(Server A, network 1) ");
    EXPECT_EQ(OrvanelCommon::detail::SlotName(1), L"(Server A, network 2) ");
    EXPECT_EQ(OrvanelCommon::detail::SlotName(2), L"(Server B, network 1) ");
    EXPECT_EQ(OrvanelCommon::detail::SlotName(3), L"(Server B, network 2) ");

    Web::HttpAnswer timedOut;
    timedOut.failure = L"Failed to read HTTP status line";
    timedOut.failureIsHttpError = true;
    timedOut.failureCode = ETIMEDOUT;
    EXPECT_EQ(OrvanelCommon::detail::FailureText(timedOut), kTimedOut);
    // The Windows codes mean nothing here; other failures keep their own text.
    for (const int code : {138, 10060, ECONNREFUSED})
    {
        Web::HttpAnswer other = timedOut;
        other.failureCode = code;
        EXPECT_EQ(OrvanelCommon::detail::FailureText(other), L"Failed to read HTTP status line");
    }
    Web::HttpAnswer notHttp = timedOut;
    notHttp.failureIsHttpError = false;
    EXPECT_EQ(OrvanelCommon::detail::FailureText(notHttp), L"Failed to read HTTP status line");
}

class PollerLog : public envtest::RecordingDebugLog
{
public:
    PollerLog() { SetLoggingLevel(9); }

    bool Contains(const std::wstring& text) const
    {
        for (const auto& record : Records())
            if (record.text.find(text) != std::wstring::npos)
                return true;
        return false;
    }
};

class ServerPollerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_ready = json::parse(m_server.ReadyLine());
        m_options.http.caFile = m_ready["ca_file"].get<std::string>();
        // Every exchange a test waits for ends by an answer, a refusal or a
        // cancel; a loaded machine (sanitizers) must not turn one into a time-out.
        m_options.http.timeout = std::chrono::seconds(60);
        m_options.now = [this] { return std::chrono::steady_clock::time_point(Clock(m_nowMs.load())); };
    }

    using Clock = std::chrono::milliseconds;

    std::wstring Address(const char* server, int network) const
    {
        return Utf8ToWide(m_ready["addresses"][server][network].get<std::string>());
    }

    int Port(const char* server, bool tls = true) const
    {
        return m_ready[tls ? "rest_tls" : "rest"][server].get<int>();
    }

    std::wstring Url(const char* server, int network, bool tls = true) const
    {
        return (tls ? L"https://" : L"http://") + Address(server, network) + L":" + std::to_wstring(Port(server, tls));
    }

    RestApi::RestClientConfig Config(bool tls = true) const
    {
        RestApi::RestClientConfig config;
        config.useHttps = tls;
        config.addressA1 = Address("A", 0);
        config.addressA2 = Address("A", 1);
        config.portA = Port("A", tls);
        config.addressB1 = Address("B", 0);
        config.addressB2 = Address("B", 1);
        config.portB = Port("B", tls);
        return config;
    }

    std::unique_ptr<ServerPoller> MakePoller(const RestApi::RestClientConfig& config)
    {
        auto poller = std::make_unique<ServerPoller>(m_options);
        poller->SetStateCallback(
            [this](const RestPollState& state)
            {
                std::lock_guard<std::mutex> lock(m_reportsLock);
                m_reports.push_back(state);
            });
        ErrInfo init = poller->Init(config);
        EXPECT_TRUE(init.IsOk()) << WideToUtf8(init.GetText());
        return poller;
    }

    // One tick, and its requests ended.
    static void PollOnce(ServerPoller& poller)
    {
        poller.Poll();
        poller.WaitForPollTasks();
    }

    // The most ticks a slot lets pass between two tries after failures.
    static constexpr int kLongestWait = 7;

    // Ticks until `done` holds, at most as many as a slot that failed for
    // long waits before it tries again; whether it holds then.
    template <typename Done>
    static bool PollUntil(ServerPoller& poller, Done done)
    {
        for (int tick = 0; tick <= kLongestWait; ++tick)
        {
            PollOnce(poller);
            if (done())
                return true;
        }
        return false;
    }

    // Connections the test server took on one address ("B1").
    int Accepted(const char* slot)
    {
        const json connections = json::parse(m_server.Control(R"({"cmd":"connections"})"));
        return connections[slot]["accepted"].get<int>();
    }

    // Requests for the redundancy state that reached the test server.
    std::size_t StatePolls()
    {
        const json log = json::parse(m_server.Control(json{{"cmd", "log"}}.dump()));
        std::size_t polls = 0;
        for (const json& entry : log["entries"])
            polls += entry.value("source", "") == "rest" && entry["target"] == "/api/server/redundancy/state" ? 1 : 0;
        return polls;
    }

    std::vector<RestPollState> Reports() const
    {
        std::lock_guard<std::mutex> lock(m_reportsLock);
        return m_reports;
    }

    // The answers of one tick arrive one by one and each may change the
    // picture: the first tick reports the partial pictures on the way to the
    // whole one. Each report differs from the one before.
    void ExpectOnlyChangesReported() const
    {
        const auto reports = Reports();
        for (std::size_t i = 1; i < reports.size(); ++i)
            EXPECT_NE(reports[i], reports[i - 1]) << i;
    }

    // The picture of the untouched test server: A Active, B Standby, both on network 1.
    static RestPollState Initial()
    {
        RestPollState state;
        state.ServerStateA = 2;
        state.PartnerStateA = 1;
        state.ServerStateB = 1;
        state.PartnerStateB = 2;
        for (const bool serverB : {false, true})
        {
            (serverB ? state.MainLinkStateB : state.MainLinkStateA) = 3;
            (serverB ? state.ReserveLinkStateB : state.ReserveLinkStateA) = 3;
            (serverB ? state.StorageSyncStateB : state.StorageSyncStateA) = true;
        }
        return state;
    }

    void Control(const json& command)
    {
        const json reply = json::parse(m_server.Control(command.dump()), nullptr, false);
        ASSERT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
    }

    void SetAddress(const char* slot, const char* mode)
    {
        Control({{"cmd", "set_address"}, {"address", slot}, {"mode", mode}});
    }

    void Advance(std::chrono::milliseconds by) { m_nowMs += by.count(); }

    static bool Holds(const std::shared_ptr<Web::HttpClient>& client, const std::wstring& url)
    {
        return client && client->BaseUri() == url;
    }

    std::shared_ptr<PollerLog> m_log = std::make_shared<PollerLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    json m_ready;
    std::atomic<int64_t> m_nowMs{1000000};
    OrvanelCommon::ServerPollerOptions m_options;
    mutable std::mutex m_reportsLock;
    std::vector<RestPollState> m_reports;
};

TEST_F(ServerPollerTest, FirstAnswersAreReportedOnceWithTheActiveServersClient)
{
    for (const bool tls : {true, false})
    {
        SCOPED_TRACE(tls ? "https" : "http");
        m_reports.clear();
        auto poller = MakePoller(Config(tls));
        PollOnce(*poller);
        const std::size_t first = Reports().size();
        ASSERT_GE(first, 1u);
        PollOnce(*poller);

        const auto reports = Reports();
        EXPECT_EQ(reports.size(), first) << "an unchanged picture is not reported again";
        ExpectOnlyChangesReported();
        const RestPollState& state = reports.back();
        EXPECT_EQ(state, Initial());
        EXPECT_TRUE(reports.front().ServerStateA == 2 || reports.front().ServerStateB == 1);
        EXPECT_FALSE(state.IsCurrentServerB());
        EXPECT_EQ(poller->GetCurrentServerIndex(), 0u);

        EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("A", 0, tls)));
        EXPECT_TRUE(Holds(poller->GetServerAHttpClient(), Url("A", 0, tls)));
        EXPECT_TRUE(Holds(poller->GetServerBHttpClient(), Url("B", 0, tls)));
        ASSERT_NE(poller->GetActiveBaseUrl(), nullptr);
        EXPECT_EQ(*poller->GetActiveBaseUrl(), Url("A", 0, tls));
    }
    EXPECT_TRUE(m_log->Contains(L"Poll state changed: [current: A (state: Inactive, network: 0) , other: B (state: "
                                L"Inactive, network: 0)] -> [current: "));
    EXPECT_TRUE(m_log->Contains(L"] -> [current: A (state: Active, network: 0) , other: B (state: Standby, network: "
                                L"0)]"));
}

// Each slot keeps its client, and the client its connection: later ticks
// send over the connection (and TLS session) that an earlier tick opened,
// without a new handshake, which would load the trusted certificates again.
// Not exactly one per slot: the HTTP library puts a connection back into its
// pool only after the answer's last byte has been handed over, on its own
// thread, so a tick that follows at once (here, with no clock between ticks)
// now and then finds none free and opens another.
TEST_F(ServerPollerTest, TicksReuseTheirConnections)
{
    constexpr int kTicks = 10;
    const char* const slots[] = {"A1", "A2", "B1", "B2"};
    for (const bool tls : {true, false})
    {
        SCOPED_TRACE(tls ? "https" : "http");
        const json before = json::parse(m_server.Control(R"({"cmd":"connections"})"));
        auto poller = MakePoller(Config(tls));
        for (int tick = 0; tick < kTicks; ++tick)
            PollOnce(*poller);
        ASSERT_EQ(Reports().back(), Initial());
        const json after = json::parse(m_server.Control(R"({"cmd":"connections"})"));
        for (const char* slot : slots)
        {
            const int accepted = after[slot]["accepted"].get<int>() - before[slot]["accepted"].get<int>();
            const int handshakes = after[slot]["handshakes"].get<int>() - before[slot]["handshakes"].get<int>();
            EXPECT_GE(accepted, 1) << slot;
            EXPECT_LE(accepted, kTicks / 2) << slot << ": a connection for (nearly) every tick";
            EXPECT_EQ(handshakes, tls ? accepted : 0) << slot;
        }
    }
}

TEST_F(ServerPollerTest, AActiveOnNetwork2OnlyAndBStandbyOnNetwork1)
{
    SetAddress("A1", "refuse");
    SetAddress("B2", "refuse");
    auto poller = MakePoller(Config());
    PollOnce(*poller);

    const auto reports = Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().ServerStateA, 2);
    EXPECT_EQ(reports.back().NetworkIdxA, 1u);
    EXPECT_EQ(reports.back().ServerStateB, 1);
    EXPECT_EQ(reports.back().NetworkIdxB, 0u);
    EXPECT_FALSE(reports.back().IsCurrentServerB());
    EXPECT_EQ(poller->GetCurrentServerIndex(), 0u);
    EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("A", 1)));
    EXPECT_TRUE(Holds(poller->GetServerAHttpClient(), Url("A", 1)));
    EXPECT_TRUE(Holds(poller->GetServerBHttpClient(), Url("B", 0)));
    EXPECT_EQ(*poller->GetActiveBaseUrl(), Url("A", 1));
}

TEST_F(ServerPollerTest, OneNetworkOfADownMovesAToTheOther)
{
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    const std::size_t first = Reports().size();

    SetAddress("A1", "refuse");
    // The poll after the loss fails on network 1 and, A being still Active
    // on network 2, moves A there at once: no hold.
    PollOnce(*poller);
    PollOnce(*poller);
    auto reports = Reports();
    ASSERT_EQ(reports.size(), first + 1);
    RestPollState moved = Initial();
    moved.NetworkIdxA = 1;
    EXPECT_EQ(reports.back(), moved);
    EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("A", 1)));
    EXPECT_TRUE(m_log->Contains(L"ServerPoller::GetReduState exception: (Server A, network 1) "));

    // Network 1 failed twice: it is tried again after a tick's wait.
    SetAddress("A1", "answer");
    ASSERT_TRUE(PollUntil(*poller, [&] { return Reports().size() > first + 1; }));
    reports = Reports();
    ASSERT_EQ(reports.size(), first + 2);
    EXPECT_EQ(reports.back(), Initial()) << "network 1 is preferred again once it answers Active";
    EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("A", 0)));
}

TEST_F(ServerPollerTest, SwitchFromAToBIsReportedOnce)
{
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    const std::size_t first = Reports().size();

    Control({{"cmd", "switch_active"}, {"server", "B"}});
    for (int i = 0; i < 3; ++i)
        PollOnce(*poller);

    const auto reports = Reports();
    ASSERT_GT(reports.size(), first);
    ExpectOnlyChangesReported();
    // The four answers of a tick arrive one by one, so a picture in between
    // may be reported; the current server changes once, from A to B.
    std::size_t switches = 0;
    for (std::size_t i = first; i < reports.size(); ++i)
        switches += reports[i].IsCurrentServerB() != reports[i - 1].IsCurrentServerB() ? 1 : 0;
    EXPECT_EQ(switches, 1u);
    const RestPollState& last = reports.back();
    EXPECT_TRUE(last.IsCurrentServerB());
    EXPECT_EQ(last.ServerStateA, 1);
    EXPECT_EQ(last.ServerStateB, 2);
    EXPECT_EQ(poller->GetCurrentServerIndex(), 1u);
    const OrvanelCommon::ClientRedundancyState client = last.ToClientRedundancyState();
    EXPECT_EQ(client.currentServer, Redundancy::ServerRole::B);
    EXPECT_EQ(client.serverState, OperationState::Active);
    EXPECT_EQ(client.networkIdx, 0u);
    EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("B", 0)));
    EXPECT_EQ(*poller->GetActiveBaseUrl(), Url("B", 0));
}

TEST_F(ServerPollerTest, LossOfTheActiveServerIsReportedOnlyAfterTheHold)
{
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    // Network 2 of A goes first, which changes nothing while network 1 answers.
    SetAddress("A2", "refuse");
    PollOnce(*poller);
    const std::size_t first = Reports().size();

    SetAddress("A1", "refuse");
    PollOnce(*poller);
    EXPECT_EQ(Reports().size(), first) << "the loss starts the hold";
    Advance(std::chrono::milliseconds(999));
    PollOnce(*poller);
    EXPECT_EQ(Reports().size(), first) << "still within the hold";
    Advance(std::chrono::milliseconds(1));
    PollOnce(*poller);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), first + 1);
    RestPollState lost = Initial();
    lost.ServerStateA = 0;
    lost.PartnerStateA = 0;
    lost.MainLinkStateA = 0;
    lost.ReserveLinkStateA = 0;
    lost.StorageSyncStateA = false;
    EXPECT_EQ(reports.back(), lost);
    EXPECT_FALSE(reports.back().HasActiveServer());
}

TEST_F(ServerPollerTest, ShortLossIsNotReportedAndALaterLossIsHeldAgain)
{
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    SetAddress("A2", "refuse");
    PollOnce(*poller);
    const std::size_t first = Reports().size();

    SetAddress("A1", "refuse");
    PollOnce(*poller);
    Advance(std::chrono::milliseconds(500));
    SetAddress("A1", "answer");
    PollOnce(*poller);
    EXPECT_EQ(Reports().size(), first) << "back before the hold ended: nothing to report";

    // Long after the first loss began, a second loss is held from its own start.
    Advance(std::chrono::milliseconds(5000));
    SetAddress("A1", "refuse");
    PollOnce(*poller);
    EXPECT_EQ(Reports().size(), first);
    Advance(std::chrono::milliseconds(1000));
    PollOnce(*poller);
    EXPECT_EQ(Reports().size(), first + 1);
}

TEST_F(ServerPollerTest, PartnerTakingOverDuringTheHoldIsReportedAtOnce)
{
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    SetAddress("A2", "refuse");
    PollOnce(*poller);
    const std::size_t first = Reports().size();

    SetAddress("A1", "refuse");
    PollOnce(*poller);
    ASSERT_EQ(Reports().size(), first) << "held";
    Control({{"cmd", "switch_active"}, {"server", "B"}});
    PollOnce(*poller); // the clock stands still: only the new Active server can end the hold

    const auto reports = Reports();
    ASSERT_GT(reports.size(), first);
    EXPECT_TRUE(reports.back().IsCurrentServerB());
    EXPECT_EQ(reports.back().ServerStateA, 0);
    EXPECT_EQ(poller->GetCurrentServerIndex(), 1u);
    EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("B", 0)));
}

TEST_F(ServerPollerTest, BothServersDownAndBack)
{
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    // The second networks go first, which changes nothing; then the standby
    // server B, whose loss is reported at once.
    SetAddress("A2", "refuse");
    SetAddress("B2", "refuse");
    PollOnce(*poller);
    SetAddress("B1", "refuse");
    PollOnce(*poller);
    const std::size_t first = Reports().size();
    EXPECT_EQ(Reports().back().ServerStateB, 0);

    SetAddress("A1", "refuse");
    PollOnce(*poller);
    EXPECT_EQ(Reports().size(), first) << "held";
    Advance(std::chrono::milliseconds(1000));
    PollOnce(*poller);
    auto reports = Reports();
    ASSERT_EQ(reports.size(), first + 1);
    EXPECT_EQ(reports.back(), RestPollState{}) << "nobody heard: all zero";
    EXPECT_EQ(poller->GetActiveHttpClient(), nullptr) << "a failed slot drops its client";
    ASSERT_NE(poller->GetActiveBaseUrl(), nullptr);
    EXPECT_EQ(*poller->GetActiveBaseUrl(), Url("A", 0)) << "the URL stays for the next client";

    for (const char* slot : {"A1", "A2", "B1", "B2"})
        SetAddress(slot, "answer");
    ASSERT_TRUE(PollUntil(*poller, [&] { return Reports().back() == Initial(); }));
    reports = Reports();
    ASSERT_GT(reports.size(), first + 1);
    EXPECT_EQ(reports.back(), Initial());
    ExpectOnlyChangesReported();
    EXPECT_TRUE(Holds(poller->GetActiveHttpClient(), Url("A", 0))) << "the client is made again";
}

// A server that refuses the connect is tried without setting up TLS (each
// set-up loads the whole trust store, tens of milliseconds of CPU: a client
// left at the login form of an unreachable server kept a core a quarter
// busy). Once the server takes connections again it is heard within the
// longest wait between tries, over a secure client made anew.
TEST_F(ServerPollerTest, ARefusingServerIsTriedWithoutATlsSetUpPerTick)
{
    // Server B on network 1 alone: no other slot's connection is counted.
    RestApi::RestClientConfig config = Config();
    config.addressA1.clear();
    config.addressA2.clear();
    config.addressB2.clear();
    SetAddress("B1", "refuse");
    auto poller = MakePoller(config);
    // The first tick fails over the client Init made, which is dropped.
    PollOnce(*poller);
    EXPECT_TRUE(Reports().empty()) << "nobody heard";

    const int before = g_pollerTrustLoads.load();
    for (int tick = 0; tick < 5; ++tick)
        PollOnce(*poller);
    EXPECT_EQ(g_pollerTrustLoads.load() - before, 0) << "trust loaded for tries of a refusing server";
    EXPECT_TRUE(m_log->Contains(L"ServerPoller::GetReduState exception: (Server B, network 1) "));

    SetAddress("B1", "answer");
    ASSERT_TRUE(PollUntil(*poller, [&] { return !Reports().empty(); })) << "B is not heard again";
    EXPECT_EQ(Reports().back().ServerStateB, 1);
    EXPECT_TRUE(Holds(poller->GetServerBHttpClient(), Url("B", 0))) << "the client is made again";
}

// A server whose certificate is refused takes the connection, so each try
// costs a TLS set-up: failed tries come ever farther apart (the next tick,
// then after one, three and seven ticks' wait), and once the server is
// heard it is asked at every tick again. Each try is a new client: the
// trust store is still loaded once, not for each of them.
TEST_F(ServerPollerTest, FailedTriesBackOffAndASuccessRestoresEveryTick)
{
    RestApi::RestClientConfig config = Config();
    config.addressA1.clear();
    config.addressA2.clear();
    config.addressB2.clear();
    Control({{"cmd", "set_identity"}, {"server", "B"}, {"identity", "unrelated"}});
    auto poller = MakePoller(config);

    // Tries at ticks 0, 1, 3, 7, 15, 23 of 24.
    constexpr int kTicks = 24;
    const int loadsBefore = g_pollerStoreLoads.load();
    std::vector<int> tries;
    for (int tick = 0; tick < kTicks; ++tick)
    {
        const int accepted = Accepted("B1");
        PollOnce(*poller);
        if (Accepted("B1") > accepted)
            tries.push_back(tick);
    }
    EXPECT_EQ(tries, (std::vector<int>{0, 1, 3, 7, 15, 23}));
    for (const RestPollState& report : Reports())
        EXPECT_EQ(report.ServerStateB, 0) << "a server whose certificate is refused was heard";
    // At most the first client loads the store (an earlier test may have).
    EXPECT_LE(g_pollerStoreLoads.load() - loadsBefore, 1) << "the trust store was loaded again for a new client";

    Control({{"cmd", "set_identity"}, {"server", "B"}, {"identity", "server-b"}});
    ASSERT_TRUE(PollUntil(*poller, [&] { return !Reports().empty() && Reports().back().ServerStateB == 1; }))
        << "B is not heard again";
    Control({{"cmd", "clear_log"}});
    for (int tick = 0; tick < 5; ++tick)
        PollOnce(*poller);
    EXPECT_EQ(StatePolls(), 5u) << "not asked at every tick after its answer";

    // The count starts again: a new failure is tried again at the next tick.
    SetAddress("B1", "refuse");
    const auto failedTries = [this] {
        std::size_t count = 0;
        for (const auto& record : m_log->Records())
            count += record.text.find(L"GetReduState exception: (Server B, network 1) ") != std::wstring::npos ? 1 : 0;
        return count;
    };
    const std::size_t failedBefore = failedTries();
    PollOnce(*poller);
    PollOnce(*poller);
    EXPECT_EQ(failedTries() - failedBefore, 2u) << "the first failure after an answer waited";
}

TEST_F(ServerPollerTest, TimeOutIsLoggedWithTheSlotName)
{
    m_options.http.timeout = std::chrono::milliseconds(500);
    SetAddress("B2", "stall");
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    EXPECT_TRUE(
        m_log->Contains(std::wstring(L"ServerPoller::GetReduState exception: (Server B, network 2) ") + kTimedOut));
    for (const RestPollState& report : Reports())
        EXPECT_EQ(report.NetworkIdxB, 0u) << "B is not taken over the stalled network";
}

TEST_F(ServerPollerTest, StalledServerDoesNotHoldUpStopAndStartPollsAgain)
{
    // Far longer than any test runs: only cancelling can end the request.
    m_options.http.timeout = std::chrono::minutes(30);
    m_options.http.totalDeadline = std::chrono::minutes(30);
    SetAddress("B2", "stall");
    auto poller = MakePoller(Config());
    ASSERT_TRUE(poller->Start().IsOk());
    EXPECT_TRUE(poller->Start().IsOk()) << "already running";
    ASSERT_TRUE(testsupport::WaitFor([&] { return !Reports().empty(); }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_log->Contains(L"ServerPoller: poll task 3 created"); }));

    poller->Stop(true);
    EXPECT_TRUE(m_log->Contains(L"ServerPoller::Stop task 3 exception:Task was cancelled"));
    EXPECT_TRUE(m_log->Contains(L"ServerPoller stopped"));
    const std::size_t before = Reports().size();

    SetAddress("B2", "answer");
    ASSERT_TRUE(poller->Start().IsOk());
    // The reset picture is all zero again, so the first answers are reported anew.
    ASSERT_TRUE(testsupport::WaitFor([&] { return Reports().size() > before; }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Reports().back() == Initial(); }));
    poller->Stop(false);
}

TEST_F(ServerPollerTest, SlotWithoutAddressOrPortSendsNothing)
{
    RestApi::RestClientConfig config = Config();
    config.addressA2.clear();
    config.portB = 0;
    Control({{"cmd", "clear_log"}});
    auto poller = MakePoller(config);
    for (int i = 0; i < 3; ++i)
        PollOnce(*poller);

    const json log = json::parse(m_server.Control(json{{"cmd", "log"}}.dump()));
    std::size_t polls = 0;
    for (const json& entry : log["entries"])
    {
        if (entry.value("source", "") != "rest")
            continue;
        EXPECT_EQ(entry["server"], "A") << entry.dump();
        EXPECT_EQ(entry["network"], 1) << entry.dump();
        EXPECT_EQ(entry["target"], "/api/server/redundancy/state");
        ++polls;
    }
    EXPECT_EQ(polls, 3u);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    RestPollState onlyA = Initial();
    onlyA.ServerStateB = 0;
    onlyA.PartnerStateB = 0;
    onlyA.MainLinkStateB = 0;
    onlyA.ReserveLinkStateB = 0;
    onlyA.StorageSyncStateB = false;
    EXPECT_EQ(reports[0], onlyA);
    EXPECT_EQ(poller->GetServerBHttpClient(), nullptr);
    EXPECT_EQ(*poller->GetActiveBaseUrl(), Url("A", 0));
}

TEST_F(ServerPollerTest, PortOutsideTheTcpRangeSendsNothing)
{
    RestApi::RestClientConfig config = Config();
    config.portA = -1;
    config.portB = 70000;
    Control({{"cmd", "clear_log"}});
    auto poller = MakePoller(config);
    PollOnce(*poller);
    PollOnce(*poller);

    const json log = json::parse(m_server.Control(json{{"cmd", "log"}}.dump()));
    for (const json& entry : log["entries"])
        EXPECT_NE(entry.value("source", ""), "rest") << entry.dump();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(poller->GetActiveHttpClient(), nullptr);
    EXPECT_EQ(poller->GetServerAHttpClient(), nullptr);
    EXPECT_EQ(poller->GetServerBHttpClient(), nullptr);
    ASSERT_NE(poller->GetActiveBaseUrl(), nullptr);
    EXPECT_TRUE(poller->GetActiveBaseUrl()->empty());
}

TEST_F(ServerPollerTest, ServerWhoseCertificateDoesNotCheckOutIsNotHeard)
{
    for (const char* identity : {"unrelated", "self-signed", "wrong-address"})
    {
        SCOPED_TRACE(identity);
        Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", identity}});
        m_reports.clear();
        auto poller = MakePoller(Config());
        PollOnce(*poller);

        const auto reports = Reports();
        ASSERT_FALSE(reports.empty());
        for (const RestPollState& report : reports)
            EXPECT_EQ(report.ServerStateA, 0) << "A is not believed";
        EXPECT_EQ(reports.back().ServerStateB, 1);
        EXPECT_TRUE(m_log->Contains(L"ServerPoller::GetReduState exception: (Server A, network 1) "));
        EXPECT_TRUE(m_log->Contains(L"ServerPoller::GetReduState exception: (Server A, network 2) "));
    }
    Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", "server-a"}});
    m_reports.clear();
    auto poller = MakePoller(Config());
    PollOnce(*poller);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports().back(), Initial());
}

TEST_F(ServerPollerTest, UnusableAnswersCountAsNoAnswer)
{
    const json faults[] = {
        {{"kind", "status"}, {"status", 500}}, {{"kind", "status"}, {"status", 404}, {"body", "none"}},
        {{"kind", "malformed_json"}},          {{"kind", "truncated_json"}},
        {{"kind", "reset"}, {"bytes", 10}},
    };
    for (const json& fault : faults)
    {
        SCOPED_TRACE(fault.dump());
        Control({{"cmd", "clear_faults"}});
        json command = fault;
        command["cmd"] = "set_fault";
        command["path"] = "/api/server/redundancy/state";
        Control(command);
        m_reports.clear();
        auto poller = MakePoller(Config());
        PollOnce(*poller);
        PollOnce(*poller);
        EXPECT_TRUE(Reports().empty()) << "no usable answer leaves the all-zero picture, which is never reported";
    }
}
// An address that is not a host name, an IPv4 or an IPv6 address never
// becomes part of a URI: Init names its slot, the slot sends nothing, and the
// other slots poll as before.
TEST_F(ServerPollerTest, AddressesThatWouldChangeTheUriAreRefusedByInit)
{
    const std::wstring good = Address("A", 0);
    const std::wstring refused[] = {
        good + L"/api",        good + L"?x=1",     good + L"#f", L"user:pw@" + good,
        L"user@" + good,       L" " + good,         good + L" x", good + L":" + std::to_wstring(Port("A")),
        L"[" + good + L"]",
    };
    for (const std::wstring& address : refused)
    {
        SCOPED_TRACE(WideToUtf8(address));
        RestApi::RestClientConfig config = Config();
        config.addressA2 = address;
        ServerPoller poller(m_options);
        ErrInfo init = poller.Init(config);
        ASSERT_FALSE(init.IsOk());
        EXPECT_NE(init.GetText().find(L"(Server A, network 2) "), std::wstring::npos) << WideToUtf8(init.GetText());
        EXPECT_EQ(init.GetText().find(L"pw"), std::wstring::npos) << "no password of a user part is repeated";
        init.SetHandled();
        (void)m_server.Control(R"({"cmd":"clear_log"})");
        PollOnce(poller);
        const json log = json::parse(m_server.Control(R"({"cmd":"log"})"));
        std::vector<std::string> addresses;
        for (const json& entry : log["entries"])
            addresses.push_back(entry["address"].get<std::string>());
        std::sort(addresses.begin(), addresses.end());
        EXPECT_EQ(addresses, (std::vector<std::string>{WideToUtf8(Address("A", 0)), WideToUtf8(Address("B", 0)),
                                                       WideToUtf8(Address("B", 1))}))
            << log.dump();
        EXPECT_FALSE(poller.GetServerAHttpClient() == nullptr) << "network 1 of server A polls as before";
    }
}

// An IPv6 address is written in brackets, as URIs need, and reached; the
// server learns the host in that form.
TEST_F(ServerPollerTest, AnIpv6AddressIsBracketedInTheUriAndReached)
{
    testsupport::TestServer server(testsupport::TestServerProgram());
    testsupport::TestServerOptions options;
    options.extraArgs = {"--ipv6-loopback", "A1"};
    ASSERT_TRUE(server.Start(options)) << server.Error();
    const int port = json::parse(server.ReadyLine())["rest"]["A"].get<int>();
    const std::wstring url = L"http://[::1]:" + std::to_wstring(port);
    for (const wchar_t* address : {L"::1", L"[::1]"})
    {
        SCOPED_TRACE(WideToUtf8(address));
        RestApi::RestClientConfig config;
        config.useHttps = false;
        config.addressA1 = address;
        config.portA = port;
        m_reports.clear();
        auto poller = MakePoller(config);
        (void)server.Control(R"({"cmd":"clear_log"})");
        PollOnce(*poller);
        ASSERT_FALSE(Reports().empty());
        EXPECT_EQ(Reports().back().ServerStateA, 2);
        EXPECT_TRUE(Holds(poller->GetServerAHttpClient(), url));
        ASSERT_NE(poller->GetActiveBaseUrl(), nullptr);
        EXPECT_EQ(*poller->GetActiveBaseUrl(), url);

        const json log = json::parse(server.Control(R"({"cmd":"log"})"));
        ASSERT_EQ(log["entries"].size(), 1u) << log.dump();
        const json& entry = log["entries"][0];
        EXPECT_EQ(entry["address"], "::1");
        std::string host;
        for (const json& header : entry["headers"])
            if (header[0] == "Host" || header[0] == "host")
                host = header[1].get<std::string>();
        EXPECT_EQ(host, "[::1]:" + std::to_string(port));
    }
}
} // namespace
