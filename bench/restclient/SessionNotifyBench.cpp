// Batches of 1,000 notifications of mixed kinds (every kind the client reads,
// in turn) fetched by the REST session from the loopback test server, read
// and posted as one event, beside parsing the same answer text alone, in one
// run. Queuing each batch on the server is outside the timing.
//
// Run: rest_client_bench --benchmark_filter=Notif --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true
//
// Counters: client_cpu_ms, the CPU time of this process (all threads) per
// batch; server_cpu_ms, the test server's; faults, this process's page
// faults per batch. The parse reference takes the same UTF-8 bytes the
// session's fetch parses, and the bare exchange asks for them the same way.
//
// The fetch has no wait of its own: the request goes from the caller to the
// session's job thread and on to a request worker at once; no polling
// interval lies in the measured path (the redundancy poller's ticks run
// beside it).
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "BuildPaths.h"
#include "SessionNotifyBench.h"

#include "ProcessCpu.h"
#include "TestServer.h"
#include "TestServerLogin.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/NotifyFactory.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/PollerServerWatch.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"
#include "rest_client/RestClientInternal.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace
{
constexpr std::size_t kBatchSize = 1000;

class BatchEvents : public Sync::IEventSender
{
public:
    virtual ~BatchEvents() = default;
    void SendEvent(const std::shared_ptr<Sync::Event>& event) override { PostEvent(event); }
    void PostEvent(const std::shared_ptr<Sync::Event>& event) override
    {
        if (event->GetEventId() == OrvanelCommon::Event::RestClientLoadingStatus::kEventId &&
            static_cast<const OrvanelCommon::Event::RestClientLoadingStatus&>(*event).Status == 1)
            ++loads;
        if (event->GetEventId() != OrvanelCommon::Event::RestClientNotificationsReceived::kEventId)
            return;
        const auto& list = static_cast<OrvanelCommon::Event::RestClientNotificationsReceived&>(*event).Notifications;
        std::lock_guard<std::mutex> lock(m_lock);
        m_received += list ? list->size() : 0;
        m_changed.notify_all();
    }
    // Waits (bounded) until `count` notifications have arrived since the start.
    bool WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(120), [&] { return m_received >= count; });
    }

    // Loadings ended (a batch with an unreadable element asks for one).
    std::atomic<int> loads{0};

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::size_t m_received = 0;
};

struct Setup
{
    testsupport::TestServer server{testsupport::TestServerProgram()};
    std::string queueCommand;
    // UTF-8, as it arrived: the fetch parses these bytes.
    std::string answerText;
    BatchEvents events;
    std::shared_ptr<RestApi::RestClientInternal> session;
    std::unique_ptr<RestApi::RestClient> client;
    std::size_t expected = 0;
    std::string error;
    std::shared_ptr<Web::HttpClient> direct;
    std::wstring directSession;
};

// Made on first use and kept for every benchmark of the run; freed by
// StopNotifySession.
Setup* g_setup = nullptr;

Setup& TheSetup()
{
    static Setup* instance = [] {
        auto* s = new Setup;
        g_setup = s;
        if (!s->server.Start())
        {
            s->error = "the test server did not start";
            return s;
        }
        nlohmann::json kinds = nlohmann::json::array();
        while (kinds.size() < kBatchSize)
            for (const auto& [name, factory] : RestApi::NotifyFactoryMap())
                if (kinds.size() < kBatchSize)
                    kinds.push_back(WideToUtf8(name));
        s->queueCommand = nlohmann::json{{"cmd", "queue_notifications"}, {"kinds", kinds}}.dump();

        OrvanelCommon::ServerPollerOptions poller;
        poller.http.caFile = restbench::ServerAOf(s->server.ReadyLine()).caFile;
        s->session = std::make_shared<RestApi::RestClientInternal>(
            s->events, std::make_shared<RestApi::PollerServerWatch>(poller));
        s->client = std::make_unique<RestApi::RestClient>(s->events, s->session);
        const RestApi::RestClientConfig config = restbench::FirstNetworksConfigOf(s->server.ReadyLine());
        s->client->SetLoadInitialDataAfterLogin(false);
        s->client->SetNotificationsEnabled(false);
        if (!s->client->Init(config).IsOk() || !s->client->Start().IsOk())
        {
            s->error = "the client did not start";
            return s;
        }
        // The login waits for the poller's first picture. The bound leaves
        // room for a run under callgrind on a loaded machine (20 s did not).
        using State = RestApi::RestClientInternal::EState;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (s->session->State() != State::WaitingUserCredentials && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        (void)s->client->Login(restbench::AdminLoginParams());
        while (s->session->State() != State::LoggedIn && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        s->client->SetNotificationsEnabled(true);
        while (s->session->State() != State::PollingNotifications && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (s->session->State() != State::PollingNotifications)
        {
            s->error = "no session";
            return s;
        }

        // The answer text of one batch, for the parsing beside it (queued
        // again when the session's own first fetch took the batch).
        Web::HttpClientOptions options;
        options.caFile = poller.http.caFile;
        auto direct = Web::HttpClient::Create(L"https://" + config.addressA1 + L":" + std::to_wstring(config.portA),
                                              options);
        Web::HttpRequest request;
        request.path = L"/api/notify";
        request.headers.emplace_back(L"Orvanel-SessionId", *s->session->GetSessionId());
        request.utf8Answer = true;
        for (int attempt = 0; attempt < 5 && s->answerText.size() <= 2; ++attempt)
        {
            (void)s->server.Control(s->queueCommand);
            s->answerText = direct.GetValue()->Send(request).bodyUtf8;
        }
        s->direct = direct.GetValue();
        s->directSession = *s->session->GetSessionId();
        return s;
    }();
    return *instance;
}

// The test server's CPU for queuing the batches, outside the timing: it
// makes each batch's notifications (the generator) and renders their text
// once, as a server does when the changes happen; the fetch then only sends
// that text.
class QueueCost
{
public:
    explicit QueueCost(Setup& s) : m_setup(s) {}
    void Queue()
    {
        const double before = restbench::OtherProcessCpuMs(m_setup.server.Pid());
        (void)m_setup.server.Control(m_setup.queueCommand);
        m_cpu += restbench::OtherProcessCpuMs(m_setup.server.Pid()) - before;
    }
    void Report(benchmark::State& state) const
    {
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["server_queue_cpu_ms"] = m_cpu / n;
    }

private:
    Setup& m_setup;
    double m_cpu = 0.0;
};

void SetRate(benchmark::State& state)
{
    state.counters["notifications/s"] =
        benchmark::Counter(static_cast<double>(kBatchSize), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FetchReadPostNotifications(benchmark::State& state)
{
    Setup& s = TheSetup();
    if (!s.error.empty())
    {
        state.SkipWithError(s.error.c_str());
        return;
    }
    restbench::CpuShares cpu(s.server.Pid());
    QueueCost queue(s);
    for (auto _ : state)
    {
        state.PauseTiming();
        queue.Queue();
        s.expected += kBatchSize;
        cpu.Start();
        state.ResumeTiming();
        s.client->FetchNotifications();
        const bool arrived = s.events.WaitFor(s.expected);
        state.PauseTiming();
        cpu.Stop();
        state.ResumeTiming();
        if (!arrived)
        {
            state.SkipWithError("the batch did not arrive");
            break;
        }
    }
    cpu.Report(state);
    queue.Report(state);
    state.counters["loadings"] = static_cast<double>(s.events.loads.load());
    SetRate(state);
}

// The same exchange with the HTTP client alone: what the transport and the
// server take of the fetch.
void BM_GetNotificationsAnswer(benchmark::State& state)
{
    Setup& s = TheSetup();
    if (!s.error.empty() || !s.direct)
    {
        state.SkipWithError("no client");
        return;
    }
    Web::HttpRequest request;
    request.path = L"/api/notify";
    request.headers.emplace_back(L"Orvanel-SessionId", s.directSession);
    request.utf8Answer = true; // as the session's fetch takes it
    restbench::CpuShares cpu(s.server.Pid());
    QueueCost queue(s);
    for (auto _ : state)
    {
        state.PauseTiming();
        queue.Queue();
        cpu.Start();
        state.ResumeTiming();
        const Web::HttpAnswer answer = s.direct->Send(request);
        state.PauseTiming();
        cpu.Stop();
        state.ResumeTiming();
        if (answer.status != 200)
        {
            state.SkipWithError("the fetch failed");
            break;
        }
    }
    cpu.Report(state);
    queue.Report(state);
    state.counters["answer bytes"] = static_cast<double>(s.answerText.size());
    SetRate(state);
}

void BM_ParseNotificationsAnswer(benchmark::State& state)
{
    Setup& s = TheSetup();
    if (!s.error.empty() || s.answerText.empty())
    {
        state.SkipWithError("no answer text");
        return;
    }
    restbench::CpuShares cpu;
    cpu.Start();
    for (auto _ : state)
    {
        JSON::Value answer;
        benchmark::DoNotOptimize(JSON::ParseUtf8Text(s.answerText, answer));
    }
    cpu.Stop();
    cpu.Report(state);
    SetRate(state);
}
} // namespace

void restbench::StopNotifySession()
{
    Setup* s = std::exchange(g_setup, nullptr);
    if (s == nullptr)
        return;
    if (s->client)
        s->client->Stop();
    delete s; // the client, the session and their threads, then the test server
}

BENCHMARK(BM_FetchReadPostNotifications)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetNotificationsAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseNotificationsAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();
