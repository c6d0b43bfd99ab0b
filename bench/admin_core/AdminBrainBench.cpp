// The administrator brain's whole life cycle (Init, Start, Stop, Deinit)
// over a settings storage of 200 saved connections, beside the plain brain
// framework's over the same storage: the difference is what preparing the
// configuration, the controllers and the intercom audio terminal cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "brain/AdminBrain.h"
#include "brain/BaseBrain.h"
#include "config/ServerConnection.h"
#include "core/Environment.h"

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
