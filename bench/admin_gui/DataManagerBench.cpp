// The data manager loading the largest generated configuration (2,000
// devices, 20,000 abonents, 5,000 connections, groups, layouts, GPIO)
// from the REST lists through its loaders to entries and models ready,
// side by side with parsing the configuration's JSON text in the same
// rounds (target: the load at most 1.5 times the parse). Each load after
// the first goes into the memory the previous one freed, as a reload of
// the initial data does; the first, into fresh memory, is reported apart.
// A second benchmark gives the heap the manager and its models hold beside
// the bare entries of the same configuration, and the peak resident size.
//
// Run: admin_gui_bench --benchmark_filter=DataManager
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "HeapInUse.h"
#include "ConfigEntries.h"
#include "GeneratedConfig.h"
#include "RecordingRequestClient.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "datamanager/IntercomDataManager.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

template <class T> SharedRecords<T> Shared(const std::vector<T>& records)
{
    return std::make_shared<const std::vector<T>>(records);
}

// The largest configuration's text and the lists the REST client hands the
// manager, made once and kept.
struct LargestLists
{
    std::string text;
    SharedRecords<RestApi::Device> devices;
    SharedRecords<RestApi::OrvIntercomConnection> connections;
    SharedRecords<RestApi::Group> groups;
    SharedRecords<RestApi::Layout> layouts;
};

const LargestLists& Largest()
{
    static const LargestLists* lists = [] {
        auto* made = new LargestLists;
        made->text = entrytest::GeneratedConfigJson(testserver::gen::LargestOptions(7)).dump();
        JSON::Value value;
        (void)entrytest::ParseConfigText(made->text, value);
        const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        made->devices = Shared(records.devices);
        made->connections = Shared(records.connections);
        made->groups = Shared(records.groups);
        made->layouts = Shared(records.layouts);
        return made;
    }();
    return *lists;
}

// A manager as the GUI controller makes it: over a REST client that only
// records and a bridge on a brain that never starts.
struct Manager
{
    static Core::BaseBrainParams Params(const QTemporaryDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.path().toStdWString();
        return params;
    }

    QTemporaryDir folder;
    RestApi::testdouble::RecordingRequestClient client;
    AdminBrain brain{Params(folder), [](Sync::IEventSender&) { return nullptr; }};
    QmlBridge bridge{brain};
    IntercomDataManager manager{client, bridge};
};

// The lists in the order the controller hands them over, and every model
// asked for its top rows, as the views first ask.
void LoadAll(IntercomDataManager& manager, const LargestLists& lists)
{
    manager.LoadDevices(lists.devices);
    manager.LoadMatrixGroups(lists.groups);
    manager.LoadMatrixLayouts(lists.layouts);
    manager.LoadConnections(lists.connections);
    benchmark::DoNotOptimize(manager.DevAboSlotTree().rowCount({}));
    benchmark::DoNotOptimize(manager.IcomConnectionsTree().rowCount({}));
    benchmark::DoNotOptimize(manager.Gpio().rowCount({}));
    benchmark::DoNotOptimize(manager.MatrixGroups().rowCount({}));
    benchmark::DoNotOptimize(manager.MatrixLayouts().rowCount({}));
}

// Parse and load in each round, so that the ratio compares times taken
// under the same load of the (shared) machine; the reported time is both.
void DataManagerLoadSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const LargestLists& lists = Largest();
    Manager made;
    const Clock::time_point firstStart = Clock::now();
    LoadAll(made.manager, lists);
    const double first = seconds(firstStart, Clock::now());
    double parse = 0;
    double load = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        auto value = std::make_unique<JSON::Value>();
        benchmark::DoNotOptimize(entrytest::ParseConfigText(lists.text, *value));
        const Clock::time_point parsed = Clock::now();
        LoadAll(made.manager, lists);
        const Clock::time_point loaded = Clock::now();
        parse += seconds(start, parsed);
        load += seconds(parsed, loaded);
        state.SetIterationTime(seconds(start, loaded));
        value.reset();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["first_load_ms"] = first * 1000.0;
    state.counters["parse_ms"] = parse * 1000.0 / rounds;
    state.counters["load_ms"] = load * 1000.0 / rounds;
    state.counters["load_per_parse"] = parse > 0 ? load / parse : 0.0;
    state.counters["devices"] = static_cast<double>(made.manager.GetDevices().size());
    state.counters["connections"] = static_cast<double>(made.manager.GetIcomConnectionsList().size());
}
BENCHMARK(DataManagerLoadSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// The heap of the bare entries of the configuration (the entries builder of
// the tests), then of the manager's load of the same lists, each measured
// alone; and the process's peak resident size at the end.
void DataManagerMemory(benchmark::State& state)
{
    const LargestLists& lists = Largest();
    for (auto _ : state)
    {
        double entriesBytes = 0;
        {
            JSON::Value value;
            (void)entrytest::ParseConfigText(lists.text, value);
            const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
            const double before = benchsupport::HeapInUse();
            auto entries = std::make_unique<entrytest::ConfigEntries>();
            entrytest::BuildConfigEntries(records, *entries);
            entriesBytes = benchsupport::HeapInUse() - before;
        }
        auto made = std::make_unique<Manager>();
        const double before = benchsupport::HeapInUse();
        LoadAll(made->manager, lists);
        const double managerBytes = benchsupport::HeapInUse() - before;
        state.counters["entries_mb"] = entriesBytes / (1024.0 * 1024.0);
        state.counters["manager_mb"] = managerBytes / (1024.0 * 1024.0);
        state.counters["manager_per_entries"] = entriesBytes > 0 ? managerBytes / entriesBytes : 0.0;
        struct rusage usage
        {
        };
        if (getrusage(RUSAGE_SELF, &usage) == 0)
            state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DataManagerMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
