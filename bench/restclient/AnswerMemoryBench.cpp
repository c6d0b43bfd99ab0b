// The peak resident memory of the REST client for answers that are too
// large or hold one huge member, from the loopback test server over HTTPS,
// beside the size of the body itself (body_mb) and, for the huge member,
// beside parsing the same text already in memory and reading its records
// (ParseHugeMemberText, the reference in the same run).
//
// Counters: peak_rss_mb, the process's peak resident memory during the
// exchange (the peak is reset before it, from /proc/self/clear_refs);
// rss_before_mb, the resident memory before it; peak_growth_mb, the
// difference; body_mb, the body's size (the cap for the endless body).
//
// EndlessBody/<read>: an answer that never ends (a chunked array of small
// elements), stopped at the default cap of 64 MB; <read> is the bare
// exchange (0), a record read that parses the pieces (1) or a list read
// that reads records from them (2). HugeMember/<read>: a device list whose
// first device's name is 50 MB long, read as a list (0), as the users list
// (1, the same member in a user) or as the server statistics' wide text (2).
//
// Run each case in a process of its own, e.g.
// rest_answer_memory_bench --benchmark_filter='EndlessBody/2' (one
// iteration; the allocator keeps some of what an earlier case freed, and
// its peak then counts from a larger start).
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "BuildPaths.h"
#include "OneServerSession.h"
#include "TestServerLogin.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "rest_api/Device.h"
#include "rest_api/PflParams.h"
#include "rest_api/User.h"
#include "rest_client/HttpClient.h"
#include "rest_client/RestClient.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include "ProcessCpu.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace
{
struct Server
{
    testsupport::TestServer server{testsupport::TestServerProgram()};
    std::shared_ptr<Web::HttpClient> client;
    std::shared_ptr<const std::wstring> sessionId;
};

Server& TheServer()
{
    static Server* instance = [] {
        auto* s = new Server;
        if (!s->server.Start())
            return s;
        const restbench::ServerA serverA = restbench::ServerAOf(s->server.ReadyLine());
        Web::HttpClientOptions options;
        options.caFile = serverA.caFile;
        s->client = Web::HttpClient::Create(Utf8ToWide(serverA.baseUri), options).GetValue();
        s->sessionId = std::make_shared<const std::wstring>(restbench::LogIn(*s->client));
        return s;
    }();
    return *instance;
}

class DroppedEvents : public Sync::IEventSender
{
public:
    virtual ~DroppedEvents() = default;
    void SendEvent(const std::shared_ptr<Sync::Event>&) override {}
    void PostEvent(const std::shared_ptr<Sync::Event>&) override {}
};

bool SetFault(const std::string& fault)
{
    TheServer().server.Control(R"({"cmd":"clear_faults"})");
    const auto reply = nlohmann::json::parse(TheServer().server.Control(fault), nullptr, false);
    return reply.is_object() && reply.value("ok", false);
}

// Runs `exchange` once per iteration with the peak reset before it.
template <class Exchange> void MeasurePeak(benchmark::State& state, double bodyMb, Exchange&& exchange)
{
    double before = 0.0;
    double peak = 0.0;
    int failures = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        restbench::ResetPeak();
        before = restbench::StatusMb("VmRSS");
        state.ResumeTiming();
        failures += exchange() ? 0 : 1;
        state.PauseTiming();
        peak = restbench::StatusMb("VmHWM");
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["rss_before_mb"] = before;
    state.counters["peak_growth_mb"] = peak - before;
    state.counters["body_mb"] = bodyMb;
    state.counters["unexpected_outcomes"] = failures;
}

constexpr std::size_t kHugeMember = 50u * 1000u * 1000u;

void EndlessBody(benchmark::State& state)
{
    if (!TheServer().client || !SetFault(R"({"cmd":"set_fault","kind":"endless_body","path":"*"})"))
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const auto read = state.range(0);
    MeasurePeak(state, static_cast<double>(Web::HttpClientOptions().maxAnswerBytes) / (1024.0 * 1024.0), [&] {
        if (read == 0)
        {
            Web::HttpRequest request;
            request.path = L"/api/devices";
            request.headers.emplace_back(L"Orvanel-SessionId", *TheServer().sessionId);
            return TheServer().client->Send(request).failure.has_value();
        }
        DroppedEvents events;
        auto session = std::make_shared<restbench::OneServer>();
        session->client = TheServer().client;
        session->sessionId = TheServer().sessionId;
        RestApi::RestClient client(events, session);
        if (read == 1)
            return !client.GetPflParamsPair(true).second.Get().HasValue();
        return !client.GetDevicesPair().second.Get().HasValue();
    });
}
BENCHMARK(EndlessBody)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void HugeMember(benchmark::State& state)
{
    const auto read = state.range(0);
    const std::string path = read == 0 ? "/api/devices" : read == 1 ? "/api/users" : "/api/server_statistics";
    if (!TheServer().client || !SetFault(R"({"cmd":"set_fault","kind":"huge_member","path":")" + path +
                                         R"(","bytes":)" + std::to_string(kHugeMember) + "}"))
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    MeasurePeak(state, static_cast<double>(kHugeMember) / (1024.0 * 1024.0), [&] {
        DroppedEvents events;
        auto session = std::make_shared<restbench::OneServer>();
        session->client = TheServer().client;
        session->sessionId = TheServer().sessionId;
        RestApi::RestClient client(events, session);
        if (read == 0)
            return client.GetDevicesPair().second.Get().HasValue();
        (void)(read == 1 ? client.GetUsers() : client.GetServerStatistics(0));
        client.Pipeline().WaitForAll();
        return session->failures.load() == 0;
    });
}
BENCHMARK(HugeMember)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: the device list with the huge member, as it arrived,
// parsed and read into records on this thread.
void ParseHugeMemberText(benchmark::State& state)
{
    if (!TheServer().client || !SetFault(R"({"cmd":"set_fault","kind":"huge_member","path":"/api/devices","bytes":)" +
                                         std::to_string(kHugeMember) + "}"))
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    Web::HttpRequest request;
    request.path = L"/api/devices";
    request.headers.emplace_back(L"Orvanel-SessionId", *TheServer().sessionId);
    request.utf8Answer = true;
    const std::string text = TheServer().client->Send(request).bodyUtf8;
    MeasurePeak(state, static_cast<double>(kHugeMember) / (1024.0 * 1024.0), [&] {
        JSON::Value list;
        if (!JSON::ParseUtf8Text(text, list) || list.GetType() != JSON::Value::kArray)
            return false;
        std::vector<RestApi::Device> devices(list.GetArraySize());
        for (std::size_t i = 0; i < devices.size(); ++i)
            (void)devices[i].FromJson(list.GetElement(i));
        benchmark::DoNotOptimize(devices.data());
        return !devices.empty();
    });
}
BENCHMARK(ParseHugeMemberText)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
