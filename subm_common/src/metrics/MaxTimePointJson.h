#pragma once
// The "MaxTimePoint" member of the statistic records. It travels in
// microseconds while the records hold 100-nanosecond units since 1970.

#include <cstdint>

namespace JSON
{
class Value;
}

namespace metrics
{
// Writes `maxTimePoint` (100-nanosecond units) as microseconds.
void WriteMaxTimePoint(JSON::Value& object, std::int64_t maxTimePoint);
// The member back in 100-nanosecond units; 0 when it is missing, not an
// integer or too large to scale back.
std::int64_t ReadMaxTimePoint(const JSON::Value& object);
} // namespace metrics
