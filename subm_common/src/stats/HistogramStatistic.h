#pragma once
// Measures the intervals between successive events (for example the arrival
// of packets): each interval is converted into a chosen unit and counted in a
// histogram of integer values, with minimum, maximum, mean and two deviation
// figures. Once per period of whole minutes the first event of a new period
// writes one "STATISTICS: " line and the figures start afresh.
//
// No lock: used by one thread at a time or under its owner's lock.

#include "core/UnpackedValue.h"

#include <cstdint>
#include <string>
#include <vector>

class HistogramStatistic
{
public:
    // The figures of one period.
    struct Figures
    {
        uint32_t unit = 0;
        uint64_t sampleCount = 0;
        double mean = 0.0;
        double stdDeviation = 0.0;
        double meanAbsDeviation = 0.0;
        double minValue = 0.0;
        double maxValue = 0.0;
        UnpackedValue maxTime;
    };

    explicit HistogramStatistic(const std::wstring& name);

    // `inputRate`: event-time ticks per second, at least 1; `unitRate`: units
    // per second of the counted values (1000 for milliseconds), not 0;
    // values below `lowerLimit` and above `upperLimit` (lowerLimit <
    // upperLimit) are counted in one bucket each. Starts afresh. An invalid
    // configuration changes nothing and returns false; until a valid one,
    // events are ignored.
    [[nodiscard]] bool Configure(bool noDeviations, uint32_t periodMinutes, int64_t inputRate, uint32_t unitRate, int32_t lowerLimit,
                   int32_t upperLimit);

    // One event at `tick` (in units of the input rate).
    void AddEvent(int64_t tick);
    // The same with the current time given in minutes since 1970 (UTC).
    void AddEvent(int64_t tick, int64_t nowMinutes);

    // Writes the line to the process debug log, when enabled, when the log's
    // level is above 2 and when there were intervals; does not reset.
    void Log();
    void LogAndReset();
    void Reset();

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool IsEnabled() const { return m_enabled; }
    // Adds the share of each non-empty bucket to the line.
    void SetPrintHistogram(bool printHistogram) { m_printHistogram = printHistogram; }

    // The figures of the last period whose line was written.
    const Figures& GetLastPeriod() const { return m_lastPeriod; }
    uint64_t GetSampleCount() const { return m_sampleCount; }
    double GetMinValue() const { return m_minValue; }
    double GetMaxValue() const { return m_maxValue; }
    // Count of the bucket of `value` (clamped to the outer buckets); 0 before
    // Configure.
    uint64_t GetBucketCount(int32_t value) const;

private:
    void ComputeFigures();
    Figures CurrentFigures() const;
    std::wstring FormatLine() const;

    std::wstring m_name;
    std::vector<uint64_t> m_buckets;
    int64_t m_inputRate = 0;
    uint32_t m_unitRate = 0;
    int32_t m_lowValue = 0;
    int32_t m_highValue = 0;
    int64_t m_rounding = 0;
    int64_t m_previousTick = 0;
    uint32_t m_currentUnit = 0;
    uint64_t m_sampleCount = 0;
    double m_mean = 0.0;
    double m_stdDeviation = 0.0;
    double m_meanAbsDeviation = 0.0;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    UnpackedValue m_maxTime;
    Figures m_lastPeriod;
    bool m_noDeviations = false;
    int64_t m_currentPeriod = 0;
    uint32_t m_periodMinutes = 1;
    bool m_enabled = true;
    bool m_printHistogram = false;
};
