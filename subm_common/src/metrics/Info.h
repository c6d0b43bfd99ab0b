#pragma once
// A metric holding a text, such as a component's description.

#include <mutex>
#include <string>
#include <utility>

#include "metrics/Metric.h"

namespace metrics
{
template <class T> class Info : public Metric
{
public:
    static constexpr MetricType kType = MetricType::Info;

    Info() : Metric(kType) {}

    // The owner sets the text while collections may run on other threads;
    // the lock keeps the copy taken by Collect whole.
    void Set(T text)
    {
        std::lock_guard lock(m_mutex);
        m_text = std::move(text);
    }

    T Get() const
    {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

    void Reset() override { Set(T()); }

    ClientMetric Collect() const override
    {
        ClientMetric::Info info;
        info.value = Get();
        return ClientMetric(info, NowMicroseconds());
    }

private:
    mutable std::mutex m_mutex;
    T m_text;
};
} // namespace metrics
