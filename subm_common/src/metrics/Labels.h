#pragma once
// Label sets of metrics, the name rules of metrics and labels, the label-set
// hash, and the label keys that name the components of the media graph.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace metrics
{
// Label name to label value, both UTF-8, ordered byte-wise by name.
using Labels = std::map<std::string, std::string>;

// The constant label naming a component of the media graph.
inline const std::string comp_id = "comp_id";
// The constant label naming the device a component serves.
inline const std::string device_id = "device_id";
// The variable label naming the measured parameter of a metric.
inline const std::string param_id = "param_id";
// The label of the metric holding a component's description text.
inline const std::pair<std::string, std::string> ParamDescription{"param_id", "description"};

// Not empty, not starting with a decimal digit and not with "__".
[[nodiscard]] bool CheckNameStart(std::string_view name);
// CheckNameStart, and only ASCII letters, digits, '_' and ':'.
[[nodiscard]] bool CheckMetricName(std::string_view name);
// CheckNameStart, and only ASCII letters, digits and '_'.
[[nodiscard]] bool CheckLabelName(std::string_view name);

// The 64-bit hash identifying a label set inside a family: the FNV-1a hashes
// of every name and value, in name order, combined step by step. An empty
// set hashes to 0.
std::uint64_t HashLabels(const Labels& labels);
} // namespace metrics
