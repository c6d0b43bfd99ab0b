/*
 * Turns start and end ticks into running figures, with each End also starting the next step. On a
 * fresh object, Begin(100), End(130), End(150) gives steps of 30 and 20, sum 50, span 50 and ratio
 * 1.0.
 */
#include "stats/DurationAccumulator.h"

#include "core/TimeUtils.h"

namespace cmn
{
void DurationAccumulator::Begin(std::int64_t tick)
{
    m_mark = tick;
    if (m_firstTick == 0)
        m_firstTick = tick;
}

void DurationAccumulator::End(std::int64_t tick)
{
    if (m_mark != 0)
    {
        ++m_count;
        const std::int64_t duration = tick - m_mark;
        m_sum += duration;
        // Strictly greater, so a tie keeps the earlier moment, and a first step of length 0 leaves
        // m_maxTime as it was.
        if (duration > m_max)
        {
            m_max = duration;
            m_maxTime = GetTimeTicks();
        }
        if (m_min < 0 || duration < m_min)
            m_min = duration;
    }
    else if (m_firstTick == 0)
    {
        m_firstTick = tick;
    }
    m_mark = tick;
    m_lastTick = tick;
}

void DurationAccumulator::AddInterval(std::int64_t startTick, std::int64_t endTick)
{
    Begin(startTick);
    End(endTick);
}

void DurationAccumulator::Clear(std::int64_t maxTime)
{
    m_count = 0;
    m_min = -1;
    m_max = 0;
    m_sum = 0;
    m_maxTime = maxTime;
    m_firstTick = 0;
    m_lastTick = 0;
}

void DurationAccumulator::Reset(std::int64_t maxTime)
{
    m_mark = 0;
    Clear(maxTime);
}

double DurationAccumulator::GetRatio() const
{
    const std::int64_t span = GetSpan();
    return span == 0 ? 0.0 : static_cast<double>(m_sum) / static_cast<double>(span);
}
} // namespace cmn
