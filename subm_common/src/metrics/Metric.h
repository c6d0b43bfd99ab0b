#pragma once
// The base of every live metric held by a family.

#include <cstdint>

#include "metrics/ClientMetric.h"
#include "metrics/MetricType.h"

namespace metrics
{
class Metric
{
public:
    virtual ~Metric();
    Metric(const Metric&) = delete;
    Metric& operator=(const Metric&) = delete;

    // A snapshot of the current value, without labels.
    virtual ClientMetric Collect() const = 0;
    // Back to the initial state.
    virtual void Reset() = 0;

    std::int32_t GetType() const { return m_type; }

    // The wall clock as snapshots carry it: microseconds since 1970-01-01
    // UTC (the system time in 100-nanosecond units, divided by 10).
    static std::int64_t NowMicroseconds();

protected:
    explicit Metric(MetricType type) : m_type(ToInt(type)) {}

private:
    const std::int32_t m_type;
};
} // namespace metrics
