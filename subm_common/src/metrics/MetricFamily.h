#pragma once
// The snapshot of one metric family: type, name, help text and the
// snapshots of its metrics.

#include <cstdint>
#include <string>
#include <vector>

#include "metrics/ClientMetric.h"
#include "metrics/IJsonSerializable.h"

namespace metrics
{
class MetricFamily : public IJsonSerializable
{
public:
    // A MetricType code; -1 after reading a family without a valid "Type".
    std::int32_t type = 0;
    std::string name;
    std::string help;
    std::vector<ClientMetric> metrics;

    MetricFamily() = default;
    MetricFamily(std::int32_t familyType, std::string familyName, std::string familyHelp);

    // Writes "Name", "Help", "Type" and "Metrics" (an array, empty when there
    // are no metrics).
    void ToJson(JSON::Value& value) const override;
    // Reads "Name", "Help", "Type" (false when missing) and "Metrics"
    // (required: its absence throws JSON::Exception). The labels are sorted
    // afterwards, also after a failure.
    [[nodiscard]] bool FromJson(const JSON::Value& value) override;

    // Sorts the labels of every metric by name, then by value.
    void SortLabels();

    bool operator==(const MetricFamily& other) const;
};
} // namespace metrics
