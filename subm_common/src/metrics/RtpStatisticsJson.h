#pragma once
// Reading helpers shared by the receiver and sender statistics records.

#include <cstdint>
#include <string_view>
#include <vector>

#include "metrics/ClientMetric.h"
#include "metrics/ValidationState.h"
#include "json/JsonValue.h"

namespace RestApi::detail
{
// A verdict member: "Ok" when missing or not a text; a text outside the
// table also reads as Ok.
metrics::ValidationState ReadValidation(const JSON::Value& object, std::wstring_view key);

// The member itself, or an empty object when the key is missing (or `object`
// is not an object), for the statistics readers that require "Value".
const JSON::Value& MemberOrEmptyObject(const JSON::Value& object, std::wstring_view key);

// Clears `out`; when the key is present, appends one duration statistic per
// array element. An element that is not an object or lacks "Value" (or a
// member that is not an array) ends the list without being appended.
void ReadDurationStatList(const JSON::Value& object, std::wstring_view key,
                          std::vector<metrics::ClientMetric::DurationStat>& out);

// |a - b| below the single precision epsilon (2^-23).
[[nodiscard]] bool BitrateEqual(float a, float b);
} // namespace RestApi::detail
