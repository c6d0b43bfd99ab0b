#include "metrics/Registry.h"

namespace metrics
{
Registry::Registry() = default;
Registry::~Registry() = default;

std::vector<MetricFamily> Registry::Collect() const
{
    return CollectMatching(nullptr);
}

std::vector<MetricFamily> Registry::Collect(const Labels& filter) const
{
    return CollectMatching(&filter);
}

std::vector<MetricFamily> Registry::CollectMatching(const Labels* filter) const
{
    std::vector<MetricFamily> result;
    std::lock_guard lock(m_mutex);
    for (const std::unique_ptr<Family>& family : m_families)
    {
        if (filter != nullptr && !family->Matches(*filter))
            continue;
        for (MetricFamily& snapshot : family->Collect())
            result.push_back(std::move(snapshot));
    }
    return result;
}
} // namespace metrics
