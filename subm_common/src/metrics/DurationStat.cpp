#include "metrics/DurationStat.h"

#include "core/TimeUtils.h"

namespace metrics
{
DurationStat<long long>::DurationStat() : Metric(kType) {}

void DurationStat<long long>::Start(long long t)
{
    std::lock_guard lock(m_mutex);
    m_intervals.Begin(t);
}

void DurationStat<long long>::Measure(long long t)
{
    std::lock_guard lock(m_mutex);
    m_intervals.End(t);
}

void DurationStat<long long>::MeasureInterval(long long s, long long e)
{
    std::lock_guard lock(m_mutex);
    m_intervals.AddInterval(s, e);
}

DurationStatData<long long> DurationStat<long long>::ResultLocked() const
{
    DurationStatData<long long> result;
    result.steps = m_intervals.GetCount();
    result.min = m_intervals.GetMin();
    result.max = m_intervals.GetMax();
    result.maxTimePoint = m_intervals.GetMaxTime();
    result.avg = static_cast<long long>(static_cast<std::uint64_t>(m_intervals.GetSum()) / result.steps);
    result.ratio = m_intervals.GetRatio();
    return result;
}

DurationStatData<long long> DurationStat<long long>::GetData(bool reset)
{
    std::lock_guard lock(m_mutex);
    if (m_intervals.GetCount() == 0)
        return DurationStatData<long long>();
    const DurationStatData<long long> result = ResultLocked();
    if (reset)
        m_intervals.Clear(0);
    return result;
}

void DurationStat<long long>::Reset()
{
    std::lock_guard lock(m_mutex);
    m_intervals.Clear(0);
}

ClientMetric DurationStat<long long>::Collect() const
{
    const std::int64_t now = NowMicroseconds();
    std::lock_guard lock(m_mutex);
    if (m_intervals.GetCount() == 0)
        return ClientMetric();
    return ClientMetric(ClientMetric::DurationStat(ResultLocked()), now);
}
} // namespace metrics
