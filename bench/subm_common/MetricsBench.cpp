// The cost of the update paths the media threads take on every packet: one
// counter increment and one duration measurement (Start and Measure around a
// piece of work), each on a metric whose reference the component keeps.
// The program's main is in JsonBench.cpp; run these with
// --benchmark_filter=Metrics.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "metrics/Counter.h"
#include "metrics/DurationStat.h"
#include "metrics/Gauge.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"

namespace
{
void BM_Metrics_CounterIncrement(benchmark::State& state)
{
    metrics::Registry registry;
    auto& counter =
        registry.Add<metrics::Counter<long long>>("packets", "", {{"comp_id", "rx"}}).Add({{"param_id", "received"}});
    for (auto _ : state)
        counter.Increment(1);
    benchmark::DoNotOptimize(registry.Collect());
}
BENCHMARK(BM_Metrics_CounterIncrement);

void BM_Metrics_GaugeSet(benchmark::State& state)
{
    metrics::Registry registry;
    auto& gauge = registry.Add<metrics::Gauge<long long>>("fill", "", {}).Add({});
    long long v = 0;
    for (auto _ : state)
        gauge.Set(++v);
    benchmark::DoNotOptimize(registry.Collect());
}
BENCHMARK(BM_Metrics_GaugeSet);

// One measured interval: Start at the beginning of the work, Measure at its
// end. The time points are given (the owner reads its clock anyway), so only
// the statistic's own cost is measured. Rising intervals make every call a
// new maximum, the worst case (it reads the wall clock).
void BM_Metrics_DurationStartMeasure(benchmark::State& state)
{
    metrics::Registry registry;
    auto& duration = registry.Add<metrics::DurationStat<long long>>("proc", "", {}).Add({});
    const bool risingMax = state.range(0) != 0;
    long long t = 1;
    long long length = 1;
    for (auto _ : state)
    {
        duration.Start(t);
        t += risingMax ? ++length : 10;
        duration.Measure(t);
    }
    benchmark::DoNotOptimize(duration.GetData(false));
}
BENCHMARK(BM_Metrics_DurationStartMeasure)->Arg(0)->Arg(1);

void BM_Metrics_ValueStatAdd(benchmark::State& state)
{
    metrics::Registry registry;
    auto& value = registry.Add<metrics::ValueStat<double>>("ratio", "", {}).Add({});
    for (auto _ : state)
        value.Add(0.5);
    benchmark::DoNotOptimize(value.GetData(false));
}
BENCHMARK(BM_Metrics_ValueStatAdd);
} // namespace
