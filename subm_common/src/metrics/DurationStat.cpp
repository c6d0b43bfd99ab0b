#include "metrics/DurationStat.h"

#include "core/TimeUtils.h"

namespace metrics
{
DurationStat<long long>::DurationStat() : Metric(kType) {}

void DurationStat<long long>::Start(long long t)
{
    std::lock_guard lock(m_mutex);
    m_lastMark = t;
    if (m_firstMark == 0)
        m_firstMark = t;
}

void DurationStat<long long>::Measure(long long t)
{
    std::lock_guard lock(m_mutex);
    MeasureLocked(t);
}

void DurationStat<long long>::MeasureInterval(long long s, long long e)
{
    std::lock_guard lock(m_mutex);
    m_lastMark = s;
    if (m_firstMark == 0)
        m_firstMark = s;
    if (s != 0)
    {
        MeasureLocked(e);
        return;
    }
    m_lastMark = e;
    m_lastMeasured = e;
    if (m_firstMark == 0)
        m_firstMark = e;
}

void DurationStat<long long>::MeasureLocked(long long t)
{
    if (m_lastMark == 0)
    {
        m_lastMark = t;
        m_lastMeasured = t;
        if (m_firstMark == 0)
            m_firstMark = t;
        return;
    }
    ++m_data.steps;
    const long long d = t - m_lastMark;
    m_total += d;
    if (d > m_data.max)
    {
        m_data.max = d;
        m_data.maxTimePoint = GetTimeTicks();
    }
    if (m_data.min < 0 || d < m_data.min)
        m_data.min = d;
    m_lastMark = t;
    m_lastMeasured = t;
}

DurationStatData<long long> DurationStat<long long>::ResultLocked() const
{
    DurationStatData<long long> result;
    result.steps = m_data.steps;
    result.min = m_data.min;
    result.max = m_data.max;
    result.maxTimePoint = m_data.maxTimePoint;
    result.avg = static_cast<long long>(static_cast<std::uint64_t>(m_total) / m_data.steps);
    const long long span = m_lastMeasured - m_firstMark;
    result.ratio = span == 0 ? 0.0 : static_cast<double>(m_total) / static_cast<double>(span);
    return result;
}

void DurationStat<long long>::ResetLocked()
{
    m_data.steps = 0;
    m_data.min = -1;
    m_data.max = 0;
    m_data.maxTimePoint = 0;
    m_total = 0;
    m_firstMark = 0;
    m_lastMeasured = 0;
}

DurationStatData<long long> DurationStat<long long>::GetData(bool reset)
{
    std::lock_guard lock(m_mutex);
    if (m_data.steps == 0)
        return DurationStatData<long long>();
    const DurationStatData<long long> result = ResultLocked();
    if (reset)
        ResetLocked();
    return result;
}

void DurationStat<long long>::Reset()
{
    std::lock_guard lock(m_mutex);
    ResetLocked();
}

ClientMetric DurationStat<long long>::Collect() const
{
    const std::int64_t now = NowMicroseconds();
    std::lock_guard lock(m_mutex);
    if (m_data.steps == 0)
        return ClientMetric();
    return ClientMetric(ClientMetric::DurationStat(ResultLocked()), now);
}
} // namespace metrics
