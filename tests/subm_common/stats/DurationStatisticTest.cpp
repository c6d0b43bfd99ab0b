/*
 * Feeds a duration statistic hand-picked start and end ticks and checks the figures, the text line
 * and the log record that come out. Steps enter through Begin and End or through AddInterval, and
 * Snapshot turns the collected raw ticks into reported values by applying scale and divisor. Print
 * and Log each write the line and then empty the statistic. Most tests pass small invented ticks,
 * so the results can be worked out by hand; only the time of the longest step comes from the
 * clock.
 */
#include "stats/DurationStatistic.h"

#include "EnvTestDebugLog.h"
#include "stats/StatsTestUtil.h"
#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Reset sets the divisor and scale. The defaults of 1 and 1.0 report raw ticks unchanged.
DurationStatistic MakeStatistic(int32_t divisor = 1, double scale = 1.0)
{
    DurationStatistic statistic(L"STATISTICS: Test (mks)");
    statistic.Reset(divisor, scale);
    return statistic;
}

TEST(StatsDurationStatistic, TwoStepsGiveAllFigures)
{
    DurationStatistic statistic = MakeStatistic();
    statistic.Begin(100);
    statistic.End(150);
    // Taken between the two steps, so the later check fails if maxTime still belongs to the
    // 50-tick step. These are clock readings, unrelated to the ticks given to Begin and End.
    const int64_t before = GetTimeTicks();
    statistic.Begin(200);
    statistic.End(260);
    const int64_t after = GetTimeTicks();

    const DurationSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(*s.name, L"STATISTICS: Test (mks)");
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.min, 50);
    EXPECT_EQ(s.max, 60);
    EXPECT_EQ(s.sum, 110);
    EXPECT_EQ(s.avg, 55);
    // From the first start to the last end, 260 - 100, with the idle 50 ticks between the steps
    // included. The ratio is the busy share of it, 110 / 160.
    EXPECT_EQ(s.span, 160);
    EXPECT_DOUBLE_EQ(s.ratio, 0.6875);
    // The longest step was the second one.
    EXPECT_GE(s.maxTime, before);
    EXPECT_LE(s.maxTime, after);
}

TEST(StatsDurationStatistic, ScaleThenDivisorApplyToEveryReportedFigure)
{
    struct Case
    {
        int32_t divisor;
        double scale;
        int64_t max, min, avg, sum, span;
    };
    // Steps of 1000 and 300 ticks from 10,000 to 13,000: raw max 1000, min
    // 300, avg 650, sum 1300, span 3000.
    const Case cases[] = {
        {1, 1.0, 1000, 300, 650, 1300, 3000},
        {2, 0.5, 250, 75, 162, 325, 750}, // scaled values truncated, then divided
        {1, 0.001, 1, 0, 0, 1, 3},        // e.g. nanoseconds to microseconds
        {3, 1.0, 333, 100, 216, 433, 1000},
        {0, 1.0, 1000, 300, 650, 1300, 3000}, // a divisor below 2 is not applied
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "divisor " << c.divisor << " scale " << c.scale);
        DurationStatistic statistic = MakeStatistic(c.divisor, c.scale);
        statistic.AddInterval(10000, 11000);
        // Leaves a gap of 1700 ticks after the first step, which counts in the span but not in the
        // sum.
        statistic.AddInterval(12700, 13000);
        const DurationSnapshot s = statistic.Snapshot(false);
        EXPECT_EQ(s.count, 2);
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.avg, c.avg);
        EXPECT_EQ(s.sum, c.sum);
        EXPECT_EQ(s.span, c.span);
        EXPECT_DOUBLE_EQ(s.ratio, 1300.0 / 3000.0); // the ratio is of raw ticks
    }
}

TEST(StatsDurationStatistic, HugeScaledFigureSaturatesInsteadOfOverflowing)
{
    DurationStatistic statistic = MakeStatistic(1, 1e12);
    // The step is 10,000,000,000 ticks long, and times 1e12 that is 1e22, well above the int64_t
    // maximum of about 9.2e18. It starts at 1 because a start of 0 counts as no start.
    statistic.AddInterval(1, 10000000001);
    const DurationSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(s.max, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(s.sum, std::numeric_limits<int64_t>::max());
}

TEST(StatsDurationStatistic, NoStepsReportsEmptyFigures)
{
    // Also with a scale: the "none" minimum must stay -1, and no division by
    // the zero count happens.
    DurationStatistic statistic = MakeStatistic(2, 1000.0);
    const DurationSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(s.count, 0);
    // Scaled like the other figures, -1 would come out as -1 * 1000 / 2 = -500.
    EXPECT_EQ(s.min, -1);
    EXPECT_EQ(s.max, 0);
    EXPECT_EQ(s.avg, 0);
    EXPECT_EQ(s.span, 0);
    EXPECT_EQ(s.ratio, 0.0);
}

TEST(StatsDurationStatistic, EndWithoutBeginMeasuresFromThePreviousEnd)
{
    DurationStatistic statistic = MakeStatistic();
    statistic.End(100); // only marks the start
    statistic.End(130);
    // Each End also becomes the start of the next step, giving 130 - 100 = 30 and 200 - 130 = 70.
    // No time lies between such steps, hence the ratio of 1.
    statistic.End(200);
    const DurationSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.min, 30);
    EXPECT_EQ(s.max, 70);
    EXPECT_EQ(s.span, 100); // from the first End
    EXPECT_DOUBLE_EQ(s.ratio, 1.0);
}

TEST(StatsDurationStatistic, AddIntervalWithoutStartOnlyMarksTheEnd)
{
    DurationStatistic statistic = MakeStatistic();
    // A start of 0 means unknown, so no 500-tick step is counted, but the span now begins at 500
    // and ends at 700.
    statistic.AddInterval(0, 500);
    EXPECT_EQ(statistic.GetCount(), 0);
    statistic.AddInterval(600, 700);
    const DurationSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.sum, 100);
    EXPECT_EQ(s.span, 200); // from the marked end at 500
    EXPECT_DOUBLE_EQ(s.ratio, 0.5);
}

TEST(StatsDurationStatistic, ClearKeepsTheStepInProgressAndResetDropsIt)
{
    DurationStatistic cleared = MakeStatistic(2, 0.5);
    cleared.Begin(100);
    cleared.Snapshot(true); // clears as Clear does
    // Counts as a step only because the start at 100 survived the clearing; without it this End
    // would merely mark a start.
    cleared.End(180);
    DurationSnapshot s = cleared.Snapshot(false);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.max, 20); // 80 * 0.5 / 2: scale and divisor kept

    DurationStatistic reset = MakeStatistic();
    reset.Begin(100);
    reset.Reset(1, 1.0);
    // With the start dropped, this End is the first mark again and the count stays 0.
    reset.End(180);
    EXPECT_EQ(reset.Snapshot(false).count, 0);
}

TEST(StatsDurationStatistic, LineTexts)
{
    DurationSnapshot snapshot;
    snapshot.name = std::make_shared<const std::wstring>(L"STATISTICS: KvsFiler: WriteTotal (mks)");
    // With no steps the line stops after the count, as the other figures would mean nothing.
    EXPECT_EQ(snapshot.ToString(), L"STATISTICS: KvsFiler: WriteTotal (mks): steps=0");

    snapshot.count = 12;
    snapshot.max = 845;
    snapshot.maxTime = statstest::kSomeTime;
    snapshot.avg = 210;
    snapshot.min = 97;
    // Printed with six decimals, so the last digit is lost and 0.000042 remains.
    snapshot.ratio = 0.0000421;
    EXPECT_EQ(snapshot.ToString(), L"STATISTICS: KvsFiler: WriteTotal (mks): steps=12 max=845" +
                                       statstest::AtLocalTime(statstest::kSomeTime) +
                                       L" avg=210 min=97 ratio=0.000042");

    // The caller's stream keeps its own format afterwards.
    std::wostringstream stream;
    stream << std::hex << snapshot << L" " << 255;
    // The snapshot's own numbers stay decimal although the stream is set to hex (steps=12, not c),
    // and the 255 after it still prints as ff.
    EXPECT_EQ(stream.str(), snapshot.ToString() + L" ff");
}

TEST(StatsDurationStatistic, PrintWritesAndClears)
{
    DurationStatistic statistic = MakeStatistic();
    statistic.AddInterval(100, 150);
    std::wostringstream stream;
    statistic.Print(stream);
    // Only the start is compared, since the time of the longest step follows it.
    EXPECT_EQ(stream.str().rfind(L"STATISTICS: Test (mks): steps=1 max=50", 0), 0u) << stream.str();
    EXPECT_EQ(statistic.GetCount(), 0);

    std::wostringstream empty;
    // Printing an empty statistic still writes a line, and nothing of the first step is left in
    // it.
    statistic.Print(empty);
    EXPECT_EQ(empty.str(), L"STATISTICS: Test (mks): steps=0");
}

TEST(StatsDurationStatistic, LogWritesOneRecordWithoutLevelAndClears)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    {
        envtest::ScopedProcessDebugLog attach(log);
        DurationStatistic statistic = MakeStatistic();
        statistic.AddInterval(100, 150);
        statistic.Log();
        EXPECT_EQ(statistic.GetCount(), 0);
        // A second call with nothing collected still makes a record, which is why two are
        // expected.
        statistic.Log();
    }
    const auto records = log->Records();
    // Stops the test here if the number is wrong, because the lines below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, -1);
    EXPECT_EQ(records[0].text.rfind(L"STATISTICS: Test (mks): steps=1 max=50 at ", 0), 0u) << records[0].text;
    EXPECT_EQ(records[1].text, L"STATISTICS: Test (mks): steps=0");

    // Without a debug log nothing is written, and the statistic is still
    // cleared.
    envtest::ScopedProcessDebugLog detach(nullptr);
    DurationStatistic statistic = MakeStatistic();
    statistic.AddInterval(100, 150);
    statistic.Log();
    EXPECT_EQ(statistic.GetCount(), 0);
}
} // namespace
