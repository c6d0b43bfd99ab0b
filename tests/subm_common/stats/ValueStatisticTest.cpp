/*
 * Adds known samples to a ValueStatistic and checks the ValueSnapshot it returns and the text made
 * from it. Snapshot hands out the figures and, when given true, clears the count, which makes the
 * next sample start a new minimum, maximum and sum. The text is checked on snapshots filled by
 * hand, so that the average and the time of the maximum are fixed.
 */
#include "stats/ValueStatistic.h"

#include "stats/StatsTestUtil.h"
#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
TEST(StatsValueStatistic, SamplesGiveScaledFigures)
{
    struct Case
    {
        double scale;
        uint64_t min, max;
        double avg;
    };
    // Samples 5, 2, 9: sum 16.
    const Case cases[] = {
        {1.0, 2, 9, 16.0 / 3},
        {0.5, 1, 4, 8.0 / 3}, // min and max truncated after scaling
        {1000.0, 2000, 9000, 16000.0 / 3},
    };
    // With scale 0.5 the maximum 9 becomes 4.5 and is cut to 4, but the average is 16 * 0.5 / 3
    // and keeps its fraction. It is not made from cut values, which would give (2 + 1 + 4) / 3.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        ValueStatistic statistic(L"STATISTICS: Queue", c.scale, 2);
        // The time of the maximum comes from the clock, so it can only be bounded by a reading on
        // either side.
        const int64_t before = GetTimeTicks();
        for (uint64_t value : {5u, 2u, 9u})
            statistic.Add(value);
        const int64_t after = GetTimeTicks();
        const ValueSnapshot s = statistic.Snapshot(false);
        EXPECT_EQ(*s.name, L"STATISTICS: Queue");
        EXPECT_EQ(s.count, 3u);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.max, c.max);
        EXPECT_DOUBLE_EQ(s.avg, c.avg);
        EXPECT_EQ(s.precision, 2);
        EXPECT_GE(s.maxTime, before);
        EXPECT_LE(s.maxTime, after);
    }
}

TEST(StatsValueStatistic, ResetCountMakesTheNextSampleStartAfresh)
{
    ValueStatistic statistic(L"V", 1.0, 0);
    statistic.Add(100);
    statistic.Add(1);
    // The returned snapshot still counts both samples; the clearing shows from the next read on.
    EXPECT_EQ(statistic.Snapshot(true).count, 2u);
    EXPECT_EQ(statistic.GetCount(), 0u);

    // Without a fresh start the minimum would stay 1 and the maximum 100.
    statistic.Add(7);
    ValueSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(s.min, 7u);
    EXPECT_EQ(s.max, 7u);
    EXPECT_DOUBLE_EQ(s.avg, 7.0); // the old sum is gone

    statistic.ClearCount();
    statistic.Add(3);
    statistic.Add(4);
    s = statistic.Snapshot(false);
    EXPECT_EQ(s.min, 3u);
    EXPECT_EQ(s.max, 4u);
    EXPECT_DOUBLE_EQ(s.avg, 3.5);
}

TEST(StatsValueStatistic, NoSamplesGiveAZeroAverageNotNaN)
{
    ValueStatistic statistic(L"V", 0.25, 1);
    const ValueSnapshot s = statistic.Snapshot(false);
    EXPECT_EQ(s.count, 0u);
    EXPECT_FALSE(std::isnan(s.avg));
    EXPECT_EQ(s.avg, 0.0);
    // Without samples the line ends after the step count.
    EXPECT_EQ(s.ToString(), L"V: steps=0");
}

TEST(StatsValueStatistic, LineTexts)
{
    struct Case
    {
        int32_t precision;
        double avg;
        const wchar_t* avgText;
    };
    // The precision is the number of decimals in fixed notation; the default stream format would
    // turn 1234567.3 into 1.23457e+06.
    const Case cases[] = {
        {2, 16.0 / 3, L"5.33"},
        {0, 16.0 / 3, L"5"},
        {3, 0.5, L"0.500"},
        {1, 1234567.3, L"1234567.3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.precision);
        ValueSnapshot s;
        s.name = std::make_shared<const std::wstring>(L"STATISTICS: Queue");
        s.count = 3;
        s.max = 9;
        s.min = 2;
        s.avg = c.avg;
        s.maxTime = statstest::kSomeTime;
        s.precision = c.precision;
        const std::wstring expected = L"STATISTICS: Queue: steps=3 max=9" +
                                      statstest::AtLocalTime(statstest::kSomeTime) + L" avg=" + c.avgText + L" min=2";
        EXPECT_EQ(s.ToString(), expected);

        // Written to a caller's stream, whose format stays as it was.
        std::wostringstream stream;
        // If the fixed format with 0 decimals stayed on the stream, 0.125 would be printed as 0.
        stream << s << L" " << 0.125;
        EXPECT_EQ(stream.str(), expected + L" 0.125");
    }
}
} // namespace
