#include "metrics/ValueStat.h"

#include "core/TimeUtils.h"

namespace metrics
{
ValueStat<double>::ValueStat() : Metric(kType) {}

void ValueStat<double>::Add(double x)
{
    std::lock_guard lock(m_mutex);
    if (m_data.steps == 0)
    {
        // Sum and max time point of an earlier run are overwritten here.
        m_sum = x;
        m_data.min = x;
        m_data.max = x;
        m_data.maxTimePoint = GetTimeTicks();
        m_data.steps = 1;
        return;
    }
    if (m_data.min > x)
        m_data.min = x;
    if (x > m_data.max)
    {
        m_data.max = x;
        m_data.maxTimePoint = GetTimeTicks();
    }
    m_sum += x;
    ++m_data.steps;
}

void ValueStat<double>::SetPrecision(std::int32_t precision)
{
    std::lock_guard lock(m_mutex);
    m_data.precision = precision;
}

ValueStatData<double> ValueStat<double>::ResultLocked() const
{
    ValueStatData<double> result;
    result.steps = m_data.steps;
    result.min = m_data.min;
    result.max = m_data.max;
    result.maxTimePoint = m_data.maxTimePoint;
    result.precision = m_data.precision;
    result.avg = m_sum / static_cast<double>(m_data.steps);
    return result;
}

void ValueStat<double>::ResetLocked()
{
    m_data.steps = 0;
    m_data.avg = 0.0;
    m_data.min = 0.0;
    m_data.max = 0.0;
}

ValueStatData<double> ValueStat<double>::GetData(bool reset)
{
    std::lock_guard lock(m_mutex);
    if (m_data.steps == 0)
        return ValueStatData<double>();
    const ValueStatData<double> result = ResultLocked();
    if (reset)
        ResetLocked();
    return result;
}

void ValueStat<double>::Reset()
{
    std::lock_guard lock(m_mutex);
    ResetLocked();
}

ClientMetric ValueStat<double>::Collect() const
{
    const std::int64_t now = NowMicroseconds();
    std::lock_guard lock(m_mutex);
    if (m_data.steps == 0)
        return ClientMetric();
    return ClientMetric(ClientMetric::ValueStat(ResultLocked()), now);
}
} // namespace metrics
