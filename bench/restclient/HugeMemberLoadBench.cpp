// The peak resident memory of the REST client's whole initial load when one
// text member of one answer holds 50 MB: the client made as the program
// makes it (its default request workers, session and redundancy poller,
// the C library's heaps bounded as the program's entry bounds them), logged
// in to the loopback test server over HTTPS, every loading step run until
// the session reports the load done, and every data event kept, as the
// program's receivers keep what was loaded. The reference in the same run
// is the body's own size: the figure that matters is peak / body.
//
// HugeMemberLoad/<step>: the member is the "Name" of the first element of
// the step's answer (a list) or of the record itself; <step> is the index
// into kHugeMemberSteps. Each case runs in a process of its own (the
// allocator keeps some of what an earlier case freed, and its peak then
// counts from a larger start):
//
//   rest_huge_member_load_bench --benchmark_filter='HugeMemberLoad/0$'
//
// Counters: peak_rss_mb, the process's peak resident memory over the load
// (VmHWM; the peak is reset from /proc/self/clear_refs just before the
// login); rss_before_mb, the resident memory before it; body_mb, the member's
// size; peak_per_body, the peak's growth over the body; loaded, 1 when the
// session reported the load done (0: it failed, the figures mean nothing).
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "BuildPaths.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "events/SyncEvent.h"
#include "os/HeapArenas.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/IRestClient.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"
#include "rest_client/RestClientInternal.h"
#include "rest_client/ServerPoller.h"

#include "ProcessCpu.h"
#include "TestServerLogin.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kHugeMemberBytes = 50u * 1000u * 1000u;

// The loading steps' paths whose answer carries the member (the first
// element's of a list, the record's own otherwise).
constexpr const char* kHugeMemberSteps[] = {
    "/api/devices",          "/api/user_current", "/api/custom_attributes", "/api/users",
    "/api/server_intercom_config", "/api/groups",  "/api/trunks", "/api/orv_intercom/connections",
};

// Keeps every event, as the receivers keep the data, and tells when the
// session reported the end of its loading.
class KeptEvents : public Sync::IEventSender
{
public:
    virtual ~KeptEvents() = default;
    void SendEvent(const std::shared_ptr<Sync::Event>& event) override { PostEvent(event); }
    void PostEvent(const std::shared_ptr<Sync::Event>& event) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(event);
        // The end of the load (1 done, 0 failed), not the steps along it.
        if (event->GetEventId() == OrvanelCommon::Event::RestClientLoadingStatus::kEventId)
            if (const int status = static_cast<const OrvanelCommon::Event::RestClientLoadingStatus&>(*event).Status;
                status == 0 || status == 1)
                m_loading = status;
        if (event->GetEventId() == OrvanelCommon::Event::RestPollStateEvent::kEventId)
            m_active = static_cast<const OrvanelCommon::Event::RestPollStateEvent&>(*event).m_data.HasActiveServer();
        m_changed.notify_all();
    }
    bool WaitForActive()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_active; });
    }
    // The loading status (1 done, 0 failed), or none in time.
    std::optional<int> WaitForLoading()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait_for(lock, std::chrono::minutes(3), [&] { return m_loading.has_value(); });
        return m_loading;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<Sync::Event>> m_events;
    std::optional<int> m_loading;
    bool m_active = false;
};

void HugeMemberLoad(benchmark::State& state)
{
    // As the program's entry does, before any thread of the client starts.
    (void)os::BoundHeapArenas();
    testsupport::TestServer server(testsupport::TestServerProgram());
    if (!server.Start())
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::string caFile = restbench::ServerAOf(server.ReadyLine()).caFile;
    const RestApi::RestClientConfig config = restbench::FirstNetworksConfigOf(server.ReadyLine());
    const std::string path = kHugeMemberSteps[state.range(0)];
    const auto reply = nlohmann::json::parse(
        server.Control(nlohmann::json{{"cmd", "set_fault"}, {"kind", "huge_member"}, {"path", path},
                                      {"bytes", kHugeMemberBytes}}
                           .dump()),
        nullptr, false);
    if (!reply.is_object() || !reply.value("ok", false))
    {
        state.SkipWithError("the test server took no fault");
        return;
    }
    double before = 0.0;
    double peak = 0.0;
    bool loaded = false;
    for (auto _ : state)
    {
        KeptEvents events;
        OrvanelCommon::ServerPollerOptions poller;
        poller.http.caFile = caFile;
        std::shared_ptr<RestApi::IRestClient> client = RestApi::CreateRestClient(
            events, RestApi::RestClientOptions{}, poller, RestApi::RestSessionOptions{});
        if (!client->Init(config).IsOk() || !client->Start().IsOk() || !events.WaitForActive())
        {
            state.SkipWithError("the client found no active server");
            return;
        }
        restbench::ResetPeak();
        before = restbench::StatusMb("VmRSS");
        auto params = restbench::AdminLoginParams();
        params->workstationId = L"bench";
        (void)client->Login(params);
        loaded = events.WaitForLoading() == 1;
        peak = restbench::StatusMb("VmHWM");
        client->Stop();
    }
    const double bodyMb = static_cast<double>(kHugeMemberBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = peak;
    state.counters["rss_before_mb"] = before;
    state.counters["body_mb"] = bodyMb;
    state.counters["peak_per_body"] = (peak - before) / bodyMb;
    state.counters["loaded"] = loaded ? 1 : 0;
}
BENCHMARK(HugeMemberLoad)->DenseRange(0, static_cast<int>(std::size(kHugeMemberSteps)) - 1)->Iterations(1)->Unit(
    benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
