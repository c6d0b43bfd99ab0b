// The test server regenerates its configuration on every test start: the
// largest configuration must be made and written as text quickly.
// Generation alone, its text alone, and both, side by side.

#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace testserver::gen;

GeneratorOptions Largest()
{
    return LargestOptions(20260101);
}

void GenerateLargest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Generate(Largest()));
}
BENCHMARK(GenerateLargest)->Unit(benchmark::kMillisecond);

void DumpLargest(benchmark::State& state)
{
    const Configuration config = Generate(Largest());
    for (auto _ : state)
        benchmark::DoNotOptimize(config.Dump());
}
BENCHMARK(DumpLargest)->Unit(benchmark::kMillisecond);

void GenerateAndDumpLargest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Generate(Largest()).Dump());
}
BENCHMARK(GenerateAndDumpLargest)->Unit(benchmark::kMillisecond);

// The largest answer the server sends: the device list with states and abonents.
void DeviceListAnswerLargest(benchmark::State& state)
{
    const Configuration config = Generate(Largest());
    const Collection& devices = *config.Find(names::kDevices);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListAnswer(config, devices).dump());
}
BENCHMARK(DeviceListAnswerLargest)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
