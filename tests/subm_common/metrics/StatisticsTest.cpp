/*
 * Checks the running statistics behind DurationStat and ValueStat: step count, min, max, mean,
 * time of the maximum and, for durations, the busy ratio. Interval marks are passed in by hand, so
 * the figures are exact, while maxTimePoint comes from the real clock and is bracketed between two
 * GetTimeTicks readings. GetData(true) returns the figures and then clears them, and Collect wraps
 * the same figures in a ClientMetric whose type number shows whether there was anything to report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/TimeUtils.h"
#include "metrics/DurationStat.h"
#include "metrics/ValueStat.h"

using metrics::ClientMetric;

namespace
{
using Duration = metrics::DurationStat<long long>;
using Value = metrics::ValueStat<double>;

TEST(MetricsDurationStat, StartMeasurePairsGiveFiguresAndBusyRatio)
{
    Duration d;
    d.Start(1000);
    // The clock is read around the 40 step alone, since it stays the maximum; the later 20 and 30
    // must not move maxTimePoint past "after".
    const std::int64_t before = GetTimeTicks();
    d.Measure(1040); // 40
    const std::int64_t after = GetTimeTicks();
    d.Start(1100);
    d.Measure(1120); // 20
    d.Start(1200);
    d.Measure(1230); // 30

    const auto r = d.GetData(false);
    // Start moves the mark without counting a step, so the idle gaps 1040..1100 and 1120..1200
    // stay out: (40 + 20 + 30) / 3 = 30.
    EXPECT_EQ(r.steps, 3u);
    EXPECT_EQ(r.min, 20);
    EXPECT_EQ(r.max, 40);
    EXPECT_EQ(r.avg, 30);
    // 90 busy out of the span 1000..1230.
    EXPECT_DOUBLE_EQ(r.ratio, 90.0 / 230.0);
    EXPECT_GE(r.maxTimePoint, before);
    EXPECT_LE(r.maxTimePoint, after);
    EXPECT_TRUE(d.GetData(false) == r) << "GetData without reset changes nothing";
}

TEST(MetricsDurationStat, FirstMeasureOnlySetsTheMark)
{
    Duration d;
    d.Measure(500);
    EXPECT_EQ(d.GetData(false).steps, 0u);
    d.Measure(520);
    const auto r = d.GetData(false);
    EXPECT_EQ(r.steps, 1u);
    EXPECT_EQ(r.max, 20);
    // The span also begins at the first mark: 20 busy out of 500..520.
    EXPECT_DOUBLE_EQ(r.ratio, 1.0);
}

TEST(MetricsDurationStat, ZeroIntervalsKeepMaxAndItsTimeAtZero)
{
    Duration d;
    d.Start(10);
    d.Measure(10);
    d.Measure(10);
    const auto r = d.GetData(false);
    EXPECT_EQ(r.steps, 2u);
    EXPECT_EQ(r.max, 0);
    EXPECT_EQ(r.min, 0);
    // A step of 0 does not exceed the starting maximum of 0, so no time is recorded.
    EXPECT_EQ(r.maxTimePoint, 0);
    // All marks equal: span 0 gives ratio 0, not a division by zero.
    EXPECT_EQ(r.ratio, 0.0);
}

TEST(MetricsDurationStat, ResetKeepsTheMarkAndRestartsTheSpan)
{
    Duration d;
    d.Start(100);
    d.Measure(150);
    const auto first = d.GetData(true);
    EXPECT_EQ(first.steps, 1u);

    const auto empty = d.GetData(false);
    EXPECT_EQ(empty.steps, 0u);
    // Min -1 tells an empty result from a run of zero intervals, whose min is 0; max is 0 in both.
    EXPECT_EQ(empty.min, -1);
    EXPECT_EQ(empty.max, 0);
    EXPECT_EQ(empty.ratio, 0.0);

    // The next Measure counts from the previous mark (150); the span has no
    // start until the next Start, so it runs from 0 and the ratio is tiny.
    d.Measure(170);
    // Resets again, so the 20 step is gone and the next Start can open the span: 10 busy over
    // 300..310.
    auto r = d.GetData(true);
    EXPECT_EQ(r.steps, 1u);
    EXPECT_EQ(r.max, 20);
    EXPECT_DOUBLE_EQ(r.ratio, 20.0 / 170.0);

    // After the next Start the span begins there.
    d.Start(300);
    d.Measure(310);
    r = d.GetData(false);
    EXPECT_DOUBLE_EQ(r.ratio, 1.0);
}

TEST(MetricsDurationStat, MeasureInterval)
{
    Duration d;
    d.MeasureInterval(0, 50); // no start: only marks
    EXPECT_EQ(d.GetData(false).steps, 0u);
    d.MeasureInterval(100, 130);
    d.MeasureInterval(200, 210);
    const auto r = d.GetData(false);
    EXPECT_EQ(r.steps, 2u);
    EXPECT_EQ(r.min, 10);
    EXPECT_EQ(r.max, 30);
    EXPECT_EQ(r.avg, 20);
    // The first mark was set to 50 by the first call: span 50..210.
    EXPECT_DOUBLE_EQ(r.ratio, 40.0 / 160.0);
}

TEST(MetricsDurationStat, CollectWithAndWithoutSteps)
{
    Duration d;
    ClientMetric m = d.Collect();
    EXPECT_EQ(m.GetType(), 0);
    EXPECT_EQ(std::get<ClientMetric::Counter>(m.value).value, 0);
    EXPECT_EQ(m.timestamp, 0);

    d.Start(1);
    d.Measure(4);
    // The timestamp is compared in units of ten ticks; the division rounds down, so the bound also
    // holds within one unit.
    const std::int64_t before = GetTimeTicks() / 10;
    m = d.Collect();
    EXPECT_EQ(m.GetType(), 3);
    EXPECT_GE(m.timestamp, before);
    EXPECT_TRUE(static_cast<const metrics::DurationStatData<long long>&>(
                    std::get<ClientMetric::DurationStat>(m.value)) == d.GetData(false));
    EXPECT_EQ(d.GetData(false).steps, 1u) << "Collect never resets";

    d.Reset();
    EXPECT_EQ(d.Collect().GetType(), 0);
}

TEST(MetricsValueStat, FiguresOfAddedValues)
{
    Value v;
    EXPECT_TRUE(v.GetData(false) == metrics::ValueStatData<double>());

    const std::int64_t before = GetTimeTicks();
    v.Add(2.5);
    const std::int64_t after = GetTimeTicks();
    auto r = v.GetData(false);
    EXPECT_EQ(r.steps, 1u);
    // The first value sets both bounds; a min that began at 0 would fail here.
    EXPECT_EQ(r.min, 2.5);
    EXPECT_EQ(r.max, 2.5);
    EXPECT_EQ(r.avg, 2.5);
    EXPECT_GE(r.maxTimePoint, before);
    EXPECT_LE(r.maxTimePoint, after);

    v.Add(-1.0);
    v.Add(4.0);
    v.SetPrecision(3);
    r = v.GetData(true);
    EXPECT_EQ(r.steps, 3u);
    EXPECT_EQ(r.min, -1.0);
    EXPECT_EQ(r.max, 4.0);
    // 2.5 - 1.0 + 4.0 = 5.5 over three values; the precision is only carried along and does not
    // round the mean.
    EXPECT_DOUBLE_EQ(r.avg, 5.5 / 3);
    EXPECT_EQ(r.precision, 3);

    // After the reset the next value starts afresh (old sum forgotten).
    v.Add(10.0);
    r = v.GetData(false);
    EXPECT_EQ(r.steps, 1u);
    EXPECT_EQ(r.avg, 10.0);
    EXPECT_EQ(r.min, 10.0);
}

TEST(MetricsValueStat, NaNLeavesMinAndMaxButSpoilsTheMean)
{
    Value v;
    v.Add(1.0);
    // Comparisons with NaN are false, so neither bound takes it, but the sum turns NaN and adding
    // 3.0 does not repair it. It goes in second because the first value sets both bounds.
    v.Add(std::numeric_limits<double>::quiet_NaN());
    v.Add(3.0);
    const auto r = v.GetData(false);
    EXPECT_EQ(r.steps, 3u);
    EXPECT_EQ(r.min, 1.0);
    EXPECT_EQ(r.max, 3.0);
    EXPECT_TRUE(std::isnan(r.avg));
}

TEST(MetricsValueStat, CollectWithAndWithoutValues)
{
    Value v;
    EXPECT_EQ(v.Collect().GetType(), 0);
    EXPECT_EQ(v.Collect().timestamp, 0);
    v.Add(7.0);
    const ClientMetric m = v.Collect();
    EXPECT_EQ(m.GetType(), 4);
    EXPECT_EQ(std::get<ClientMetric::ValueStat>(m.value).avg, 7.0);
    v.Reset();
    EXPECT_EQ(v.Collect().GetType(), 0);
    EXPECT_EQ(v.GetData(false).steps, 0u);
}
} // namespace
