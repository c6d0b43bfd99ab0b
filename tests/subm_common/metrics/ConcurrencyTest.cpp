/*
 * Hammers one metrics registry from several threads and then checks exact results. In the first
 * test updater threads write through metric references they hold while a collector thread
 * repeatedly takes snapshots and records any inconsistency in an atomic flag. The main thread
 * joins the updaters, waits for further collections, stops the collector, and only then compares
 * the final figures. The second test races registrations of one family and checks that the threads
 * all got the same object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "metrics/Counter.h"
#include "metrics/DurationStat.h"
#include "metrics/Gauge.h"
#include "metrics/Info.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"

using metrics::ClientMetric;

namespace
{
// Several media threads update their metrics (and add metrics to families
// they hold) while one thread collects the whole registry: no update is lost,
// every collection sees whole records, and counters only grow between
// collections.
TEST(MetricsConcurrency, UpdatersAndCollectorAgreeOnTotals)
{
    constexpr int kThreads = 4;
    constexpr int kIterations = 20000;
    metrics::Registry registry;
    auto& counters = registry.Add<metrics::Counter<long long>>("packets", "", {{"comp_id", "rx"}});
    auto& gauges = registry.Add<metrics::Gauge<long long>>("fill", "", {{"comp_id", "rx"}});
    auto& durations = registry.Add<metrics::DurationStat<long long>>("proc", "", {{"comp_id", "rx"}});
    auto& values = registry.Add<metrics::ValueStat<double>>("ratio", "", {{"comp_id", "rx"}});
    auto& infos = registry.Add<metrics::Info<std::string>>("info", "", {{"comp_id", "rx"}});
    // Created before any thread starts, so all updaters increment this one metric, and its
    // reference has to stay valid while they add more metrics to the same family.
    auto& shared = counters.Add({{"param_id", "all"}});

    std::atomic<int> finished{0};
    std::atomic<bool> collecting{true};
    std::atomic<int> collections{0};
    std::atomic<bool> consistent{true};

    std::thread collector(
        [&]
        {
            long long lastTotal = 0;
            while (collecting.load())
            {
                for (const auto& family : registry.Collect({{"comp_id", "rx"}}))
                {
                    for (const auto& m : family.metrics)
                    {
                        // The name is tested first because index 1 is the param_id label only in
                        // this family; elsewhere it can be another label.
                        if (family.name == "packets" && m.labels[1].value == "all")
                        {
                            const long long total = std::get<ClientMetric::Counter>(m.value).value;
                            // An equal total is fine, since two collections may run with no
                            // increment between them; only a drop is an error.
                            if (total < lastTotal)
                                consistent = false;
                            lastTotal = total;
                        }
                        if (family.name == "proc" && m.GetType() == 3)
                        {
                            // Every interval is 5: a torn record would show it.
                            const auto& d = std::get<ClientMetric::DurationStat>(m.value);
                            if (d.min != 5 || d.max != 5 || d.avg != 5)
                                consistent = false;
                        }
                    }
                }
                // Counted after a full pass, so the number stands for finished collections.
                ++collections;
            }
        });

    std::vector<std::thread> updaters;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index is copied because the loop changes it while the thread runs; the other
        // captures are references to locals that outlive the joins.
        updaters.emplace_back(
            [&, t]
            {
                const std::string id = std::to_string(t);
                auto& own = counters.Add({{"param_id", "own"}, {"thread", id}});
                auto& gauge = gauges.Add({{"thread", id}});
                auto& duration = durations.Add({{"thread", id}});
                auto& value = values.Add({{"thread", id}});
                auto& info = infos.Add({{"thread", id}});
                for (int i = 1; i <= kIterations; ++i)
                {
                    // Four threads adding 1 for 20000 rounds give 80000 here, while each thread's
                    // own counter reaches 2 * 20000 = 40000.
                    shared.Increment(1);
                    own.Increment(2);
                    gauge.Set(i);
                    // Start and Measure are 5 apart in every round, for example 30 and 35 for i =
                    // 3, so min, max and avg must all be 5.
                    duration.Start(i * 10LL);
                    duration.Measure(i * 10LL + 5);
                    value.Add(1.0);
                    // 20000 is a multiple of 1000, so the last text set is "step 20000", which the
                    // final check expects.
                    if (i % 1000 == 0)
                        info.Set("step " + std::to_string(i));
                }
                ++finished;
            });
    }
    for (std::thread& t : updaters)
        t.join();
    // Let the collector run at least once after the updates as well.
    const int seen = collections.load();
    // The collection running when the count was read may have started before the last update. With
    // seen = 7, the wait ends at 9, and the ninth pass began after the joins.
    ASSERT_TRUE(testsupport::WaitFor([&] { return collections.load() > seen + 1; }));
    collecting = false;
    collector.join();

    EXPECT_TRUE(consistent.load());
    EXPECT_EQ(finished.load(), kThreads);
    for (const auto& family : registry.Collect())
    {
        for (const auto& m : family.metrics)
        {
            if (family.name == "packets")
            {
                // Labels sorted: comp_id, param_id[, thread].
                const bool all = m.labels[1].value == "all";
                EXPECT_EQ(std::get<ClientMetric::Counter>(m.value).value,
                          all ? kThreads * kIterations : 2 * kIterations);
            }
            else if (family.name == "fill")
            {
                // Set replaces the value, so what remains is the last i and not a sum.
                EXPECT_EQ(std::get<ClientMetric::Gauge>(m.value).value, kIterations);
            }
            else if (family.name == "proc")
            {
                EXPECT_EQ(std::get<ClientMetric::DurationStat>(m.value).steps, static_cast<std::uint64_t>(kIterations));
            }
            else if (family.name == "ratio")
            {
                EXPECT_EQ(std::get<ClientMetric::ValueStat>(m.value).steps, static_cast<std::uint64_t>(kIterations));
            }
            else if (family.name == "info")
            {
                EXPECT_EQ(std::get<ClientMetric::Info>(m.value).value, "step 20000");
            }
        }
    }
}

// Families registered from several threads at once end up once each.
TEST(MetricsConcurrency, ConcurrentRegistrationGivesOneFamilyPerLabels)
{
    metrics::Registry registry;
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes its own element and the vector never reallocates;
    // no lock is needed.
    std::vector<metrics::CustomFamily<metrics::Counter<long long>>*> seen(8, nullptr);
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                auto& family = registry.Add<metrics::Counter<long long>>("c", "", {{"comp_id", "x"}});
                // t % 2 yields just "0" and "1", so four threads ask for each label set and
                // repeated requests must share one metric.
                family.Add({{"thread", std::to_string(t % 2)}}).Increment(0);
                seen[t] = &family;
            });
    }
    for (std::thread& t : threads)
        t.join();
    for (auto* family : seen)
        EXPECT_EQ(family, seen[0]);
    const auto collected = registry.Collect();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].metrics.size(), 2u);
}
} // namespace
