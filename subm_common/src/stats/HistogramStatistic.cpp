/*
 * Turns event ticks into a histogram and one log line per period. AddEvent takes the difference to
 * the previous tick, converts it to the unit rate and adds one to the bucket of the result; per
 * event only the buckets, the extremes and the sample count are updated. Log works out the mean
 * and the deviations from the buckets before FormatLine reads them. Configure has to succeed
 * first, because it sizes the buckets and sets the rate that the conversion divides by.
 */
#include "stats/HistogramStatistic.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "stats/PeriodicTrigger.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// The 32-bit limits the wrong way round, so that after the first interval both extremes equal it,
// whatever its value.
constexpr double kInitialMin = 2147483647.0;
constexpr double kInitialMax = -2147483648.0;

// A plain cast could turn 3000000000 into a negative number; here it becomes 2147483647.
int32_t ClampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// (delta * unit + rounding) / inputRate; a result out of the 64-bit range
// (only for absurd intervals) is computed in floating point instead of
// wrapping.
int64_t ConvertInterval(int64_t delta, uint32_t unit, int64_t rounding, int64_t inputRate)
{
    int64_t scaled = 0;
    // The builtins return true on overflow, so the integer path is taken only when both steps fit.
    // With a unit of 1000 and an input rate of 10000000, a delta of 205000 gives (205000000 +
    // 5000000) / 10000000 = 21.
    if (!__builtin_mul_overflow(delta, static_cast<int64_t>(unit), &scaled) &&
        !__builtin_add_overflow(scaled, rounding, &scaled))
        return scaled / inputRate;
    const long double value = (static_cast<long double>(delta) * unit + rounding) / static_cast<long double>(inputRate);
    // Both limits are tested before the cast, because converting a floating-point value outside
    // the target range is undefined.
    if (value >= static_cast<long double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (value <= static_cast<long double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}
} // namespace

HistogramStatistic::HistogramStatistic(const std::wstring& name) : m_name(name) {}

bool HistogramStatistic::Configure(bool noDeviations, uint32_t periodMinutes, int64_t inputRate, uint32_t unitRate,
                                   int32_t lowerLimit, int32_t upperLimit)
{
    // The outer buckets lie one below and one above the limits, so the
    // limits must leave room for them in the 32-bit range.
    if (inputRate < 1 || unitRate == 0 || lowerLimit >= upperLimit ||
        lowerLimit == std::numeric_limits<int32_t>::min() || upperLimit == std::numeric_limits<int32_t>::max())
        return false;

    m_unitRate = unitRate;
    m_inputRate = inputRate;
    // Limits 0 and 100 give a low value of -1, a high value of 101 and 103 buckets: one for each
    // value from 0 to 100 and the two outer ones.
    m_highValue = upperLimit + 1;
    m_lowValue = lowerLimit - 1;
    m_noDeviations = noDeviations;
    m_rounding = inputRate / 2;
    // Widened to 64 bits first, since the span between two 32-bit limits may not fit in 32 bits.
    m_buckets.resize(static_cast<size_t>(static_cast<int64_t>(upperLimit) - lowerLimit + 3));
    m_periodMinutes = periodMinutes == 0 ? 1 : periodMinutes;
    // resize keeps counts that were already there, so they must be cleared. Reset also copies the
    // new unit rate to m_currentUnit, which CurrentFigures reads next.
    Reset();
    m_lastPeriod = CurrentFigures();
    return true;
}

void HistogramStatistic::AddEvent(int64_t tick)
{
    // The wall clock is read only when an interval is counted.
    AddEvent(tick, m_previousTick != 0 && !m_buckets.empty() ? PeriodicTrigger::NowMinutes() : 0);
}

void HistogramStatistic::AddEvent(int64_t tick, int64_t nowMinutes)
{
    if (m_buckets.empty())
        return; // not configured: no rate to convert with, no bucket to count in

    // A previous tick of 0 stands for no earlier event, so the first event after a Reset is just a
    // starting point.
    if (m_previousTick != 0)
    {
        // Subtracted as unsigned, because a signed difference of two distant ticks could overflow,
        // which is undefined.
        const int64_t delta = static_cast<int64_t>(static_cast<uint64_t>(tick) - static_cast<uint64_t>(m_previousTick));
        const int64_t converted = m_inputRate == static_cast<int64_t>(m_unitRate)
                                      ? delta
                                      : ConvertInterval(delta, m_currentUnit, m_rounding, m_inputRate);
        // Held at the 32-bit limits: a long pause must count as a long
        // interval, not wrap into a negative one.
        const int32_t value = ClampToInt32(converted);

        // The extremes take the value before it is held to the outer buckets. With an upper limit
        // of 100, an interval of 250 shows as Max=250 but enters the mean as 101.
        if (value > m_maxValue)
        {
            m_maxValue = value;
            m_maxTime.SetLocalNow();
        }
        if (value < m_minValue)
            m_minValue = value;

        const int32_t bucket = value < m_lowValue ? m_lowValue : value > m_highValue ? m_highValue : value;
        // The low value is the offset of the first bucket: with a low value of -1, the value 20 is
        // counted at index 21.
        ++m_buckets[static_cast<size_t>(static_cast<int64_t>(bucket) - m_lowValue)];
        ++m_sampleCount;

        const int64_t period = PeriodicTrigger::PeriodStart(nowMinutes, m_periodMinutes);
        // The interval is already counted at this point, so the one that crosses the boundary
        // belongs to the line of the old period.
        if (period != m_currentPeriod)
        {
            const int64_t oldPeriod = m_currentPeriod;
            m_currentPeriod = period;
            // 0 means that no period was seen yet; the first interval then sets the period and
            // writes nothing.
            if (oldPeriod != 0)
            {
                Log();
                Reset();
            }
        }
    }
    // Must follow the Reset above, which zeroes it. That way the next interval is measured from
    // this event and none is lost at a period change.
    m_previousTick = tick;
}

void HistogramStatistic::Log()
{
    if (!m_enabled || m_sampleCount == 0)
        return;
    std::shared_ptr<IDebugLog> debugLog = GetProcessDebugLog();
    if (!debugLog || debugLog->GetLoggingLevel() <= 2)
        return;
    // Fills the members that FormatLine prints, and m_lastPeriod. When one of the checks above
    // returns early, m_lastPeriod keeps its older figures.
    ComputeFigures();
    debugLog->Log(FormatLine());
}

// Unlike the period change in AddEvent, this leaves no previous tick, so the next event counts no
// interval.
void HistogramStatistic::LogAndReset()
{
    Log();
    Reset();
}

// Leaves m_currentPeriod and m_lastPeriod alone, so period tracking goes on and the last reported
// figures stay readable.
void HistogramStatistic::Reset()
{
    for (uint64_t& count : m_buckets)
        count = 0;
    m_previousTick = 0;
    m_currentUnit = m_unitRate;
    m_sampleCount = 0;
    m_mean = 0.0;
    m_stdDeviation = 0.0;
    m_meanAbsDeviation = 0.0;
    m_minValue = kInitialMin;
    m_maxValue = kInitialMax;
    m_maxTime.SetLocalNow();
}

uint64_t HistogramStatistic::GetBucketCount(int32_t value) const
{
    if (m_buckets.empty())
        return 0;
    const int32_t bucket = value < m_lowValue ? m_lowValue : value > m_highValue ? m_highValue : value;
    return m_buckets[static_cast<size_t>(static_cast<int64_t>(bucket) - m_lowValue)];
}

// Two passes, as the deviations need the finished mean. Intervals 10, 10, 20 and 40 give a mean of
// 20, a mean absolute deviation of 40 / 4 = 10 and a standard deviation of sqrt(600 / 4), about
// 12.2. The divisor is the full count, not the count less one.
void HistogramStatistic::ComputeFigures()
{
    if (m_sampleCount == 0)
        return;
    const double count = static_cast<double>(m_sampleCount);
    double total = 0.0;
    for (size_t i = 0; i < m_buckets.size(); ++i)
        total += static_cast<double>(m_buckets[i]) * static_cast<double>(m_lowValue + static_cast<int64_t>(i));
    m_mean = total / count;

    double absolute = 0.0;
    double squares = 0.0;
    for (size_t i = 0; i < m_buckets.size(); ++i)
    {
        if (m_buckets[i] == 0)
            continue;
        const double weight = static_cast<double>(m_buckets[i]);
        const double deviation = static_cast<double>(m_lowValue + static_cast<int64_t>(i)) - m_mean;
        absolute += weight * std::fabs(deviation);
        squares += weight * deviation * deviation;
    }
    m_meanAbsDeviation = absolute / count;
    m_stdDeviation = std::sqrt(squares / count);
    m_lastPeriod = CurrentFigures();
}

HistogramStatistic::Figures HistogramStatistic::CurrentFigures() const
{
    Figures figures;
    figures.unit = m_currentUnit;
    figures.sampleCount = m_sampleCount;
    figures.mean = m_mean;
    figures.stdDeviation = m_stdDeviation;
    figures.meanAbsDeviation = m_meanAbsDeviation;
    figures.minValue = m_minValue;
    figures.maxValue = m_maxValue;
    figures.maxTime = m_maxTime;
    return figures;
}

std::wstring HistogramStatistic::FormatLine() const
{
    std::wostringstream line;
    // The classic locale keeps digit grouping and decimal commas out of the line, whatever the
    // global locale is.
    line.imbue(std::locale::classic());
    line << L"STATISTICS: " << m_name << L":";
    line << L" N=" << m_sampleCount << L", E=" << m_mean;
    if (!m_noDeviations)
        line << L", J=" << m_meanAbsDeviation << L", S=" << m_stdDeviation;
    wchar_t time[16];
    m_maxTime.FormatTime(time, L':');
    line << L", Min=" << m_minValue << L", Max=" << m_maxValue << L"(" << time << L")";
    line << L", Unit=1/" << m_currentUnit;
    if (m_printHistogram)
    {
        line << L" Histogram: ";
        const double count = static_cast<double>(m_sampleCount);
        for (size_t i = 0; i < m_buckets.size(); ++i)
        {
            if (m_buckets[i] == 0)
                continue;
            const int64_t value = m_lowValue + static_cast<int64_t>(i);
            if (value == m_lowValue)
                line << L" least:";
            else if (value == m_highValue)
                line << L" greatest:";
            else
                line << L" [" << value << L"]:";
            // Share in percent: 3 of 12 intervals print as 25.
            line << static_cast<double>(m_buckets[i]) / count * 100;
        }
    }
    return std::move(line).str();
}
