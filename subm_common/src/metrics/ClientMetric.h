#pragma once
// The snapshot of one metric: its labels, its value (one of eight kinds,
// tagged with the kind's type code) and the moment it was collected. The JSON
// form is what the "metrics" message carries between a server and its
// clients.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "metrics/DurationStatData.h"
#include "metrics/IJsonSerializable.h"
#include "metrics/MetricType.h"
#include "metrics/ValueStatData.h"

namespace metrics
{
class ClientMetric : public IJsonSerializable
{
public:
    // One label of the metric, UTF-8 name and value. Read back only with a
    // non-empty name.
    struct Label : public IJsonSerializable
    {
        std::string name;
        std::string value;

        Label() = default;
        Label(std::string labelName, std::string labelValue);
        void ToJson(JSON::Value& value) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& value) override;
        bool operator==(const Label& other) const;
        // Byte-wise by name, then by value.
        bool operator<(const Label& other) const;
    };

    // The value kinds. Each writes its own "Type" and "Value" members into
    // the metric's object and reads "Value" back from it.
    struct Counter : public IJsonSerializable
    {
        // Declared here and defined out of line: the value variant asks
        // whether its first kind is default-constructible before this class
        // is complete.
        Counter();
        explicit Counter(std::int64_t counterValue) : value(counterValue) {}
        std::int64_t value = 0;
        void ToJson(JSON::Value& metric) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& metric) override;
        bool operator==(const Counter& other) const { return value == other.value; }
    };

    struct Gauge : public IJsonSerializable
    {
        double value = 0.0;
        void ToJson(JSON::Value& metric) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& metric) override;
        bool operator==(const Gauge& other) const { return value == other.value; }
    };

    struct Untyped : public IJsonSerializable
    {
        double value = 0.0;
        void ToJson(JSON::Value& metric) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& metric) override;
        bool operator==(const Untyped& other) const { return value == other.value; }
    };

    struct Info : public IJsonSerializable
    {
        std::string value;
        void ToJson(JSON::Value& metric) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& metric) override;
        bool operator==(const Info& other) const { return value == other.value; }
    };

    // One histogram bucket: {"CumulativeCount", "UpperBound"}.
    struct Bucket : public IJsonSerializable
    {
        std::int64_t cumulativeCount = 0;
        double upperBound = 0.0;
        void ToJson(JSON::Value& value) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& value) override;
        bool operator==(const Bucket& other) const;
    };

    struct Histogram : public IJsonSerializable
    {
        std::int64_t count = 0;
        double sum = 0.0;
        std::vector<Bucket> buckets;
        void ToJson(JSON::Value& metric) const override;
        // False, leaving this value as it was, when the buckets fail.
        [[nodiscard]] bool FromJson(const JSON::Value& metric) override;
        bool operator==(const Histogram& other) const;
    };

    // One quantile of a summary: {"Q", "V"}.
    struct Quantile : public IJsonSerializable
    {
        double quantile = 0.0;
        double value = 0.0;
        void ToJson(JSON::Value& value) const override;
        [[nodiscard]] bool FromJson(const JSON::Value& value) override;
        bool operator==(const Quantile& other) const;
    };

    struct Summary : public IJsonSerializable
    {
        std::int64_t count = 0;
        double sum = 0.0;
        double avg = 0.0;
        double max = 0.0;
        double min = 0.0;
        std::int64_t period = 0;
        std::vector<Quantile> quantiles;
        void ToJson(JSON::Value& metric) const override;
        // False, leaving this value as it was, when the quantiles fail.
        [[nodiscard]] bool FromJson(const JSON::Value& metric) override;
        bool operator==(const Summary& other) const;
    };

    struct DurationStat : public DurationStatData<long long>
    {
        DurationStat() = default;
        explicit DurationStat(const DurationStatData<long long>& data) : DurationStatData<long long>(data) {}
        void ToJson(JSON::Value& metric) const override;
        bool FromJson(const JSON::Value& metric) override;
    };

    struct ValueStat : public ValueStatData<double>
    {
        ValueStat() = default;
        explicit ValueStat(const ValueStatData<double>& data) : ValueStatData<double>(data) {}
        void ToJson(JSON::Value& metric) const override;
        bool FromJson(const JSON::Value& metric) override;
    };

    // The alternatives stand in the order of their type codes, so the index
    // of the held alternative is the value's MetricType.
    using MetricValue = std::variant<Counter, Gauge, Summary, DurationStat, ValueStat, Histogram, Info, Untyped>;

    std::vector<Label> labels;
    MetricValue value;
    // Microseconds since 1970-01-01 UTC of the collection; 0 when not set.
    std::int64_t timestamp = 0;

    ClientMetric() = default;
    ClientMetric(MetricValue metricValue, std::int64_t time);

    // The type code of the value; -1 for a value lost by a failed assignment.
    std::int32_t GetType() const;

    // Writes "VarType", "Timestamp", "Labels", then the value's "Type" and
    // "Value".
    void ToJson(JSON::Value& value) const override;
    // Reads "Labels" (required: its absence throws JSON::Exception),
    // "Timestamp", "VarType" (false unless 0..7) and the value of that kind.
    // False when a label or the value fails; what was read stays.
    [[nodiscard]] bool FromJson(const JSON::Value& value) override;

    // Ascending byte-wise by name, then by value.
    void SortLabels();

    bool operator==(const ClientMetric& other) const;
};
} // namespace metrics
