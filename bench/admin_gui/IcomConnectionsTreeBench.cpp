// The intercom connections tree over the largest generated configuration
// (5,000 connections with their members): a full walk of the tree as a view
// makes it (`rowCount`, `index`, `parent` and the title column's display
// `data` of every connection and member row) beside a plain walk over the
// same entries in the same round (the list, each connection's members, the
// same title lookups). The counter `tree_per_plain` is the tree walk's
// multiple of the plain walk (target: at most 2). A second benchmark states
// the heap the model holds (made, columns and role names installed) beside
// the heap of the entries it shows.
//
// Run: admin_gui_bench --benchmark_filter=IcomConnectionsTree --benchmark_repetitions=3
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "HeapInUse.h"
#include "ConnectionTreeSource.h"
#include "GeneratedConfig.h"

#include <benchmark/benchmark.h>


#include <chrono>
#include <cstddef>
#include <memory>

namespace
{
using namespace conntreetest;

struct IcomTreeLoaded
{
    std::unique_ptr<ConnectionTreeSource> source;
    std::unique_ptr<DrivenConnectionsTree> model;
    double entriesBytes = 0;
    double modelBytes = 0;
};

// Made on first use and kept to the end.
IcomTreeLoaded& IcomTreeLargest()
{
    static IcomTreeLoaded* loaded = []
    {
        auto* made = new IcomTreeLoaded;
        const std::string text = entrytest::GeneratedConfigJson(testserver::gen::LargestOptions(7)).dump();
        double before = benchsupport::HeapInUse();
        made->source = std::make_unique<ConnectionTreeSource>(entrytest::LoadConfigEntries(text));
        made->entriesBytes = benchsupport::HeapInUse() - before;
        before = benchsupport::HeapInUse();
        made->model = std::make_unique<DrivenConnectionsTree>(*made->source);
        made->source->InstallColumns(*made->model);
        made->modelBytes = benchsupport::HeapInUse() - before;
        return made;
    }();
    return *loaded;
}

// Sums what a view would read, so that nothing is left out.
std::size_t IcomTreeWalkModel(const QAbstractItemModel& model)
{
    std::size_t sum = 0;
    const int connections = model.rowCount();
    for (int r = 0; r < connections; ++r)
    {
        const QModelIndex row = model.index(r, 0);
        sum += static_cast<std::size_t>(model.parent(row).isValid());
        sum += static_cast<std::size_t>(model.data(row, Qt::DisplayRole).toString().size());
        const int members = model.rowCount(row);
        for (int m = 0; m < members; ++m)
        {
            const QModelIndex member = model.index(m, 0, row);
            sum += static_cast<std::size_t>(model.parent(member).row());
            sum += static_cast<std::size_t>(model.data(member, Qt::DisplayRole).toString().size());
            sum += static_cast<std::size_t>(model.rowCount(member));
        }
    }
    return sum;
}

std::size_t IcomTreeWalkEntries(const IIcomConnDataSource::Connections& list)
{
    constexpr auto kTitle = static_cast<unsigned int>(Role::TreeTitleOrId);
    std::size_t sum = 0;
    for (const IcomConnectionEntry* connection : list)
    {
        sum += static_cast<std::size_t>(connection->GetData(kTitle, 0, true).toString().size());
        for (const IcomAbonentEntry& member : connection->members)
        {
            sum += static_cast<std::size_t>(connection->index);
            sum += static_cast<std::size_t>(member.GetData(kTitle, 0, true).toString().size());
        }
    }
    return sum;
}

// Both walks in each round, so that the ratio compares times taken under
// the same load (the machine is shared).
void IcomConnectionsTreeWalkSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to)
    { return std::chrono::duration<double>(to - from).count(); };
    IcomTreeLoaded& loaded = IcomTreeLargest();
    double plain = 0;
    double tree = 0;
    std::size_t members = 0;
    for (const IcomConnectionEntry* connection : loaded.source->List())
        members += connection->members.size();
    bool plainFirst = true;
    for (auto _ : state)
    {
        // The walk that runs second finds some of the entries in the cache:
        // the two take turns.
        const Clock::time_point start = Clock::now();
        if (plainFirst)
            benchmark::DoNotOptimize(IcomTreeWalkEntries(loaded.source->List()));
        else
            benchmark::DoNotOptimize(IcomTreeWalkModel(*loaded.model));
        const Clock::time_point between = Clock::now();
        if (plainFirst)
            benchmark::DoNotOptimize(IcomTreeWalkModel(*loaded.model));
        else
            benchmark::DoNotOptimize(IcomTreeWalkEntries(loaded.source->List()));
        const Clock::time_point done = Clock::now();
        plain += plainFirst ? seconds(start, between) : seconds(between, done);
        tree += plainFirst ? seconds(between, done) : seconds(start, between);
        plainFirst = !plainFirst;
        state.SetIterationTime(seconds(start, done));
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000.0 / rounds;
    state.counters["tree_ms"] = tree * 1000.0 / rounds;
    state.counters["tree_per_plain"] = plain > 0 ? tree / plain : 0.0;
    state.counters["connections"] = static_cast<double>(loaded.source->List().size());
    state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(IcomConnectionsTreeWalkSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// The model's own heap (its columns, `allColumns`, role names) beside the
// heap of the whole configuration's entries it reads.
void IcomConnectionsTreeMemory(benchmark::State& state)
{
    IcomTreeLoaded& loaded = IcomTreeLargest();
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.model->rowCount());
    state.counters["model_kb"] = loaded.modelBytes / 1024.0;
    state.counters["entries_mb"] = loaded.entriesBytes / (1024.0 * 1024.0);
}
BENCHMARK(IcomConnectionsTreeMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
