#include "metrics/Family.h"

#include <stdexcept>
#include <utility>

namespace metrics
{
Family::Family(std::int32_t type, std::string name, std::string help, Labels constantLabels)
    : m_type(type), m_name(std::move(name)), m_help(std::move(help)), m_constantLabels(std::move(constantLabels))
{
    if (!CheckMetricName(m_name))
        throw std::invalid_argument("Invalid metric name");
    for (const auto& entry : m_constantLabels)
    {
        if (!CheckLabelName(entry.first))
            throw std::invalid_argument("Invalid label name");
    }
}

Family::~Family() = default;

Metric& Family::AddMetric(const Labels& labels)
{
    const std::uint64_t hash = HashLabels(labels);
    std::lock_guard lock(m_mutex);
    const auto found = m_byHash.find(hash);
    if (found != m_byHash.end())
    {
        Metric& metric = *m_entries[found->second].metric;
        metric.Reset();
        return metric;
    }
    for (const auto& entry : labels)
    {
        if (!CheckLabelName(entry.first))
            throw std::invalid_argument("Invalid label name");
        if (m_constantLabels.count(entry.first) != 0)
            throw std::invalid_argument("Label name already present in constant labels");
    }
    Entry entry{CreateMetric(), labels};
    m_entries.reserve(m_entries.size() + 1);
    m_byHash.reserve(m_byHash.size() + 1);
    m_entries.push_back(std::move(entry));
    m_byHash.emplace(hash, m_entries.size() - 1);
    return *m_entries.back().metric;
}

std::vector<MetricFamily> Family::Collect() const
{
    std::vector<MetricFamily> result;
    std::lock_guard lock(m_mutex);
    if (m_entries.empty())
        return result;
    MetricFamily family(m_type, m_name, m_help);
    family.metrics.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
    {
        ClientMetric metric = entry.metric->Collect();
        metric.labels.reserve(m_constantLabels.size() + entry.labels.size());
        for (const auto& [name, value] : m_constantLabels)
            metric.labels.emplace_back(name, value);
        for (const auto& [name, value] : entry.labels)
            metric.labels.emplace_back(name, value);
        family.metrics.push_back(std::move(metric));
    }
    family.SortLabels();
    result.push_back(std::move(family));
    return result;
}

std::vector<MetricFamily> Family::Collect(const Labels& filter) const
{
    if (!Matches(filter))
        return {};
    return Collect();
}

bool Family::Matches(const Labels& filter) const
{
    for (const auto& [name, value] : filter)
    {
        const auto found = m_constantLabels.find(name);
        if (found == m_constantLabels.end() || found->second != value)
            return false;
    }
    return true;
}
} // namespace metrics
