#pragma once
// The running figures behind the duration statistics of the debug log and of
// the metrics: number of steps, shortest and longest step with the moment the
// longest was seen, their sum, and the span from the first mark to the last
// step end. Ticks are the owner's (any monotonic unit); a tick of 0 means "no
// mark".
//
// A step ends at End and runs from the previous Begin or End. An End without
// a mark counts nothing and becomes the mark.
//
// No lock: the owner serialises the calls.

#include <cstdint>

namespace cmn
{
class DurationAccumulator
{
public:
    // Sets the mark without measuring (and opens the span when none is open).
    void Begin(std::int64_t tick);
    // Measures from the mark to `tick`, which becomes the new mark.
    void End(std::int64_t tick);
    // Begin(startTick), then End(endTick).
    void AddInterval(std::int64_t startTick, std::int64_t endTick);

    // Starts the figures and the span afresh, keeping the mark; `maxTime` is
    // the moment reported until a step is measured.
    void Clear(std::int64_t maxTime);
    // Clear, and drops the mark as well.
    void Reset(std::int64_t maxTime);

    std::uint64_t GetCount() const { return m_count; }
    // -1 while no step was measured.
    std::int64_t GetMin() const { return m_min; }
    std::int64_t GetMax() const { return m_max; }
    std::int64_t GetSum() const { return m_sum; }
    // System time (GetTimeTicks) when the maximum was last raised.
    std::int64_t GetMaxTime() const { return m_maxTime; }
    // Ticks from the first mark to the last step end.
    std::int64_t GetSpan() const { return m_lastTick - m_firstTick; }
    // The sum against the span; 0 when the span is 0.
    double GetRatio() const;

private:
    std::uint64_t m_count = 0;
    std::int64_t m_min = -1;
    std::int64_t m_max = 0;
    std::int64_t m_sum = 0;
    std::int64_t m_maxTime = 0;
    std::int64_t m_mark = 0;
    std::int64_t m_firstTick = 0;
    std::int64_t m_lastTick = 0;
};
} // namespace cmn
