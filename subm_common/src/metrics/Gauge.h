#pragma once
// A metric holding the latest value of a figure. Set with one atomic
// exchange and no lock; collected as a double.

#include <atomic>

#include "metrics/Metric.h"

namespace metrics
{
template <class T> class Gauge : public Metric
{
public:
    static constexpr MetricType kType = MetricType::Gauge;

    Gauge() : Metric(kType) {}

    void Set(T v) { m_value.exchange(v, std::memory_order_relaxed); }

    void Reset() override { m_value.exchange(0, std::memory_order_relaxed); }

    ClientMetric Collect() const override
    {
        ClientMetric::Gauge gauge;
        gauge.value = static_cast<double>(m_value.load(std::memory_order_relaxed));
        return ClientMetric(gauge, NowMicroseconds());
    }

private:
    std::atomic<T> m_value{0};
};
} // namespace metrics
