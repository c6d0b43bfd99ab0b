#pragma once
// Accumulates measured durations (performance-counter ticks): count,
// minimum, maximum with the time it occurred, sum, and the busy ratio (the
// measured time against the time spanned by the measurements). Owners write
// one line a minute and start afresh.
//
// No lock: used by one thread at a time or under its owner's lock.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "stats/DurationAccumulator.h"

// The reported figures of a DurationStatistic.
struct DurationSnapshot
{
    std::shared_ptr<const std::wstring> name;
    int32_t count = 0;
    int64_t min = -1;
    int64_t max = 0;
    int64_t avg = 0;
    int64_t sum = 0;
    // Counter ticks from the first step start to the last step end.
    int64_t span = 0;
    // sum / span; 0 when span is 0.
    double ratio = 0.0;
    // System time of the longest step, 100-nanosecond units since 1970.
    int64_t maxTime = 0;

    // "<name>: steps=<count>" and, with steps, " max=.. at hh:mm:ss avg=..
    // min=.. ratio=0.000000".
    std::wostream& Print(std::wostream& stream) const;
    std::wstring ToString() const;
    // Writes the line as one record without level to the process debug log
    // (nothing when there is none).
    void Log() const;
};

std::wostream& operator<<(std::wostream& stream, const DurationSnapshot& snapshot);

class DurationStatistic
{
public:
    explicit DurationStatistic(const std::wstring& name);

    // Starts afresh and sets how the figures are reported: multiplied by
    // `scale` (e.g. 1,000,000 / GetPerfFrequency() for microseconds) and
    // divided by `divisor` when that is greater than 1.
    void Reset(int32_t divisor, double scale);
    // Starts afresh keeping divisor, scale and a step in progress.
    void Clear();

    void Begin(int64_t tick);
    // Ends the step begun at the previous Begin or End.
    void End(int64_t tick);
    // Accounts one step from `startTick` to `endTick`.
    void AddInterval(int64_t startTick, int64_t endTick);

    // The figures; with `reset` the statistic is then cleared as Clear does.
    DurationSnapshot Snapshot(bool reset);

    // Take a snapshot, clear, and write the snapshot's line.
    std::wostream& Print(std::wostream& stream);
    void Log();

    const std::shared_ptr<const std::wstring>& GetName() const { return m_name; }
    int32_t GetCount() const { return static_cast<int32_t>(m_steps.GetCount()); }

private:
    std::shared_ptr<const std::wstring> m_name;
    cmn::DurationAccumulator m_steps;
    int32_t m_divisor = 1;
    double m_scale = 1.0;
};
