// The largest generated configuration (2,000 devices, 20,000 abonents,
// 60,000 member slot numbers, 5,000 connections) as the GUI side loads it,
// in three steps side by side in one run: parsing the JSON text, reading the
// REST records from the parsed value, and converting the records to UI
// records and entries and linking them (address registry included). The
// figure that matters is the ratio of the last to the first (target: at
// most 1). A fourth benchmark gives the heap bytes each entry kind holds
// (device, abonent, slot with its three nodes, member with its channel
// record, slot-in-connection), from the allocator's bytes in use before and
// after building each part.
//
// Run: admin_gui_bench --benchmark_filter=Entries --benchmark_repetitions=3
// (EntriesSideBySide gives the three steps and their ratio from one run).
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "HeapInUse.h"
#include "ConfigEntries.h"
#include "GeneratedConfig.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace
{
using namespace entrytest;

// The largest configuration's sizes divided by `divisor`.
testserver::gen::GeneratorOptions DividedOptions(std::size_t divisor)
{
    testserver::gen::GeneratorOptions options = testserver::gen::LargestOptions(7);
    options.devices /= divisor;
    options.abonents /= divisor;
    options.slotCount /= divisor;
    options.connections /= divisor;
    return options;
}

// A generated configuration, its text made on first use, parsed and read
// when first asked for, and kept to the end (freeing it is nobody's
// measure): the largest one, or one with every size divided by `divisor`
// (a smaller one serves instruction counts under callgrind). Each step is
// made only when asked, so the parse runs in the memory the generator
// freed, as it always has.
struct Loaded
{
    std::string text;
    std::unique_ptr<JSON::Value> parsed;
    std::unique_ptr<ConfigRecords> records;
};

Loaded& Config(std::size_t divisor)
{
    static std::map<std::size_t, Loaded*> loaded;
    Loaded*& config = loaded[divisor];
    if (config == nullptr)
    {
        config = new Loaded;
        config->text = GeneratedConfigJson(DividedOptions(divisor)).dump();
    }
    return *config;
}

const std::string& Text(std::size_t divisor = 1) { return Config(divisor).text; }

const JSON::Value& Parsed(std::size_t divisor = 1)
{
    Loaded& config = Config(divisor);
    if (!config.parsed)
    {
        config.parsed = std::make_unique<JSON::Value>();
        (void)ParseConfigText(config.text, *config.parsed);
    }
    return *config.parsed;
}

const ConfigRecords& Records(std::size_t divisor = 1)
{
    Loaded& config = Config(divisor);
    if (!config.records)
        config.records = std::make_unique<ConfigRecords>(ReadConfigRecords(Parsed(divisor)));
    return *config.records;
}

void SetTextCounters(benchmark::State& state)
{
    state.counters["json_mb"] = static_cast<double>(Text().size()) / (1024.0 * 1024.0);
}

void EntriesParseJsonText(benchmark::State& state)
{
    (void)Text();
    for (auto _ : state)
    {
        auto value = std::make_unique<JSON::Value>();
        benchmark::DoNotOptimize(ParseConfigText(Text(), *value));
        state.PauseTiming();
        value.reset(); // freeing is not the parse's
        state.ResumeTiming();
    }
    SetTextCounters(state);
}
BENCHMARK(EntriesParseJsonText)->Unit(benchmark::kMillisecond)->UseRealTime();

void EntriesReadRestRecords(benchmark::State& state)
{
    (void)Parsed();
    for (auto _ : state)
    {
        auto records = std::make_unique<ConfigRecords>(ReadConfigRecords(Parsed()));
        benchmark::DoNotOptimize(records->devices.data());
        state.PauseTiming();
        records.reset();
        state.ResumeTiming();
    }
    state.counters["devices"] = static_cast<double>(Records().devices.size());
    state.counters["connections"] = static_cast<double>(Records().connections.size());
}
BENCHMARK(EntriesReadRestRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

struct EntryCounts
{
    std::size_t abonents = 0;
    std::size_t slotCount = 0;
    std::size_t members = 0;
    std::size_t places = 0;
};

EntryCounts Count(const ConfigEntries& entries)
{
    EntryCounts counts;
    for (const auto& [id, device] : entries.devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            ++counts.abonents;
            counts.slotCount += abonent.GetSlotsCount();
            abonent.EnumerateSlotsInConnections([&counts](const SlotInConnectionEntry&) { ++counts.places; });
        }
    for (const auto& [id, connection] : entries.connections)
        counts.members += connection.members.size();
    return counts;
}

void ConvertAndLink(benchmark::State& state, const ConfigRecords& records)
{
    EntryCounts counts;
    for (auto _ : state)
    {
        auto entries = std::make_unique<ConfigEntries>();
        BuildConfigEntries(records, *entries);
        state.PauseTiming();
        counts = Count(*entries);
        entries.reset(); // tearing down is measured on its own below
        state.ResumeTiming();
    }
    state.counters["abonents"] = static_cast<double>(counts.abonents);
    state.counters["slots"] = static_cast<double>(counts.slotCount);
    state.counters["members"] = static_cast<double>(counts.members);
    state.counters["places"] = static_cast<double>(counts.places);
}

void EntriesConvertAndLink(benchmark::State& state) { ConvertAndLink(state, Records()); }
BENCHMARK(EntriesConvertAndLink)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tenth of the largest configuration, for instruction counts under
// callgrind (--toggle-collect='entrytest::BuildConfigEntries*'
// --benchmark_filter=EntriesConvertAndLinkTenth).
void EntriesConvertAndLinkTenth(benchmark::State& state) { ConvertAndLink(state, Records(10)); }
BENCHMARK(EntriesConvertAndLinkTenth)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three steps one after another in each round, so that the ratio
// compares times taken under the same load (the machine is shared): the
// counters give each step's mean time and the conversion's multiple of the
// parse; the reported time is the three together. Freeing is outside the
// measure.
void EntriesSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    (void)Text();
    double parse = 0;
    double read = 0;
    double convert = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        auto value = std::make_unique<JSON::Value>();
        benchmark::DoNotOptimize(ParseConfigText(Text(), *value));
        const Clock::time_point parsed = Clock::now();
        auto records = std::make_unique<ConfigRecords>(ReadConfigRecords(*value));
        const Clock::time_point readDone = Clock::now();
        auto entries = std::make_unique<ConfigEntries>();
        BuildConfigEntries(*records, *entries);
        const Clock::time_point built = Clock::now();
        parse += seconds(start, parsed);
        read += seconds(parsed, readDone);
        convert += seconds(readDone, built);
        state.SetIterationTime(seconds(start, built));
        entries.reset();
        records.reset();
        value.reset();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse * 1000.0 / rounds;
    state.counters["read_ms"] = read * 1000.0 / rounds;
    state.counters["convert_ms"] = convert * 1000.0 / rounds;
    state.counters["convert_per_parse"] = parse > 0 ? convert / parse : 0.0;
}
BENCHMARK(EntriesSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// Destroying the entries of the largest configuration, every container as
// the data manager clears them.
void EntriesTearDown(benchmark::State& state)
{
    (void)Records();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto entries = std::make_unique<ConfigEntries>();
        BuildConfigEntries(Records(), *entries);
        state.ResumeTiming();
        entries.reset();
    }
}
BENCHMARK(EntriesTearDown)->Unit(benchmark::kMillisecond)->UseRealTime();

// One device with one abonent, the ground of the two counts below.
struct OneAbonent
{
    OneAbonent() : device(DeviceData{}, DeviceStateData{}, 0)
    {
        AbonentData data;
        data.abonentId = "A";
        abonent = &device.abonents.emplace_back(device, data, 0);
    }
    DeviceEntry device;
    AbonentEntry* abonent = nullptr;
};

constexpr std::size_t kCounted = 20000;

// Bytes per slot with its three nodes: free slots added to one abonent.
double BytesPerSlot()
{
    OneAbonent ground;
    const double before = benchsupport::HeapInUse();
    for (std::size_t i = 0; i < kCounted; ++i)
        ground.abonent->freeSlots.emplace_back(*ground.abonent, SlotType::Free, i);
    return (benchsupport::HeapInUse() - before) / kCounted;
}

// Bytes per slot-in-connection with the member's link back to it: places of
// one member on one node.
double BytesPerPlace()
{
    OneAbonent ground;
    SlotEntry& slot = ground.abonent->freeSlots.emplace_back(*ground.abonent, SlotType::Free, 0);
    IcomConnectionEntry connection(IcomConnectionData{});
    IcomAbonentData memberData;
    memberData.abonentId = "A";
    IcomAbonentEntry& member = connection.members.emplace_back(connection, memberData, 0);
    const double before = benchsupport::HeapInUse();
    for (std::size_t i = 0; i < kCounted; ++i)
    {
        SlotInConnectionEntry& place = slot.ioNode.slotsInConnection.emplace_back(slot.ioNode, i, member);
        member.slotsInConnection.push_back(place.GetSelfRef());
    }
    const double bytes = (benchsupport::HeapInUse() - before) / kCounted;
    slot.ioNode.slotsInConnection.clear();
    return bytes;
}

// The whole configuration built part by part; what a part adds beyond its
// slots and places is its own kind's.
void EntriesMemoryPerKind(benchmark::State& state)
{
    const ConfigRecords& records = Records();
    ConfigRecords devicesAlone;
    devicesAlone.devices = records.devices;
    for (RestApi::Device& device : devicesAlone.devices)
        device.abonents.clear();
    for (auto _ : state)
    {
        const double perSlot = BytesPerSlot();
        const double perPlace = BytesPerPlace();

        double start = benchsupport::HeapInUse();
        auto bare = std::make_unique<ConfigEntries>();
        BuildDevices(devicesAlone, *bare);
        const double perDevice = (benchsupport::HeapInUse() - start) / static_cast<double>(bare->devices.size());
        bare.reset();

        auto entries = std::make_unique<ConfigEntries>();
        start = benchsupport::HeapInUse();
        BuildDevices(records, *entries);
        const double devicesAndAbonents = benchsupport::HeapInUse() - start;
        const EntryCounts afterDevices = Count(*entries);
        start = benchsupport::HeapInUse();
        BuildConnections(records, *entries);
        const double connections = benchsupport::HeapInUse() - start;
        const EntryCounts afterConnections = Count(*entries);

        const double abonentBytes = devicesAndAbonents - perDevice * static_cast<double>(entries->devices.size()) -
                                    perSlot * static_cast<double>(afterDevices.slotCount);
        const double memberBytes =
            connections - perSlot * static_cast<double>(afterConnections.slotCount - afterDevices.slotCount) -
            perPlace * static_cast<double>(afterConnections.places);
        state.counters["bytes_per_device"] = perDevice;
        state.counters["bytes_per_abonent"] = abonentBytes / static_cast<double>(afterDevices.abonents);
        state.counters["bytes_per_slot"] = perSlot;
        state.counters["bytes_per_member"] = memberBytes / static_cast<double>(afterConnections.members);
        state.counters["bytes_per_place"] = perPlace;
        state.counters["slots"] = static_cast<double>(afterConnections.slotCount);
        state.counters["entries_mb"] = (devicesAndAbonents + connections) / (1024.0 * 1024.0);
        // The process's peak resident size so far (the text, the parsed
        // value and the records are held too).
        struct rusage usage
        {
        };
        if (getrusage(RUSAGE_SELF, &usage) == 0)
            state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.PauseTiming();
        entries.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(EntriesMemoryPerKind)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
