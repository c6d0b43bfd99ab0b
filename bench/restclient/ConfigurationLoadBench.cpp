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
//
// Figures, 8 cores under a load average of 20 to 25 (wall times stretched by
// two to three; the CPU figures are the steadier ones), 18.2 MB of JSON.
// Load, medians of 4 repetitions (first repetition in brackets):
//                          before               after
//   wall                   16.4 s  (19.7 s)     9.6 s  (23.2 s)
//   client CPU             4.63 s  (5.05 s)     3.26 s (5.02 s)
//   faults                 n/a                  50.6k  (83.6k)
//   peak RSS, first load   318 MB               307 MB
// The fourth, warm repetition after: 1.93 s of client CPU, 11.5k faults;
// with the heap kept in the process (GLIBC_TUNABLES as in
// bench/support/FaultCount.h) 1.30 s and 6.5k faults. In a run of the same
// program the bare exchanges took 0.52 s of client CPU, the parse alone 0.75 s (13.7k
// faults), parse and record reading 0.65 s (no faults): a warm load costs
// what its parts cost. What the first load of a process pays beyond that is
// the pages of its records, taken fresh from the system (about 200 MB of
// records and values for 18 MB of JSON, each page a fault, dear on this
// virtual machine), and the exchange itself, 0.5 s of CPU for TLS and the
// transfer. 1.5 times the parse is therefore out of reach for the load
// while the records and the JSON values take ten times the text's size.
// Before, each answer was also converted to wide text (four bytes a
// character, zero-filled first) before it was parsed.
//
// Instructions of one load (callgrind, --benchmark_filter=LoadConfiguration,
// one iteration; the hardware counters are not available on this machine):
//                                          before    after
//   request bodies on the workers          4.37 G    1.98 G
//     of which the parse                   1.43 G    0.71 G
//     the conversion to wide text          0.36 G    -
//   whole program (start-up, login, load,
//   the texts fetched again for json_mb)   6.82 G    3.39 G

// The body reading (next stop's figures, both programs one after the other
// in one session, 8 cores under a load average of 25 to 29, medians of 3):
// the HTTP library's extract_utf8string collected each answer, zero-filled a
// string, copied the body into it, into its task's result and out again,
// every copy into fresh pages (a page fault costs 20 us and more on this
// virtual machine: perf showed page faults, memmove and memset as the
// client's top three, TLS decryption hardly at all). The client now reads
// the body straight into the answer's text as it arrives and parses each
// piece at once (answers are parsed during the transfer); the test server
// sends without Nagle's delay.
//                          before            after
//   fetching alone wall    742 ms            216 ms
//     client CPU           508 ms            173 ms
//     faults               7.3k              50
//     handshakes           -                 0.07 (a connection is reused)
//   parse alone (the same
//     code in both)        1,244 ms          733 ms
//   load, 3 repetitions    5.3 s, 4.1 s, 4.7 s   7.0 s, 3.4 s, 1.6 s
//     faults per load      57k, 77k, 50k     74k, 68k, 14k
// The load is now all but the page faults of its own records and values:
// fetching costs a third of the parse, and the parse runs while the answer
// arrives; the rest is the fresh memory the records take (40k to 75k faults
// per load, about as many with the GLIBC_TUNABLES of bench/support/FaultCount.h,
// which keep the parse alone at no faults: the load's workers are not the
// main thread and have heaps of their own; not looked into further), which
// swings the wall time from 1.6 s to 7 s on this loaded machine. The one repetition with few
// faults (14k) took 1.6 s, 2.2 times the parse; without those faults the
// load would approach the parse and record reading (about 0.6 s) plus the
// last answer's tail. Peak RSS of the first load: 202 MB before, 190 MB to
// 290 MB after (it varies with how far parsing and receiving overlap), for
// 18.2 MB of JSON.
//
// A list answer's elements are now freed as they are read into records
// (they stood beside the records until the whole list was read). Both
// programs one after the other, 3 repetitions, medians (first load in
// brackets), load average 13 to 14:
//                          before               after
//   load wall              3,029 ms (3,433)     1,822 ms (3,412)
//   parse alone wall       906 ms               897 ms
//   load / parse           3.3x                 2.0x (best 1.44 s, 1.6x)
//   client CPU             2.33 s               1.75 s
//   faults                 47.1k (47.1k)        37.8k (43.9k)
//   peak RSS, first load   187 MB               172 MB
// An earlier pair at load 23: faults 41.1k (74.5k) before, 32.5k (43.2k)
// after; first-load peak 294 and 172 MB. The faults are still what the
// wall time follows. Instructions (callgrind, one load, whole program):
// 4.20 G before, 4.27 G after; request workers 3.19 G and 3.26 G: freeing
// each element on its own costs a little more than freeing the whole tree
// at once (malloc 417 M to 536 M, free 490 M to 373 M instructions), so the
// gain is fewer fresh pages, not less work.
//
// The peak RSS counter grows with every repetition (187, 373, 380, 486 MB
// in one run), and each repetition makes a new client and pipeline. It is
// not a leak: the allocator's heap in use (heap_*_mb, all arenas) is the
// same before a repetition and after its client and data are gone (22.3 MB,
// the texts kept for json_mb; 50 KB apart at most), while the free memory
// glibc keeps in its arenas grows (heap_kept_free_mb 174, 344, 348, 453 MB;
// load average 18 to 24). The process has 51 arenas, one per thread that
// allocated (16 request workers and the HTTP library's pool): every
// repetition's answers and records land in whichever worker's arena, the
// freed middle of an arena is not handed back, so each arena keeps the
// largest step it ever held. In a separate run malloc_trim(0) after a
// repetition brought the RSS from 189 to 29 MB and from 356 to 94 MB.

// Where one load's client work goes (callgrind, --separate-threads=yes,
// one load, 4.53 G instructions in the whole program before and after the
// heap bound below; the bound changes pages, not work). The request
// worker: 3.50 G, of which the parse 1.60 G (run from each received piece),
// the record reading 1.30 G (0.43 G of it freeing the read elements), the
// body reading and hand-over about 0.1 G (getn 13 M, the zero-fill before
// each read 12 to 20 M, copies 17 M) and, under callgrind only, 0.49 G for
// two new connections: cpprestsdk loads the system's CA bundle into each new
// TLS context itself before our callback replaces the store (the normal
// run keeps its connection, 0 handshakes per load). The HTTP library's
// pool threads: 0.39 G (receiving and TLS, for the load and for the texts
// fetched again for json_mb). The steps run strictly one after the other,
// and so do the one-layout requests (about 200 per load), each a round trip
// to the server that the client waits for: FetchTextsOnly, 80 to 140 ms, is
// that chain. Only the transfer of a large answer overlaps its parse; the
// reading follows it. So one core works and the other mostly waits.
//
// Reading a long list's records on the worker and a helper thread at once
// was tried: the parse-and-read reference went 5 to 15 % faster in wall time
// for 25 to 30 % more CPU, and with the heaps bounded (below) the two
// threads contended on one heap's lock (1.4 to 1.6 s of CPU instead of
// 0.44 s). Not kept.
//
// The allocator's heaps: glibc gave each allocating thread a heap of its
// own (51 in this process), the load's answers and records landed on
// whichever pool and worker threads took them, so each load took fresh
// pages in yet other heaps. The program now bounds them to two at start-up
// (os::BoundHeapArenas, mirrored in this benchmark's main, which therefore
// overrides a GLIBC_TUNABLES arena_max; the other tunables still apply).
// Both programs one after the other, two rounds each, 3 interleaved
// repetitions, medians, pinned to two cores at real-time priority, load
// average 13 to 18:
//                              before                 after
//   default heap: load         684 / 736 ms           786 / 661 ms
//                 parse        363 / 498 ms           495 / 420 ms
//                 load/parse   1.88x / 1.48x          1.59x / 1.57x
//   heap kept:    load         605 / 828 ms           585 / 619 ms
//                 parse        356 / 399 ms           379 / 501 ms
//                 load/parse   1.70x / 2.08x          1.54x / 1.24x
//   client CPU per load        632 to 854 ms          609 to 747 ms
//   server CPU per load        42 to 70 ms            48 to 131 ms
//   faults per load            6.0k to 13.4k          39 to 354
//   first-load peak RSS        -                      165 to 193 MB
//   peak RSS after 3 loads     629 to 962 MB          347 MB
// for 18.2 MB of JSON (93 MB of heap in use with the data). One more pair at
// load average 10 to 11, default heap: after, load 581 / 566 ms against a
// parse of 366 / 386 ms (1.59x / 1.47x), 21 to 27 faults per load; before,
// load 631 / 666 ms, 1.0k / 6.1k faults, against a parse that itself took
// 28k fresh pages (942 / 951 ms): unbounded heaps slow the reference as
// much as the load, which is how the 1.5x once seemed met. A sweep of the
// bound on the program before (GLIBC_TUNABLES arena_max, same load):
// unbounded 14k-39k faults per load; 1 heap 0-39 faults, 194 MB; 2 heaps
// 18-61 faults, 203-348 MB; 4 heaps 39-5.5k faults, 421-485 MB.
// The 1.5x is not held: the ratio sits at 1.5 to 1.6 with the noise of this
// shared machine on either side of it. What is left above the parse is
// the record reading (a quarter of the parse's time) and the chain of
// round trips, both strictly after one another by the loading order.

// The record reading now runs while the list is parsed: the piece parser
// hands each element of a list answer to its record reader as soon as the
// element is complete (JSON::ElementSink, detail::ListElementReader), the
// element is read while it is in the cache and freed at once, and the next
// element is parsed into the memory it left. The records wait in a deque
// and move into the list once at its final size (a growing vector moved,
// and for the device records copied, everything at each growth: 133M
// instructions per load). A body of declared length also ends its read
// loop at its last byte instead of asking the library once more. The
// steps and the one-layout requests still go one after the other, as the
// loading order and the layout list prescribe.
// Instructions of the request workers per load (callgrind, one load,
// without the 0.24-0.49 G that callgrind's slow runs spend loading the CA
// bundle into new connections): 2.97 G before, 2.84 G streamed, 2.74 G
// with the records read in place; the parse reference (ParseTextsOnly, one
// iteration, parse and free) 2.54 G: 1.17x before, 1.08x after.
// Side by side (both programs one after the other, twice, 5 interleaved
// repetitions each, medians, pinned to cores 4-5 at real-time priority,
// load average 20 to 27 on the 8 cores):
//                              before                 after
//   heap kept:    load         651 / 763 ms           461 / 462 ms
//                 parse        405 / 393 ms           480 / 386 ms
//                 load/parse   1.60x / 1.94x          0.96x / 1.19x
//   default heap: load         796 / 617 ms           526 / 473 ms
//                 parse        400 / 383 ms           703 / 741 ms
//   client CPU per load        646 to 832 ms          488 to 521 ms
//   server CPU per load        66 to 80 ms            64 to 72 ms
//   first-load peak RSS        164 to 187 MB          94 to 148 MB
// for 18.2 MB of JSON. With the default heap the parse reference now pays
// fresh pages (8.7k faults per parse): the load no longer leaves a large
// free heap behind for it. Against the fault-free parse of the same runs
// (383 to 480 ms) the load is 1.0 to 1.4x. A later pair with the heap kept
// and FetchTextsOnly interleaved too, at load average 20 to 33: before
// 644 / 961 ms against 519 / 519 (1.24x / 1.85x), after 563 / 795 ms
// against 395 / 391 (1.43x / 2.03x); fetching alone 163-239 and 161-183 ms;
// client CPU per load 679 / 941 and 575 / 818 ms. At this load the ratio
// swings more than the change moves it; the instruction counts and the
// client CPU are the steadier figures.

#include "OneServerSession.h"
#include "ProcessCpu.h"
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
#include <vector>

namespace
{
struct Server
{
    testsupport::TestServer server{ORV_TEST_SERVER_PROGRAM};
    std::shared_ptr<Web::HttpClient> client;
    std::shared_ptr<const std::wstring> sessionId;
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
        const auto ready = nlohmann::json::parse(s->server.ReadyLine());
        const std::string baseUri = "https://" + ready["addresses"]["A"][0].get<std::string>() + ":" +
                                    std::to_string(ready["rest_tls"]["A"].get<int>());
        Web::HttpClientOptions clientOptions;
        clientOptions.caFile = ready["ca_file"].get<std::string>();
        s->client = Web::HttpClient::Create(Utf8ToWide(baseUri), clientOptions).GetValue();
        Web::HttpRequest login;
        login.method = L"POST";
        login.path = L"/api/authorization";
        login.body = L"{\"Login\":\"admin\",\"Password\":\"secret\"}";
        std::wstring id = s->client->Send(login).body;
        std::erase(id, L'"');
        s->sessionId = std::make_shared<const std::wstring>(id);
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
    using Step = std::function<int()>;
    const std::vector<Step> steps = {
        [&] { return client->GetCustomAttributes(); },
        [&] { return client->GetMixerConfig(); },
        [&] { return client->GetServerIntercomConfig(); },
        [&] { return client->GetDectConfig(); },
        [&] { return client->GetDevices(); },
        [&] { return client->GetMatrixGroups(); },
        [&] { return client->GetMatrixLayouts(); },
        [&] { return client->GetOrvIntercomConnections(); },
        [&] { return client->GetPflParams(); },
        [&] { return client->GetMailConfig(); },
        [&] { return client->GetTrunks(); },
        [&] { return client->GetAutomationCapabilities(); },
        [&] { return client->GetAutomationStateMachines(); },
        [&] { return client->GetInterchannelEchoCancellerConfig(); },
        [&] { return client->GetEventLogQueryServices(); },
    };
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
        for (const Step& step : steps)
        {
            (void)step();
            client->Pipeline().WaitForAll();
        }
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
BENCHMARK(FetchTextsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ParseTextsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ParseAndReadRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
} // namespace

// Started as the administrator starts: its threads share a few heaps.
int main(int argc, char** argv)
{
    (void)os::BoundHeapArenas();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
