#pragma once
// A metric counting events or items. Updated with one atomic add and no
// lock, so the owner's processing thread can count while any thread collects.

#include <atomic>
#include <cstdint>

#include "metrics/Metric.h"

namespace metrics
{
template <class T> class Counter : public Metric
{
public:
    static constexpr MetricType kType = MetricType::Counter;

    Counter() : Metric(kType) {}

    void Increment(T n) { m_value.fetch_add(n, std::memory_order_relaxed); }
    T GetValue() const { return m_value.load(std::memory_order_relaxed); }
    // Replaces the value and returns the one it held, in one step: no count
    // made meanwhile is lost.
    T Exchange(T value) { return m_value.exchange(value, std::memory_order_relaxed); }

    void Reset() override { m_value.exchange(0, std::memory_order_relaxed); }

    ClientMetric Collect() const override
    {
        ClientMetric::Counter counter;
        counter.value = static_cast<std::int64_t>(m_value.load(std::memory_order_relaxed));
        return ClientMetric(counter, NowMicroseconds());
    }

private:
    std::atomic<T> m_value{0};
};
} // namespace metrics
