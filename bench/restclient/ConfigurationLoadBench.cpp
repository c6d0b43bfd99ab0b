// The largest generated configuration loaded from the loopback test server
// over HTTPS through the client's loading-step reads (each read delivered as
// its data event, one step after the other as the session runs them), beside
// merely parsing the same JSON texts with the project's parser, in one run.
// The figure that matters is the ratio of the two (target: at most 1.5).
//
// Counters: json_mb, the size of the texts; peak_rss_mb, the process's peak
// resident memory (the load runs first and reads it before anything else
// is fetched, so its first figure is the load's own peak; the data of one
// load is kept until the next one starts, as the receivers would keep it);
// first_load_peak_rss_mb, the peak right after the process's first load
// (with random interleaving a reference may have run before it and left the
// texts and its own heap in the process);
// client_cpu_ms and server_cpu_ms, the CPU time per iteration of this
// process (all threads) and of the test server process; faults, this
// process's page faults per iteration (fresh memory from the system).
//
// The parse is not a like-for-like reference for the load: it runs on the
// main thread over texts already in memory, the load runs the same parse and
// record reading on the request workers after a TLS exchange. FetchTextsOnly
// measures that exchange alone, so that the load splits into exchange,
// parse and record reading. Both references take the UTF-8 texts as they
// arrived, which is what the loading steps parse. ParseAndReadRecords keeps
// the records until its next iteration, as the load does: the records then
// sit above the freed JSON values in the heap, which therefore stays in the
// process, whereas ParseTextsOnly frees everything after each text and the
// allocator hands the top of its heap back to the system, to be faulted in
// again by the next text. That is why the reading figure was once below the
// parsing one; the faults counter shows it.
//
// Run: rest_config_load_bench --benchmark_repetitions=4 (each benchmark runs
// one iteration per repetition; the first load of a process is the cold one).
// ReplaceClients makes ten clients one after the other and reports the peak
// after each load; compare with a run given --per_thread_heaps.
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "BuildPaths.h"
#include "OneServerSession.h"
#include "ProcessCpu.h"
#include "TestServerLogin.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "os/HeapArenas.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/LayoutInfo.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/PflParams.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/TrunkState.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestSession.h"
#include "rest_client/PathSegment.h"
#include "rest_client/RestClient.h"
#include "rest_client/RequestBodies.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace
{
struct Server
{
    testsupport::TestServer server{testsupport::TestServerProgram()};
    std::shared_ptr<Web::HttpClient> client;
    std::shared_ptr<const std::wstring> sessionId;
    std::wstring baseUri;
    Web::HttpClientOptions clientOptions;
};

Server& TheServer()
{
    static Server* instance = []
    {
        auto* s = new Server;
        testsupport::TestServerOptions options;
        options.devices = 2000;
        options.abonents = 20000;
        options.slotCount = 60000;
        options.connections = 5000;
        options.timeout = std::chrono::minutes(2);
        if (!s->server.Start(options))
            return s;
        const restbench::ServerA serverA = restbench::ServerAOf(s->server.ReadyLine());
        s->baseUri = Utf8ToWide(serverA.baseUri);
        s->clientOptions.caFile = serverA.caFile;
        s->client = Web::HttpClient::Create(s->baseUri, s->clientOptions).GetValue();
        s->sessionId = std::make_shared<const std::wstring>(restbench::LogIn(*s->client));
        return s;
    }();
    return *instance;
}

using restbench::OneServer;

// Keeps the data events, as the receivers keep the data.
class KeepingEvents : public Sync::IEventSender
{
public:
    virtual ~KeepingEvents() = default;
    void SendEvent(const std::shared_ptr<Sync::Event>& event) override { PostEvent(event); }
    void PostEvent(const std::shared_ptr<Sync::Event>& event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(event);
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.clear();
    }

private:
    std::mutex m_lock;
    std::vector<std::shared_ptr<Sync::Event>> m_events;
};

using restbench::CpuShares;
using restbench::CurrentRssMb;
using restbench::HeapMb;
using restbench::HeapNow;
using restbench::PeakRssMb;

// TLS handshakes the test server has completed on the address the client
// uses: a client that keeps its connection adds none per iteration.
double Handshakes()
{
    const auto reply = nlohmann::json::parse(TheServer().server.Control(R"({"cmd":"connections"})"), nullptr, false);
    if (!reply.is_object() || !reply.contains("A1"))
        return 0.0;
    return reply["A1"].value("handshakes", 0.0);
}

// The paths the loading steps read; the layouts one by one after their list.
std::vector<std::wstring> StepPaths()
{
    std::vector<std::wstring> paths = {L"/api/custom_attributes",
                                       L"/api/mixer_config",
                                       L"/api/server_intercom_config",
                                       L"/api/dect_config",
                                       L"/api/devices",
                                       L"/api/groups",
                                       L"/api/layouts",
                                       L"/api/orv_intercom/connections",
                                       L"/api/pfl",
                                       L"/api/mail_config",
                                       L"/api/trunks",
                                       L"/api/automation/capabilities",
                                       L"/api/automation/state_machines",
                                       L"/api/echo_canceller_config",
                                       L"/api/event_log_query_services"};
    return paths;
}

// The answer's UTF-8 text as it arrived, as the loading steps take it.
std::string Get(const std::wstring& path)
{
    Web::HttpRequest request;
    request.path = path;
    request.headers.emplace_back(L"Orvanel-SessionId", *TheServer().sessionId);
    request.utf8Answer = true;
    return TheServer().client->Send(request).bodyUtf8;
}

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = []
    {
        std::vector<std::string> out;
        for (const std::wstring& path : StepPaths())
        {
            out.push_back(Get(path));
            if (path == L"/api/layouts")
            {
                JSON::Value list;
                if (JSON::ParseUtf8Text(out.back(), list))
                    for (std::size_t i = 0; i < list.GetArraySize(); ++i)
                    {
                        RestApi::LayoutInfo info;
                        (void)info.FromJson(list.GetElement(i));
                        out.push_back(Get(L"/api/layout/" + RestApi::EncodePathSegment(info.Id)));
                    }
            }
        }
        return out;
    }();
    return texts;
}

double JsonMb()
{
    std::size_t bytes = 0;
    for (const std::string& text : Texts())
        bytes += text.size();
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// One load: the loading steps' reads, one after the other as the session
// runs them.
void LoadOnce(RestApi::RestClient& client)
{
    using Step = std::function<int()>;
    const std::vector<Step> steps = {
        [&client] { return client.GetCustomAttributes(); },
        [&client] { return client.GetMixerConfig(); },
        [&client] { return client.GetServerIntercomConfig(); },
        [&client] { return client.GetDectConfig(); },
        [&client] { return client.GetDevices(); },
        [&client] { return client.GetMatrixGroups(); },
        [&client] { return client.GetMatrixLayouts(); },
        [&client] { return client.GetOrvIntercomConnections(); },
        [&client] { return client.GetPflParams(); },
        [&client] { return client.GetMailConfig(); },
        [&client] { return client.GetTrunks(); },
        [&client] { return client.GetAutomationCapabilities(); },
        [&client] { return client.GetAutomationStateMachines(); },
        [&client] { return client.GetInterchannelEchoCancellerConfig(); },
        [&client] { return client.GetEventLogQueryServices(); },
    };
    for (const Step& step : steps)
    {
        (void)step();
        client.Pipeline().WaitForAll();
    }
}

void LoadConfiguration(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const HeapMb before = HeapNow();
    auto session = std::make_shared<OneServer>();
    session->client = TheServer().client;
    session->sessionId = TheServer().sessionId;
    auto events = std::make_unique<KeepingEvents>();
    auto client = std::make_unique<RestApi::RestClient>(*events, session);
    CpuShares cpu(TheServer().server.Pid());
    double handshakes = 0.0;
    // The process's peak after its very first load, before any later load
    // could add what the allocator kept from an earlier one.
    static double firstLoadPeakRssMb = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        events->Clear(); // the previous load's data goes when the next one starts
        handshakes -= Handshakes();
        cpu.Start();
        state.ResumeTiming();
        LoadOnce(*client);
        state.PauseTiming();
        cpu.Stop();
        if (firstLoadPeakRssMb == 0.0)
            firstLoadPeakRssMb = PeakRssMb();
        handshakes += Handshakes();
        state.ResumeTiming();
    }
    cpu.Report(state);
    state.counters["first_load_peak_rss_mb"] = firstLoadPeakRssMb;
    state.counters["handshakes"] = benchmark::Counter(handshakes, benchmark::Counter::kAvgIterations);
    state.counters["failures"] = session->failures.load();
    // Read before the texts are fetched for json_mb, which would add theirs.
    state.counters["peak_rss_mb"] = PeakRssMb();
    // What stays once the client and the data are gone: the program's heap
    // back at its size before the load shows that nothing is kept; RSS above
    // it is memory the allocator keeps free for later.
    const HeapMb withData = HeapNow();
    client.reset();
    events.reset();
    const HeapMb after = HeapNow();
    state.counters["heap_before_mb"] = before.inUse;
    state.counters["heap_with_data_mb"] = withData.inUse;
    state.counters["heap_after_mb"] = after.inUse;
    state.counters["heap_kept_free_mb"] = after.keptFree;
    state.counters["rss_after_mb"] = CurrentRssMb();
    state.counters["json_mb"] = JsonMb();
}

// Ten loads, each through a new client: a new HTTP client (its own
// connections and TLS set-up) and a new REST client on it, as the session
// makes them when the server changes. The previous clients go before the
// next are made; the previous load's data goes when the next load starts.
// Counters: peak_rss_mb_<n>, the process's peak resident memory after the
// n-th load; peak_growth_mb_per_client, the peak's growth per replacement
// from the second load to the tenth (the first load also pays the
// allocator's first heap).
void ReplaceClients(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    constexpr int kClients = 10;
    std::vector<double> peaks;
    for (auto _ : state)
    {
        auto events = std::make_unique<KeepingEvents>();
        for (int i = 0; i < kClients; ++i)
        {
            events->Clear();
            auto session = std::make_shared<OneServer>();
            session->client = Web::HttpClient::Create(TheServer().baseUri, TheServer().clientOptions).GetValue();
            session->sessionId = TheServer().sessionId;
            {
                RestApi::RestClient client(*events, session);
                LoadOnce(client);
            }
            if (session->failures.load() != 0)
            {
                state.SkipWithError("a request of the load failed");
                return;
            }
            peaks.push_back(PeakRssMb());
        }
    }
    for (std::size_t i = 0; i < kClients && i < peaks.size(); ++i)
        state.counters["peak_rss_mb_" + std::to_string(i + 1)] = peaks[i];
    if (peaks.size() >= kClients)
        state.counters["peak_growth_mb_per_client"] = (peaks[kClients - 1] - peaks[1]) / (kClients - 2);
}

// The same reads as bare exchanges: the server's work, TLS, the transfer and
// the answer body as it arrived, without parsing or reading records. What
// the load costs beyond this is the client's parse and record reading.
void FetchTextsOnly(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::size_t layouts = Texts().size() - StepPaths().size();
    std::vector<std::wstring> paths = StepPaths();
    {
        JSON::Value list;
        if (JSON::ParseUtf8Text(Get(L"/api/layouts"), list))
            for (std::size_t i = 0; i < list.GetArraySize() && i < layouts; ++i)
            {
                RestApi::LayoutInfo info;
                (void)info.FromJson(list.GetElement(i));
                paths.push_back(L"/api/layout/" + RestApi::EncodePathSegment(info.Id));
            }
    }
    CpuShares cpu(TheServer().server.Pid());
    std::size_t characters = 0;
    double handshakes = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        handshakes -= Handshakes();
        cpu.Start();
        state.ResumeTiming();
        for (const std::wstring& path : paths)
            characters += Get(path).size();
        state.PauseTiming();
        cpu.Stop();
        handshakes += Handshakes();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(characters);
    cpu.Report(state);
    state.counters["handshakes"] = benchmark::Counter(handshakes, benchmark::Counter::kAvgIterations);
    state.counters["json_mb"] = JsonMb();
}

// The reference: the same UTF-8 texts as they arrived, parsed one after the
// other with the parser the loading steps use, each value freed before the
// next text as a step frees its answer's value.
void ParseTextsOnly(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::vector<std::string>& texts = Texts();
    CpuShares cpu;
    cpu.Start();
    for (auto _ : state)
    {
        for (const std::string& text : texts)
        {
            JSON::Value value;
            benchmark::DoNotOptimize(JSON::ParseUtf8Text(text, value));
        }
    }
    cpu.Stop();
    cpu.Report(state);
    state.counters["json_mb"] = JsonMb();
    state.counters["peak_rss_mb"] = PeakRssMb();
}

// The same texts parsed and read into the records as the loading steps read
// them (no transfer): what the load costs beyond the parse without the
// network and the server. The records are kept until the next iteration
// starts, as the load's receivers keep its data; without that the freed
// records would leave the heap in another state than the load leaves it.
using Kept = std::vector<std::shared_ptr<const void>>;
template <class T> void ReadList(const std::string& text, Kept& kept)
{
    JSON::Value value;
    if (!JSON::ParseUtf8Text(text, value) || value.GetType() != JSON::Value::kArray)
        return;
    kept.push_back(RestApi::detail::ReadElements<T>(value, [](std::size_t, std::size_t, const std::string&) {}));
}
template <class T> void ReadOne(const std::string& text, Kept& kept)
{
    JSON::Value value;
    if (!JSON::ParseUtf8Text(text, value))
        return;
    auto record = std::make_shared<T>();
    (void)record->FromJson(value);
    kept.push_back(std::move(record));
}

void ParseAndReadRecords(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::vector<std::string>& texts = Texts();
    using Reader = void (*)(const std::string&, Kept&);
    // In the order of StepPaths; the layouts follow their list.
    const std::vector<Reader> readers = {&ReadList<OrvanelCommon::CustomAttribute>,
                                         &ReadOne<RestApi::MixerConfig>,
                                         &ReadOne<RestApi::ServerIntercomConfig>,
                                         &ReadOne<RestApi::DectConfig>,
                                         &ReadList<RestApi::Device>,
                                         &ReadList<RestApi::Group>,
                                         &ReadList<RestApi::LayoutInfo>};
    const std::vector<Reader> after = {&ReadList<RestApi::OrvIntercomConnection>,
                                       &ReadOne<RestApi::PflParams>,
                                       &ReadOne<RestApi::MailConfigData>,
                                       &ReadList<RestApi::TrunkState>,
                                       &ReadOne<OrvanelCommon::Automation::AutomationCapabilities>,
                                       &ReadList<RestApi::AutomationStateMachine>,
                                       &ReadOne<RestApi::InterchannelEchoCancellerConfig>,
                                       &ReadList<RestApi::EventLogQueryServiceConfig>};
    const std::size_t layouts = texts.size() - readers.size() - after.size();
    CpuShares cpu;
    Kept kept;
    for (auto _ : state)
    {
        state.PauseTiming();
        kept.clear(); // the previous read's records go when the next one starts
        cpu.Start();
        state.ResumeTiming();
        std::size_t i = 0;
        for (Reader read : readers)
            read(texts[i++], kept);
        for (std::size_t l = 0; l < layouts; ++l)
            ReadOne<RestApi::Layout>(texts[i++], kept);
        for (Reader read : after)
            read(texts[i++], kept);
        state.PauseTiming();
        cpu.Stop();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(kept.size());
    cpu.Report(state);
    state.counters["json_mb"] = JsonMb();
    state.counters["peak_rss_mb"] = PeakRssMb();
}

BENCHMARK(LoadConfiguration)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ReplaceClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(FetchTextsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ParseTextsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ParseAndReadRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
} // namespace

// Started as the administrator starts: its threads share a few heaps.
// --per_thread_heaps leaves the C library's default of a heap per thread
// (the reference for ReplaceClients; the setting holds for the whole
// process, so the two are separate runs).
int main(int argc, char** argv)
{
    const auto perThread = std::find(argv + 1, argv + argc, std::string_view("--per_thread_heaps"));
    if (perThread == argv + argc)
        (void)os::BoundHeapArenas();
    else
        argc = static_cast<int>(std::remove(argv + 1, argv + argc, *perThread) - argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
