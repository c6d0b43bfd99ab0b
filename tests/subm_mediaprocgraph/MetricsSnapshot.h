#pragma once
// Reading one metric of a registry in tests, through the registry's JSON
// snapshot (the form the metrics are published in).

#include "metrics/MetricFamily.h"
#include "metrics/Registry.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace mediatest
{
// The registry's JSON snapshot of one metric: its "Value" member, found by
// family name and the metric's own labels (the owner's constant labels
// "comp_id" and "device_id", which every metric carries, left aside); empty
// when there is no such metric.
inline std::optional<JSON::Value> SnapshotValue(const metrics::Registry& registry, const std::string& family,
                                                const std::map<std::wstring, std::wstring>& labels)
{
    for (const metrics::MetricFamily& snapshot : registry.Collect())
    {
        JSON::Value json;
        snapshot.ToJson(json);
        if (json.GetItem(L"Name").GetString() != std::wstring(family.begin(), family.end()))
            continue;
        const JSON::Value& list = json.GetItem(L"Metrics");
        for (std::size_t i = 0; i < list.GetArraySize(); ++i)
        {
            const JSON::Value& metric = list.GetElement(i);
            std::map<std::wstring, std::wstring> found;
            const JSON::Value& labelList = metric.GetItem(L"Labels");
            for (std::size_t k = 0; k < labelList.GetArraySize(); ++k)
                found[labelList.GetElement(k).GetItem(L"Name").GetString()] =
                    labelList.GetElement(k).GetItem(L"Value").GetString();
            found.erase(L"comp_id");
            found.erase(L"device_id");
            if (found == labels)
                return metric.GetItem(L"Value");
        }
    }
    return std::nullopt;
}

inline std::int64_t CounterValue(const metrics::Registry& registry, const std::string& family,
                                 const std::map<std::wstring, std::wstring>& labels)
{
    std::optional<JSON::Value> value = SnapshotValue(registry, family, labels);
    EXPECT_TRUE(value.has_value());
    return value ? value->GetInt64() : -1;
}

// The number of intervals a duration statistic measured.
inline std::int64_t DurationSteps(const metrics::Registry& registry, const std::string& family,
                                  const std::map<std::wstring, std::wstring>& labels)
{
    std::optional<JSON::Value> value = SnapshotValue(registry, family, labels);
    EXPECT_TRUE(value.has_value());
    // Nothing measured: collected as a counter 0.
    if (!value || value->GetType() != JSON::Value::kObject)
        return value ? value->GetInt64() : -1;
    return value->GetItem(L"Steps").GetInt64();
}
} // namespace mediatest
