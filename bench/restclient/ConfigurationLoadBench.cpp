// The largest generated configuration loaded from the loopback test server
// over HTTPS through the client's loading-step reads (each read delivered as
// its data event, one step after the other as the session runs them), beside
// merely parsing the same JSON texts with the project's parser, in one run.
// The figure that matters is the ratio of the two (target: at most 1.5).
//
// Counters: json_mb, the size of the texts; peak_rss_mb, the process's peak
// resident memory when the benchmark ends (the load runs first, so its
// figure is the load's own peak; the data of one load is kept until the
// next one starts, as the receivers would keep it).
//
// Run: rest_config_load_bench --benchmark_repetitions=3
//
// Figures, 8 cores under a load average of 19 to 30 (medians of 3; the
// machine's noise is large): 18.2 MB of JSON; load 5.2 s to 8.9 s, parse
// alone 0.6 s to 1.6 s, parse and read into the records 0.7 s to 1.0 s;
// peak resident memory after the load 440 MB to 870 MB. The load is 5 to 8
// times the parse, far from the 1.5 aimed at: the client's own parse and
// record reading cost about what the parse alone costs; the rest is the
// single-threaded test server (a third of the samples of a profile), the
// transfer, and the page faults of building several hundred MB of records.

#include "OneServerSession.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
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
#include "rest_client/RestLists.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <functional>
#include <memory>
#include <mutex>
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
        options.slots = 60000;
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

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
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

std::wstring Get(const std::wstring& path)
{
    Web::HttpRequest request;
    request.path = path;
    request.headers.emplace_back(L"Orvanel-SessionId", *TheServer().sessionId);
    return TheServer().client->Send(request).body;
}

const std::vector<std::wstring>& Texts()
{
    static const std::vector<std::wstring> texts = []
    {
        std::vector<std::wstring> out;
        for (const std::wstring& path : StepPaths())
        {
            out.push_back(Get(path));
            if (path == L"/api/layouts")
            {
                JSON::Value list;
                if (JSON::ParseString(out.back(), list))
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
    for (const std::wstring& text : Texts())
        bytes += WideToUtf8(text).size();
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void LoadConfiguration(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    auto session = std::make_shared<OneServer>();
    session->client = TheServer().client;
    session->sessionId = TheServer().sessionId;
    KeepingEvents events;
    RestApi::RestClient client(events, session);
    using Step = std::function<int()>;
    const std::vector<Step> steps = {
        [&] { return client.GetCustomAttributes(); },
        [&] { return client.GetMixerConfig(); },
        [&] { return client.GetServerIntercomConfig(); },
        [&] { return client.GetDectConfig(); },
        [&] { return client.GetDevices(); },
        [&] { return client.GetMatrixGroups(); },
        [&] { return client.GetMatrixLayouts(); },
        [&] { return client.GetOrvIntercomConnections(); },
        [&] { return client.GetPflParams(); },
        [&] { return client.GetMailConfig(); },
        [&] { return client.GetTrunks(); },
        [&] { return client.GetAutomationCapabilities(); },
        [&] { return client.GetAutomationStateMachines(); },
        [&] { return client.GetInterchannelEchoCancellerConfig(); },
        [&] { return client.GetEventLogQueryServices(); },
    };
    for (auto _ : state)
    {
        state.PauseTiming();
        events.Clear(); // the previous load's data goes when the next one starts
        state.ResumeTiming();
        for (const Step& step : steps)
        {
            (void)step();
            client.Pipeline().WaitForAll();
        }
    }
    state.counters["failures"] = session->failures.load();
    state.counters["json_mb"] = JsonMb();
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void ParseTextsOnly(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::vector<std::wstring>& texts = Texts();
    for (auto _ : state)
    {
        for (const std::wstring& text : texts)
        {
            JSON::Value value;
            benchmark::DoNotOptimize(JSON::ParseString(text, value));
        }
    }
    state.counters["json_mb"] = JsonMb();
    state.counters["peak_rss_mb"] = PeakRssMb();
}

// The same texts parsed and read into the records (no transfer): what the
// load costs beyond the parse without the network and the server.
template <class T> std::size_t ReadList(const std::wstring& text)
{
    return RestApi::ReadListFromText<T>(text).items.size();
}
template <class T> std::size_t ReadOne(const std::wstring& text)
{
    JSON::Value value;
    if (!JSON::ParseString(text, value))
        return 0;
    T record{};
    (void)record.FromJson(value);
    return 1;
}

void ParseAndReadRecords(benchmark::State& state)
{
    if (!TheServer().client)
    {
        state.SkipWithError("the test server did not start");
        return;
    }
    const std::vector<std::wstring>& texts = Texts();
    using Reader = std::size_t (*)(const std::wstring&);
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
    for (auto _ : state)
    {
        std::size_t i = 0;
        for (Reader read : readers)
            benchmark::DoNotOptimize(read(texts[i++]));
        for (std::size_t l = 0; l < layouts; ++l)
            benchmark::DoNotOptimize(ReadOne<RestApi::Layout>(texts[i++]));
        for (Reader read : after)
            benchmark::DoNotOptimize(read(texts[i++]));
    }
    state.counters["json_mb"] = JsonMb();
    state.counters["peak_rss_mb"] = PeakRssMb();
}

BENCHMARK(LoadConfiguration)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ParseTextsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ParseAndReadRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
} // namespace

BENCHMARK_MAIN();
