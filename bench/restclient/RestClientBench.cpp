// Small GETs over HTTPS keep-alive against the loopback test server: through
// the REST client's pipeline (own workers, whole-body wait, events) and with
// cpprestsdk alone, in one run.
//
// Run both interleaved: --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true. The wall clock of a loaded
// machine is noisy; process_cpu_us_per_request (all threads of this process)
// is the steadier figure.
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "BuildPaths.h"
#include "OneServerSession.h"
#include "TestServerLogin.h"
#include "SessionNotifyBench.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestSession.h"
#include "rest_client/RestClient.h"

#include <benchmark/benchmark.h>
#include <cpprest/http_client.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include <time.h>

namespace
{
struct Server
{
    testsupport::TestServer server{testsupport::TestServerProgram()};
    std::string baseUri;
    std::string caFile;
    std::string sessionId;
};

Server& TheServer()
{
    static Server* instance = [] {
        auto* s = new Server;
        if (!s->server.Start())
            return s;
        const restbench::ServerA serverA = restbench::ServerAOf(s->server.ReadyLine());
        s->caFile = serverA.caFile;
        s->baseUri = serverA.baseUri;
        auto client = Web::HttpClient::Create(Utf8ToWide(s->baseUri), {s->caFile});
        s->sessionId = WideToUtf8(restbench::LogIn(*client.GetValue()));
        return s;
    }();
    return *instance;
}

// CPU time of this whole process (the library's threads and the pipeline's
// workers included, the test server not), in microseconds: on a loaded
// machine it shows the cost better than the wall clock.
double ProcessCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void SetCpuPerRequest(benchmark::State& state, double startMicros)
{
    state.counters["process_cpu_us_per_request"] =
        (ProcessCpuMicros() - startMicros) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

class NullEvents : public Sync::IEventSender
{
public:
    virtual ~NullEvents() = default;
    void SendEvent(const std::shared_ptr<Sync::Event>&) override {}
    void PostEvent(const std::shared_ptr<Sync::Event>&) override {}
};

using restbench::OneServer;

void ThroughPipeline(benchmark::State& state)
{
    Server& server = TheServer();
    auto session = std::make_shared<OneServer>();
    session->client = Web::HttpClient::Create(Utf8ToWide(server.baseUri), {server.caFile}).GetValue();
    session->sessionId = std::make_shared<const std::wstring>(Utf8ToWide(server.sessionId));
    NullEvents events;
    RestApi::RestClient client(events, session);
    std::atomic<int> failures{0};
    const double cpuStart = ProcessCpuMicros();
    for (auto _ : state)
    {
        (void)client.StartRequestTask(
            5,
            [&](int id) {
                Web::HttpRequest request;
                request.path = L"/api/user_current";
                auto result =
                    client.RequestResponse(id, request, 5, RestApi::ServerChoice::Current, true, false);
                if (!result.HasValue())
                    failures.fetch_add(1);
                result.GetErr().SetHandled();
            },
            false);
        client.Pipeline().WaitForAll();
    }
    SetCpuPerRequest(state, cpuStart);
    state.counters["failures"] = failures.load();
}

void CpprestDirect(benchmark::State& state)
{
    Server& server = TheServer();
    web::http::client::http_client_config config;
    config.set_validate_certificates(true);
    const std::string caFile = server.caFile;
    config.set_ssl_context_callback([caFile](boost::asio::ssl::context& context) {
        context.set_default_verify_paths();
        context.load_verify_file(caFile);
    });
    web::http::client::http_client client(server.baseUri, config);
    int failures = 0;
    const double cpuStart = ProcessCpuMicros();
    for (auto _ : state)
    {
        web::http::http_request request(web::http::methods::GET);
        request.set_request_uri("/api/user_current");
        request.headers().add("Orvanel-SessionId", server.sessionId);
        const web::http::http_response response = client.request(request).get();
        const std::string body = response.extract_utf8string(true).get();
        benchmark::DoNotOptimize(body);
        failures += response.status_code() == 200 ? 0 : 1;
    }
    SetCpuPerRequest(state, cpuStart);
    state.counters["failures"] = failures;
}

// New TLS connections: a login, which changes data and therefore goes on a
// connection of its own, so that each iteration is a TCP connect, a TLS
// handshake with the server's verification and one small exchange.
// ConnectsSharedTrust goes through Web::HttpClient, whose connections share
// the trust store the client loaded once; the reference ConnectsLoadingTrust
// sends the same login with cpprestsdk alone and a TLS callback that loads
// the system's CA bundle and the CA file for each connection, as the client
// once did. Both pay the bundle load that cpprestsdk itself makes for every
// new connection before it calls the callback.
web::http::http_request LoginRequest()
{
    web::http::http_request request(web::http::methods::POST);
    request.set_request_uri("/api/authorization");
    request.headers().add("Connection", "close");
    request.set_body(std::string(R"({"Login":"admin","Password":"secret"})"), "application/json; charset=utf-8");
    return request;
}

void ConnectsLoadingTrust(benchmark::State& state)
{
    Server& server = TheServer();
    web::http::client::http_client_config config;
    config.set_validate_certificates(true);
    config.set_max_redirects(0);
    const std::string caFile = server.caFile;
    config.set_ssl_context_callback([caFile](boost::asio::ssl::context& context) {
        context.set_default_verify_paths();
        context.load_verify_file(caFile);
        context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
    });
    int failures = 0;
    for (auto _ : state)
    {
        web::http::client::http_client client(server.baseUri, config);
        const web::http::http_response response = client.request(LoginRequest()).get();
        benchmark::DoNotOptimize(response.extract_utf8string(true).get());
        failures += response.status_code() == 200 ? 0 : 1;
    }
    state.counters["connects_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failures"] = failures;
}

void ConnectsSharedTrust(benchmark::State& state)
{
    Server& server = TheServer();
    const auto client = Web::HttpClient::Create(Utf8ToWide(server.baseUri), {server.caFile}).GetValue();
    const Web::HttpRequest login = restbench::AdminLogin();
    int failures = 0;
    for (auto _ : state)
    {
        const Web::HttpAnswer answer = client->Send(login);
        failures += !answer.failure && answer.status == 200 ? 0 : 1;
    }
    state.counters["connects_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["failures"] = failures;
}

BENCHMARK(ConnectsLoadingTrust)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ConnectsSharedTrust)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CpprestDirect)->Iterations(10000)->UseRealTime();
BENCHMARK(ThroughPipeline)->Iterations(10000)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    restbench::StopNotifySession();
    return 0;
}
