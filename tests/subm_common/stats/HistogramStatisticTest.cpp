/*
 * Drives a HistogramStatistic with hand-written tick values and minute numbers, then checks its
 * counts, its buckets and the text line it writes. An event carries no value of its own: the
 * sample is the distance to the previous event, converted from the input rate to the unit rate, so
 * the first event only sets a starting point. A change of period writes the line to the process
 * debug log and clears the running figures, which stay readable through GetLastPeriod. The fixture
 * attaches a recording log, and the tests read the lines back from it.
 */
#include "stats/HistogramStatistic.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int64_t kHistogramT0 = 29000000; // minutes since 1970
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// The line carries the clock time of the maximum, which the tests do not choose. They take it from
// the figures and format it here, so that the whole line can be compared.
std::wstring TimeText(const UnpackedValue& time)
{
    wchar_t text[16];
    time.FormatTime(text, L':');
    return text;
}

class StatsHistogramStatistic : public testing::Test
{
protected:
    StatsHistogramStatistic() : m_log(std::make_shared<envtest::RecordingDebugLog>()), m_attach(m_log)
    {
        // Level 3 is enough for the line to be written; level 2 is not, as
        // NoLineWhenDisabledQuietOrEmpty shows.
        m_log->SetLoggingLevel(3);
    }

    // Milliseconds of a millisecond clock, limits 1 to 10.
    void ConfigureMs(bool noDeviations = false)
    {
        // Equal input and unit rates pass tick distances through unchanged: ticks 1000 and 1005
        // give the sample 5. The helper has to return void, because ASSERT_TRUE leaves it with a
        // plain return.
        ASSERT_TRUE(m_histogram.Configure(noDeviations, 1, 1000, 1000, 1, 10));
    }

    // Events at the given ticks, all in minute kHistogramT0.
    void Feed(const std::vector<int64_t>& ticks)
    {
        // The minute is the same for the whole list, so no period boundary can fall inside it and
        // clear the figures.
        for (int64_t tick : ticks)
            m_histogram.AddEvent(tick, kHistogramT0);
    }

    std::vector<std::wstring> LoggedTexts() const
    {
        std::vector<std::wstring> texts;
        for (const auto& record : m_log->Records())
        {
            // Checked on each read, so a test that looks at the texts also checks the level they
            // were written with.
            EXPECT_EQ(record.level, -1);
            texts.push_back(record.text);
        }
        return texts;
    }

    // Must stay declared before m_attach, which is built from it: members are initialised in the
    // order of declaration.
    std::shared_ptr<envtest::RecordingDebugLog> m_log;
    envtest::ScopedProcessDebugLog m_attach;
    HistogramStatistic m_histogram{L"Rtp receive"};
};

TEST_F(StatsHistogramStatistic, IntervalsAboveTheLimitGoToTheHighestBucket)
{
    ConfigureMs();
    // Intervals 5 and 25. With the limits 1 to 10, 25 is counted one above the upper limit, as 11,
    // and asking for 11 or for 25 reads that one bucket.
    Feed({1000, 1005, 1030});
    EXPECT_EQ(m_histogram.GetSampleCount(), 2u);
    EXPECT_EQ(m_histogram.GetBucketCount(5), 1u);
    EXPECT_EQ(m_histogram.GetBucketCount(11), 1u);
    EXPECT_EQ(m_histogram.GetBucketCount(25), 1u); // the same bucket
    EXPECT_EQ(m_histogram.GetBucketCount(10), 0u);
    EXPECT_EQ(m_histogram.GetMinValue(), 5.0);
    EXPECT_EQ(m_histogram.GetMaxValue(), 25.0); // the extremes are not clamped
}

TEST_F(StatsHistogramStatistic, IntervalConversion)
{
    struct Case
    {
        const char* name;
        int64_t inputRate;
        uint32_t unitRate;
        int64_t delta;
        double expected;
    };
    // The expected value is delta * unitRate / inputRate, rounded half up and held at 2147483647.
    // For example 15000 * 1000 / 10000000 = 1.5 becomes 2, while 14999 gives 1.4999 and becomes 1.
    // The long pause gives 2400000000, more than an int32_t holds.
    const Case cases[] = {
        {"1.5 ms rounded half up", 10000000, 1000, 15000, 2},
        {"just below half", 10000000, 1000, 14999, 1},
        {"same rates pass through", 1000, 1000, 7, 7},
        {"nanoseconds to microseconds", 1000000000, 1000000, 2500, 3},
        // A 40-minute pause in microseconds exceeds 32 bits: it must count as
        // the longest interval, not wrap into a negative one.
        {"long pause held at the 32-bit limit", 1000000000, 1000000, 2400000000000LL, kInt32Max},
        // delta * unit exceeds 64 bits.
        {"absurd interval", 1000000000, 1000, 10000000000000000LL, kInt32Max},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HistogramStatistic histogram(L"H");
        ASSERT_TRUE(histogram.Configure(false, 1, c.inputRate, c.unitRate, 0, 100));
        histogram.AddEvent(1000, kHistogramT0);
        histogram.AddEvent(1000 + c.delta, kHistogramT0);
        EXPECT_EQ(histogram.GetSampleCount(), 1u);
        EXPECT_EQ(histogram.GetMaxValue(), c.expected);
        EXPECT_EQ(histogram.GetMinValue(), c.expected);
        // The cast loses nothing, since a double holds each int32_t value exactly.
        EXPECT_EQ(histogram.GetBucketCount(static_cast<int32_t>(c.expected)), 1u);
    }
}

TEST_F(StatsHistogramStatistic, PeriodBoundaryWritesTheLineAndStartsAfresh)
{
    ConfigureMs();
    Feed({1000, 1005, 1015, 1020}); // intervals 5, 10, 5 in minute kHistogramT0
    EXPECT_TRUE(LoggedTexts().empty());

    // The interval of the closing event still belongs to the period that ends, so N is 4 and not
    // 3.
    m_histogram.AddEvent(1021, kHistogramT0 + 1); // interval 1, then the boundary
    const std::vector<std::wstring> texts = LoggedTexts();
    ASSERT_EQ(texts.size(), 1u);
    const HistogramStatistic::Figures& last = m_histogram.GetLastPeriod();
    EXPECT_EQ(last.sampleCount, 4u);
    EXPECT_EQ(last.minValue, 1.0);
    EXPECT_EQ(last.maxValue, 10.0);
    // 5 + 10 + 5 + 1 = 21 over 4 samples gives 5.25. J is the mean distance from that, (0.25 +
    // 4.75 + 0.25 + 4.25) / 4 = 2.375. S is the root of the mean squared distance, 40.75 / 4 =
    // 10.1875, which gives 3.19179. Both divide by N, not by N - 1.
    EXPECT_DOUBLE_EQ(last.mean, 21.0 / 4);
    EXPECT_EQ(texts[0], L"STATISTICS: Rtp receive: N=4, E=5.25, J=2.375, S=3.19179, Min=1, Max=10(" +
                            TimeText(last.maxTime) + L"), Unit=1/1000");

    // The event that closed the period stays as the previous one: the next
    // event is counted.
    EXPECT_EQ(m_histogram.GetSampleCount(), 0u);
    m_histogram.AddEvent(1024, kHistogramT0 + 1);
    EXPECT_EQ(m_histogram.GetSampleCount(), 1u);
    EXPECT_EQ(m_histogram.GetBucketCount(3), 1u);
}

TEST_F(StatsHistogramStatistic, LineWithHistogramAndWithoutDeviations)
{
    // true leaves J and S out of the line.
    ConfigureMs(true);
    m_histogram.SetPrintHistogram(true);
    // The mean uses the clamped values, (5 + 5 + 0 + 11) / 4 = 5.25, while Min and Max show the
    // real 0 and 25. The histogram part is in percent: one sample of four is 25, two are 50.
    Feed({1000, 1005, 1010, 1010, 1035}); // intervals 5, 5, 0, 25
    // Log also fills the figures of the last period, which is why maxTime can be taken from them
    // below.
    m_histogram.Log();
    const std::vector<std::wstring> texts = LoggedTexts();
    ASSERT_EQ(texts.size(), 1u);
    // 0 and 25 are counted as the outer values 0 and 11.
    EXPECT_EQ(texts[0], L"STATISTICS: Rtp receive: N=4, E=5.25, Min=0, Max=25(" +
                            TimeText(m_histogram.GetLastPeriod().maxTime) +
                            L"), Unit=1/1000 Histogram:  least:25 [5]:50 greatest:25");
    // Log alone does not reset.
    EXPECT_EQ(m_histogram.GetSampleCount(), 4u);
}

TEST_F(StatsHistogramStatistic, NoLineWhenDisabledQuietOrEmpty)
{
    struct Case
    {
        const char* name;
        int32_t level;
        bool enabled;
        bool withLog;
        bool withEvents;
    };
    // Each row takes away one condition for a line and keeps the others: the level, the enabled
    // flag, an attached log, at least one interval.
    const Case cases[] = {
        {"level 2", 2, true, true, true},
        {"disabled", 3, false, true, true},
        {"no debug log", 3, true, false, true},
        {"no intervals", 3, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        log->SetLoggingLevel(c.level);
        envtest::ScopedProcessDebugLog attach(c.withLog ? log : nullptr);
        HistogramStatistic histogram(L"H");
        ASSERT_TRUE(histogram.Configure(false, 1, 1000, 1000, 1, 10));
        histogram.SetEnabled(c.enabled);
        histogram.AddEvent(1000, kHistogramT0);
        if (c.withEvents)
        {
            histogram.AddEvent(1005, kHistogramT0);
            histogram.AddEvent(1006, kHistogramT0 + 1); // boundary
            EXPECT_TRUE(log->Records().empty());
            // The figures are reset at the boundary all the same.
            EXPECT_EQ(histogram.GetSampleCount(), 0u);
            // The interval 1010 - 1006 = 4 gives the new period a sample, so LogAndReset below has
            // something it could write.
            histogram.AddEvent(1010, kHistogramT0 + 1);
        }
        histogram.LogAndReset();
        EXPECT_TRUE(log->Records().empty());
    }
}

TEST_F(StatsHistogramStatistic, LongerPeriodAndOwnerReset)
{
    ASSERT_TRUE(m_histogram.Configure(false, 5, 1000, 1000, 1, 10));
    // kHistogramT0 is a multiple of 5, so the minutes +1 to +4 share one period and +5 opens the
    // next.
    m_histogram.AddEvent(1000, kHistogramT0 + 1);
    m_histogram.AddEvent(1002, kHistogramT0 + 1);
    m_histogram.AddEvent(1004, kHistogramT0 + 4); // same five-minute period
    EXPECT_TRUE(LoggedTexts().empty());
    m_histogram.AddEvent(1006, kHistogramT0 + 5);
    ASSERT_EQ(LoggedTexts().size(), 1u);
    EXPECT_EQ(m_histogram.GetLastPeriod().sampleCount, 3u);

    // After the owner's reset the next event only starts the interval.
    m_histogram.AddEvent(1008, kHistogramT0 + 5);
    // A period boundary keeps the previous event, while this call drops it too: 1010 has nothing
    // to measure from, and 1012 gives the first sample.
    m_histogram.LogAndReset();
    EXPECT_EQ(LoggedTexts().size(), 2u);
    m_histogram.AddEvent(1010, kHistogramT0 + 5);
    EXPECT_EQ(m_histogram.GetSampleCount(), 0u);
    m_histogram.AddEvent(1012, kHistogramT0 + 5);
    EXPECT_EQ(m_histogram.GetSampleCount(), 1u);
}

TEST_F(StatsHistogramStatistic, InvalidConfigurationIsRefused)
{
    struct Case
    {
        const char* name;
        int64_t inputRate;
        uint32_t unitRate;
        int32_t lower, upper;
    };
    // Values outside the limits are counted as lower - 1 and upper + 1, so both of these must fit
    // into an int32_t. That rules out the smallest int32_t as the lower limit and the largest as
    // the upper one.
    const Case cases[] = {
        {"input rate 0", 0, 1000, 1, 10},
        {"negative input rate", -5, 1000, 1, 10},
        {"unit rate 0", 1000, 0, 1, 10},
        {"equal limits", 1000, 1000, 5, 5},
        {"reversed limits", 1000, 1000, 10, 1},
        {"no room below", 1000, 1000, std::numeric_limits<int32_t>::min(), 0},
        {"no room above", 1000, 1000, 0, kInt32Max},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HistogramStatistic histogram(L"H");
        EXPECT_FALSE(histogram.Configure(false, 1, c.inputRate, c.unitRate, c.lower, c.upper));
        // Still unconfigured: events are ignored rather than crashing.
        histogram.AddEvent(1000, kHistogramT0);
        histogram.AddEvent(1005, kHistogramT0);
        EXPECT_EQ(histogram.GetSampleCount(), 0u);
        histogram.LogAndReset();
    }

    // A refused configuration keeps the previous one.
    ConfigureMs();
    // The refusal leaves the rates and limits of ConfigureMs in force, so the interval 5 still
    // lands in bucket 5.
    EXPECT_FALSE(m_histogram.Configure(false, 1, 1000, 0, 1, 10));
    Feed({1000, 1005});
    EXPECT_EQ(m_histogram.GetBucketCount(5), 1u);
}

TEST_F(StatsHistogramStatistic, LiveClockEventsAreCounted)
{
    ConfigureMs();
    m_histogram.AddEvent(1000);
    m_histogram.AddEvent(1004);
    EXPECT_EQ(m_histogram.GetBucketCount(4), 1u);
}
} // namespace
