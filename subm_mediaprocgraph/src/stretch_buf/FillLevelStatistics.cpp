/*
 * Tracks how far the fill level strays from its target, smoothing it twice: Add keeps a running
 * sum over a circular window and, once per period of audio, passes the window's mean to the median
 * filter. Init must come first, since Add does nothing while the window has no storage.
 */
#include "stretch_buf/FillLevelStatistics.h"

namespace media
{
void FillLevelStatistics::Init(std::uint32_t rate)
{
    m_window.assign(kWindowEntries, Entry{});
    m_windowLimit = rate == 0 ? kWindowEntries : rate;
    m_period = rate;
    m_median.Init(kMedianWindow, 0.0);
    Reset();
}

void FillLevelStatistics::Reset()
{
    m_head = 0;
    m_entries = 0;
    m_sum = 0;
    m_countTotal = 0;
    m_accumulated = 0;
    m_total = 0;
    m_median.Reset(0.0);
}

double FillLevelStatistics::GetMean() const
{
    return m_entries == 0 ? 0.0 : static_cast<double>(m_sum) / static_cast<double>(m_entries);
}

void FillLevelStatistics::Add(std::int64_t deviation, std::uint64_t frames)
{
    if (m_window.empty())
        return;
    m_total += frames;
    m_countTotal += 1;
    m_sum += deviation;
    // The new entry is already counted, so the oldest leaves once the total exceeds the limit: at
    // a limit of 8000, the 8001st call evicts one.
    while (m_entries == kWindowEntries ||
           (m_entries > 0 && m_countTotal >= m_window[m_head].count + m_windowLimit))
    {
        const Entry& oldest = m_window[m_head];
        m_sum -= oldest.deviation;
        m_countTotal -= oldest.count;
        m_head = (m_head + 1) % kWindowEntries;
        --m_entries;
    }
    m_window[(m_head + m_entries) % kWindowEntries] = Entry{deviation, 1};
    ++m_entries;

    m_accumulated += frames;
    // The surplus is carried over, so the period does not drift.
    if (m_accumulated > m_period)
    {
        m_median.Push(GetMean());
        m_accumulated -= m_period;
    }
}
} // namespace media
