/*
 * Exercises the metrics registry through its public calls: name checks, label hashing, adding
 * families and metrics, filtering, and the snapshots that Collect returns. A registry hands out a
 * family per name and constant labels, and the family hands out a metric per set of variable
 * labels. The tests change metrics through the references returned by Add and then read the result
 * from a collected copy. Each test builds its own registry, so no state passes between them. Wrong
 * names, clashing labels and clashing kinds are expected as std::invalid_argument with a fixed
 * text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TimeUtils.h"
#include "metrics/Counter.h"
#include "metrics/DurationStat.h"
#include "metrics/Gauge.h"
#include "metrics/Info.h"
#include "metrics/Labels.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"
#include "json/JsonValue.h"

using metrics::ClientMetric;
using metrics::Labels;
using metrics::Registry;

namespace
{
using CounterLL = metrics::Counter<long long>;
using GaugeLL = metrics::Gauge<long long>;
using InfoS = metrics::Info<std::string>;

// Works only on a metric that holds a counter; for another kind std::get throws
// std::bad_variant_access and the test fails. EveryMetricKindCollectsItsValue relies on that to
// show that an idle statistic really comes out as a counter.
std::int64_t CounterValue(const ClientMetric& m)
{
    return std::get<ClientMetric::Counter>(m.value).value;
}

// The what() text of the std::invalid_argument thrown by `f`, or "" when none.
template <class F> std::string InvalidArgumentText(F f)
{
    try
    {
        f();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    // Reached only when nothing was thrown. An exception of another type is not caught here and
    // fails the calling test.
    return "";
}

// Runs one table of names through the bare check functions and through the three places where a
// name enters the registry: family name, constant label and variable label. Both routes must
// agree.
TEST(MetricsNames, MetricAndLabelNameRules)
{
    struct Case
    {
        const char* name;
        bool metric;
        bool label;
    };
    // The two columns differ only for "a:b", since a colon is allowed in metric names but not in
    // label names. A double underscore is refused at the start ("__a") but accepted further in
    // ("x__y"), and the two UTF-8 bytes of a non-ASCII letter are refused.
    const Case cases[] = {
        {"_", true, true},     {"a:b", true, false},  {"A_1", true, true},        {"_x", true, true},
        {"x__y", true, true},  {"", false, false},    {"1a", false, false},       {"__a", false, false},
        {"a-b", false, false}, {"a b", false, false}, {"\xC3\xA4", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(metrics::CheckMetricName(c.name), c.metric) << c.name;
        EXPECT_EQ(metrics::CheckLabelName(c.name), c.label) << c.name;

        // A new registry per name keeps the families of one case out of the next.
        Registry registry;
        const std::string metricError = InvalidArgumentText([&] { registry.Add<CounterLL>(c.name, "", {}); });
        EXPECT_EQ(metricError, c.metric ? "" : "Invalid metric name") << c.name;
        const std::string constantError = InvalidArgumentText(
            [&] {
                registry.Add<CounterLL>("m", "", {{c.name, "v"}});
            });
        EXPECT_EQ(constantError, c.label ? "" : "Invalid label name") << c.name;
        // The family is added under a valid name first, so the error caught next can come only
        // from the variable label.
        auto& family = registry.Add<CounterLL>("v", "", {});
        const std::string variableError = InvalidArgumentText([&] { family.Add({{c.name, "v"}}); });
        EXPECT_EQ(variableError, c.label ? "" : "Invalid label name") << c.name;
    }
    // CheckNameStart judges the beginning alone: "a-b" passes here although CheckMetricName
    // refuses it as a whole.
    EXPECT_TRUE(metrics::CheckNameStart("_"));
    EXPECT_FALSE(metrics::CheckNameStart("__"));
    EXPECT_TRUE(metrics::CheckNameStart("a-b"));
}

TEST(MetricsNames, LabelHashFollowsTheFixedRecipe)
{
    EXPECT_EQ(metrics::HashLabels({}), 0u);
    // FNV-1a of "" is the offset basis; FNV-1a of "a" is 0xaf63dc4c8601ec8c.
    const std::uint64_t fnvEmpty = 0xcbf29ce484222325ULL;
    const std::uint64_t fnvA = 0xaf63dc4c8601ec8cULL;
    // The hash starts at 0 and mixes in the name, then the value. With h at 0 both shifts vanish,
    // so the first step gives 0xaf63dc4c8601ec8c + 0x9e3779b9 = 0xaf63dc4d24396645. Swapping the
    // two steps would give another hash.
    std::uint64_t h = 0;
    h ^= fnvA + 0x9e3779b9ULL + (h << 6) + (h >> 2);
    h ^= fnvEmpty + 0x9e3779b9ULL + (h << 6) + (h >> 2);
    EXPECT_EQ(metrics::HashLabels({{"a", ""}}), h);
    // Name and value are hashed apart, so swapping them changes the hash.
    EXPECT_NE(metrics::HashLabels({{"a", "b"}}), metrics::HashLabels({{"b", "a"}}));
}

TEST(MetricsFamily, AddReturnsTheSameMetricForTheSameLabelsAndResetsIt)
{
    Registry registry;
    auto& family = registry.Add<CounterLL>("packets", "help", {});
    CounterLL& first = family.Add({{"param_id", "lost"}});
    first.Increment(5);
    // Adding existing labels returns the same object and sets it back, so the 5 counted above is
    // gone. Code that only wants to reach a live metric must keep the first reference instead of
    // calling Add again.
    CounterLL& again = family.Add({{"param_id", "lost"}});
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(CounterValue(first.Collect()), 0);

    // The empty label set is allowed and is a metric of its own.
    CounterLL& unlabelled = family.Add({});
    EXPECT_NE(&unlabelled, &first);
    EXPECT_EQ(registry.Collect()[0].metrics.size(), 2u);
}

TEST(MetricsFamily, VariableLabelNamedLikeAConstantLabelIsRejected)
{
    Registry registry;
    // Variable labels are merged with the constant ones on collection, so a name may occur in only
    // one of the two sets. An equal value is no excuse: "rx1" is refused as well.
    auto& family = registry.Add<GaugeLL>("fill", "", {{metrics::comp_id, "rx1"}});
    EXPECT_EQ(InvalidArgumentText(
                  [&] {
                      family.Add({{metrics::comp_id, "rx1"}});
                  }),
              "Label name already present in constant labels");
    EXPECT_EQ(InvalidArgumentText(
                  [&] {
                      // The clash sits in the second label here, so checking only the first one
                      // would miss it.
                      family.Add({{"a", "1"}, {metrics::comp_id, "x"}});
                  }),
              "Label name already present in constant labels");
    // The failed additions left the family without metrics.
    EXPECT_TRUE(registry.Collect().empty());
}

TEST(MetricsRegistry, FamiliesByNameTypeAndConstantLabels)
{
    Registry registry;
    auto& a = registry.Add<CounterLL>("m", "first", {{"comp_id", "a"}});
    auto& b = registry.Add<CounterLL>("m", "second", {{"comp_id", "b"}});
    EXPECT_NE(&a, &b);
    // Help text plays no part in finding a family: "third" is dropped and the family keeps
    // "first".
    EXPECT_EQ(&registry.Add<CounterLL>("m", "third", {{"comp_id", "a"}}), &a);
    EXPECT_EQ(a.GetHelp(), "first");

    // Another kind under the same name fails, whatever the constant labels.
    const char* const expected = "Family name already exists with different type";
    EXPECT_EQ(InvalidArgumentText([&] { registry.Add<GaugeLL>("m", "", {{"comp_id", "a"}}); }), expected);
    EXPECT_EQ(InvalidArgumentText([&] { registry.Add<GaugeLL>("m", "", {{"comp_id", "new"}}); }), expected);
    EXPECT_EQ(InvalidArgumentText([&] { registry.Add<metrics::DurationStat<long long>>("m", "", {}); }), expected);

    // Equal variable labels in two families give two separate metrics.
    a.Add({{"param_id", "x"}}).Increment(1);
    b.Add({{"param_id", "x"}}).Increment(2);
    registry.Add<GaugeLL>("g", "", {});
    const auto families = registry.Collect();
    ASSERT_EQ(families.size(), 2u) << "the family without metrics contributes nothing";
    EXPECT_EQ(families[0].help, "first");
    EXPECT_EQ(families[1].help, "second");
}

// The metrics have no variable labels, so the filter can match only the constant labels of their
// families.
TEST(MetricsRegistry, CollectWithFilter)
{
    Registry registry;
    registry.Add<CounterLL>("c", "", {{"comp_id", "rx"}, {"device_id", "dev1"}}).Add({}).Increment(1);
    registry.Add<CounterLL>("c", "", {{"comp_id", "tx"}, {"device_id", "dev1"}}).Add({}).Increment(2);
    registry.Add<GaugeLL>("g", "", {{"comp_id", "rx"}}).Add({}).Set(3);
    registry.Add<GaugeLL>("h", "", {}).Add({}).Set(4);

    struct Case
    {
        Labels filter;
        std::vector<std::string> names;
    };
    // A family passes when it has every filter pair with exactly that value; extra labels do no
    // harm. Filtering by "rx" and "dev1" drops "g", which has no device_id. Matching is
    // case-sensitive, and a missing label does not count as one with an empty value.
    const Case cases[] = {
        {{}, {"c", "c", "g", "h"}},   {{{"comp_id", "rx"}}, {"c", "g"}},
        {{{"comp_id", "tx"}}, {"c"}}, {{{"comp_id", "rx"}, {"device_id", "dev1"}}, {"c"}},
        {{{"comp_id", "RX"}}, {}},    {{{"other", ""}}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> names;
        for (const auto& family : registry.Collect(c.filter))
            names.push_back(family.name);
        EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(registry.Collect({}).size(), registry.Collect().size());
}

TEST(MetricsRegistry, CollectedMetricsCarryConstantAndVariableLabelsSorted)
{
    Registry registry;
    // The labels are given out of order on purpose: the snapshot must list them by name, with the
    // variable "net" falling between device_id and param_id.
    auto& family = registry.Add<CounterLL>("rtp_rx", "Received packets", {{"device_id", "Panel 1"}, {"comp_id", "rx"}});
    family.Add({{"param_id", "packets"}, {"net", "1"}}).Increment(10);
    family.Add({{"param_id", "lost"}}).Increment(2);
    // Timestamps count in units of ten ticks, so the bounds are divided likewise. The comparisons
    // include equality because collection can finish within one unit.
    const std::int64_t before = GetTimeTicks() / 10;
    const auto families = registry.Collect();
    const std::int64_t after = GetTimeTicks() / 10;

    ASSERT_EQ(families.size(), 1u);
    const auto& f = families[0];
    EXPECT_EQ(f.type, 0);
    EXPECT_EQ(f.name, "rtp_rx");
    EXPECT_EQ(f.help, "Received packets");
    ASSERT_EQ(f.metrics.size(), 2u);
    const std::vector<ClientMetric::Label> packets = {
        {"comp_id", "rx"}, {"device_id", "Panel 1"}, {"net", "1"}, {"param_id", "packets"}};
    const std::vector<ClientMetric::Label> lost = {{"comp_id", "rx"}, {"device_id", "Panel 1"}, {"param_id", "lost"}};
    EXPECT_EQ(f.metrics[0].labels, packets);
    EXPECT_EQ(CounterValue(f.metrics[0]), 10);
    EXPECT_EQ(f.metrics[1].labels, lost);
    EXPECT_EQ(CounterValue(f.metrics[1]), 2);
    for (const auto& m : f.metrics)
    {
        EXPECT_GE(m.timestamp, before);
        EXPECT_LE(m.timestamp, after);
    }
}

TEST(MetricsRegistry, EveryMetricKindCollectsItsValue)
{
    Registry registry;
    registry.Add<CounterLL>("c", "", {}).Add({}).Increment(7);
    auto& gauge = registry.Add<GaugeLL>("g", "", {}).Add({});
    gauge.Set(-12);
    auto& info = registry.Add<InfoS>("i", "", {}).Add({metrics::ParamDescription});
    info.Set("RTP receiver");
    auto& duration = registry.Add<metrics::DurationStat<long long>>("d", "", {}).Add({});
    // Starting at 100 and measuring at 130 records one step of 30, which is the maximum checked
    // below.
    duration.Start(100);
    duration.Measure(130);
    auto& value = registry.Add<metrics::ValueStat<double>>("v", "", {}).Add({});
    value.Add(0.5);
    registry.Add<metrics::ValueStat<double>>("idle", "", {}).Add({});

    const auto families = registry.Collect();
    // Families come in the order they were registered, which the indexes below depend on: "i"
    // precedes "d". "idle" is present because it has a metric, even though that metric has no
    // steps.
    ASSERT_EQ(families.size(), 6u);
    EXPECT_EQ(CounterValue(families[0].metrics[0]), 7);
    EXPECT_EQ(families[1].type, 1);
    EXPECT_EQ(std::get<ClientMetric::Gauge>(families[1].metrics[0].value).value, -12.0);
    EXPECT_EQ(families[2].type, 6);
    EXPECT_EQ(std::get<ClientMetric::Info>(families[2].metrics[0].value).value, "RTP receiver");
    EXPECT_EQ(families[2].metrics[0].labels, (std::vector<ClientMetric::Label>{{"param_id", "description"}}));
    EXPECT_EQ(families[3].type, 3);
    EXPECT_EQ(std::get<ClientMetric::DurationStat>(families[3].metrics[0].value).max, 30);
    EXPECT_EQ(families[4].type, 4);
    EXPECT_EQ(std::get<ClientMetric::ValueStat>(families[4].metrics[0].value).avg, 0.5);
    // A statistic without steps shows as a counter 0 with timestamp 0.
    EXPECT_EQ(families[5].type, 4);
    // The family still says 4 while its metric says 0, so a reader must pick the value by the
    // metric's own type.
    EXPECT_EQ(families[5].metrics[0].GetType(), 0);
    EXPECT_EQ(CounterValue(families[5].metrics[0]), 0);
    EXPECT_EQ(families[5].metrics[0].timestamp, 0);

    // Reset through a second Add.
    registry.Add<GaugeLL>("g", "", {}).Add({});
    // Info goes back to an empty text through its own Reset, without a second Add.
    info.Reset();
    const auto again = registry.Collect();
    EXPECT_EQ(std::get<ClientMetric::Gauge>(again[1].metrics[0].value).value, 0.0);
    EXPECT_EQ(std::get<ClientMetric::Info>(again[2].metrics[0].value).value, "");
}

TEST(MetricsRegistry, CollectedFamiliesWriteAndReadBackAsJson)
{
    Registry registry;
    auto& family = registry.Add<CounterLL>("c", "h", {{"comp_id", "z"}});
    family.Add({{"param_id", "b"}}).Increment(3);
    family.Add({{"param_id", "a"}}).Increment(4);
    for (const auto& collected : registry.Collect())
    {
        JSON::Value v;
        collected.ToJson(v);
        // Starts empty, so whatever compares equal below must have come from the JSON.
        metrics::MetricFamily back;
        ASSERT_TRUE(back.FromJson(v));
        EXPECT_TRUE(back == collected);
    }
}
} // namespace
