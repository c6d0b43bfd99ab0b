#pragma once
// A family of metrics of one kind sharing a name, a help text and constant
// labels; each metric inside is told apart by its own variable labels. The
// family owns its metrics; references handed out stay valid as long as the
// family.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "metrics/Collectable.h"
#include "metrics/Labels.h"
#include "metrics/Metric.h"

namespace metrics
{
class Family : public Collectable
{
public:
    // Throws std::invalid_argument "Invalid metric name" or "Invalid label
    // name" (for a constant label).
    Family(std::int32_t type, std::string name, std::string help, Labels constantLabels);
    ~Family() override;
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    // One snapshot when the family holds a metric, none otherwise.
    std::vector<MetricFamily> Collect() const override;
    // As Collect() when Matches(filter), none otherwise.
    std::vector<MetricFamily> Collect(const Labels& filter) const override;
    // Every entry of `filter` is among the constant labels with an equal
    // value (an empty filter matches).
    [[nodiscard]] bool Matches(const Labels& filter) const;

    std::int32_t GetType() const { return m_type; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetHelp() const { return m_help; }
    const Labels& GetConstantLabels() const { return m_constantLabels; }

protected:
    // The metric carrying `labels`: the existing one, reset, or a new one
    // made by CreateMetric. Label sets are told apart by their hash alone.
    // Throws std::invalid_argument "Invalid label name" or "Label name
    // already present in constant labels" before changing anything.
    Metric& AddMetric(const Labels& labels);

private:
    virtual std::unique_ptr<Metric> CreateMetric() const = 0;

    struct Entry
    {
        std::unique_ptr<Metric> metric;
        Labels labels;
    };

    const std::int32_t m_type;
    const std::string m_name;
    const std::string m_help;
    const Labels m_constantLabels;
    // Metrics in the order they were added, found by label-set hash.
    std::vector<Entry> m_entries;
    std::unordered_map<std::uint64_t, std::size_t> m_byHash;
    mutable std::mutex m_mutex;
};
} // namespace metrics
