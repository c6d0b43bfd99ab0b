// The administrator brain's whole life cycle (Init, Start, Stop, Deinit)
// over a settings storage of 200 saved connections, beside the plain brain
// framework's over the same storage: the difference is what preparing the
// configuration, the controllers and the intercom audio terminal cost.
//
// With the loopback test server: the time from the brain's Start to the
// first request of its REST client at the server (the program's own client,
// its poller at the program's tick), beside the same client started alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "brain/AdminBrain.h"
#include "brain/BaseBrain.h"
#include "BuildPaths.h"
#include "config/ServerConnection.h"
#include "core/Environment.h"
#ifdef ORV_BENCH_WITH_TEST_SERVER
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "../restclient/TestServerLogin.h"
#include "TestServer.h"
#include "brain/ProgramRestClient.h"
#include "config/AdminConfig.h"
#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "rest_client/IRestClient.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"
#include "rest_client/RestClientInternal.h"
#include "rest_client/ServerPoller.h"
#endif

namespace
{
constexpr int kConnections = 200;

// A folder whose storage holds 200 saved connections (and, after the first
// run, the configuration selecting none of them).
class StorageFolder
{
public:
    StorageFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-brain-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
        Core::BaseBrainParams params = Params();
        for (int i = 0; i < kConnections; ++i)
        {
            auto value = std::make_shared<OrvAdmin::ServerConnectionValue>();
            value->Payload().SetDefaults();
            OrvAdmin::NewConnectionId(value->Payload().Id);
            value->Payload().Title = L"Connection " + std::to_wstring(i);
            params.initialValues.emplace_back(value->Payload().Id, value);
        }
        Core::BaseBrain brain(params);
        if (brain.Init().IsOk())
            brain.Deinit();
    }
    ~StorageFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    Core::BaseBrainParams Params() const
    {
        Core::BaseBrainParams params;
        params.baseFolder = m_path.wstring();
        return params;
    }

private:
    std::filesystem::path m_path;
};

void BM_AdminBrainLifeCycle(benchmark::State& state)
{
    StorageFolder folder;
    for (auto _ : state)
    {
        OrvAdmin::AdminBrain brain(folder.Params());
        if (!brain.Init().IsOk() || !brain.Start().IsOk())
        {
            state.SkipWithError("the brain did not start");
            break;
        }
        brain.Stop();
        brain.Deinit();
    }
}
BENCHMARK(BM_AdminBrainLifeCycle)->Unit(benchmark::kMillisecond);

void BM_BaseBrainLifeCycle(benchmark::State& state)
{
    StorageFolder folder;
    for (auto _ : state)
    {
        Core::BaseBrain brain(folder.Params());
        if (!brain.Init().IsOk() || !brain.Start().IsOk())
        {
            state.SkipWithError("the brain did not start");
            break;
        }
        brain.Stop();
        brain.Deinit();
    }
}
BENCHMARK(BM_BaseBrainLifeCycle)->Unit(benchmark::kMillisecond);

#ifdef ORV_BENCH_WITH_TEST_SERVER
// One loopback test server for the whole run, and a storage folder whose
// connection C1, selected, points at its servers A and B.
class ServerSetup
{
public:
    ServerSetup()
    {
        if (!m_server.Start())
            throw std::runtime_error("the test server did not start: " + m_server.Error());
        m_caFile = restbench::ServerAOf(m_server.ReadyLine()).caFile;
        m_config = restbench::BothNetworksConfigOf(m_server.ReadyLine());
        m_config.useHttps = true;
        m_config.notificationsOnSync = false;

        std::string pattern = (std::filesystem::temp_directory_path() / "orv-brain-bench-rest-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~ServerSetup()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    Core::BaseBrainParams Params() const
    {
        Core::BaseBrainParams params;
        params.baseFolder = m_path.wstring();
        auto connection = std::make_shared<OrvAdmin::ServerConnectionValue>();
        connection->Payload().SetDefaults();
        connection->Payload().Id = L"C1";
        connection->Payload().ServerIpAddrA1 = m_config.addressA1;
        connection->Payload().ServerIpAddrA2 = m_config.addressA2;
        connection->Payload().ServerRestPortA = m_config.portA;
        connection->Payload().ServerIpAddrB1 = m_config.addressB1;
        connection->Payload().ServerIpAddrB2 = m_config.addressB2;
        connection->Payload().ServerRestPortB = m_config.portB;
        auto config = std::make_shared<OrvAdmin::AdminConfigValue>();
        config->Payload().ServerConnectionId = L"C1";
        params.initialValues.emplace_back(L"C1", connection);
        params.initialValues.emplace_back(OrvAdmin::kAdminConfigKey, config);
        return params;
    }
    const RestApi::RestClientConfig& ClientConfig() const { return m_config; }
    const std::string& CaFile() const { return m_caFile; }

    // Forgets the requests the server has answered so far.
    void ClearRequests() { (void)m_server.Control(R"({"cmd":"log","clear":true})"); }
    // Asks the server until it has seen a REST request; false when the
    // control connection failed or none came in half a minute.
    bool WaitFirstRequest()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline)
        {
            const nlohmann::json log =
                nlohmann::json::parse(m_server.Control(R"({"cmd":"log","clear":true})"), nullptr, false);
            if (!log.is_object() || !log.contains("entries"))
                return false;
            for (const auto& entry : log["entries"])
                if (entry.value("source", "") == "rest")
                    return true;
        }
        return false;
    }

private:
    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    std::string m_caFile;
    RestApi::RestClientConfig m_config;
    std::filesystem::path m_path;
};

ServerSetup& Setup()
{
    static ServerSetup setup;
    return setup;
}

void BM_AdminBrainStartToFirstRestRequest(benchmark::State& state)
{
    ServerSetup& setup = Setup();
    for (auto _ : state)
    {
        OrvAdmin::AdminBrain brain(setup.Params(), OrvAdmin::MakeRestClientFactory(setup.CaFile()));
        if (!brain.Init().IsOk())
        {
            state.SkipWithError("the brain did not initialise");
            break;
        }
        setup.ClearRequests();
        const auto start = std::chrono::steady_clock::now();
        const bool started = brain.Start().IsOk();
        const bool asked = started && setup.WaitFirstRequest();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (started)
            brain.Stop();
        brain.Deinit();
        if (!asked)
        {
            state.SkipWithError("no request reached the server");
            break;
        }
    }
}
BENCHMARK(BM_AdminBrainStartToFirstRestRequest)->UseManualTime()->Unit(benchmark::kMillisecond);

// Drops the client's events.
class NoEvents final : public Sync::IEventSender
{
public:
    void SendEvent(const std::shared_ptr<Sync::Event>&) override {}
    void PostEvent(const std::shared_ptr<Sync::Event>&) override {}
};

void BM_RestClientStartToFirstRequest(benchmark::State& state)
{
    ServerSetup& setup = Setup();
    NoEvents events;
    for (auto _ : state)
    {
        OrvanelCommon::ServerPollerOptions poller;
        poller.http.caFile = setup.CaFile();
        const auto client =
            RestApi::CreateRestClient(events, RestApi::RestClientOptions{}, poller, RestApi::RestSessionOptions{});
        setup.ClearRequests();
        const auto start = std::chrono::steady_clock::now();
        const bool started = client->Init(setup.ClientConfig()).IsOk() && client->Start().IsOk();
        const bool asked = started && setup.WaitFirstRequest();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        client->Stop();
        if (!asked)
        {
            state.SkipWithError("no request reached the server");
            break;
        }
    }
}
BENCHMARK(BM_RestClientStartToFirstRequest)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif
} // namespace

int main(int argc, char** argv)
{
    // The brains log into the environment of a private folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-brain-bench-env-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 2;
    (void)InitEnvironment(std::filesystem::path(pattern).wstring().c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseEnvironment();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return 0;
}
