/*
 * Converts time points between 100-nanosecond units and microseconds; the division truncates, so
 * 127 is written as 12 and read back as 120.
 */
#include "metrics/MaxTimePointJson.h"

#include <limits>

#include "metrics/JsonArrayHelpers.h"
#include "json/JsonValue.h"

namespace metrics
{
void WriteMaxTimePoint(JSON::Value& object, std::int64_t maxTimePoint)
{
    object.Item(L"MaxTimePoint").SetInt64(maxTimePoint / 10);
}

std::int64_t ReadMaxTimePoint(const JSON::Value& object)
{
    const std::int64_t micros = JSON::GetInt64Or(object, L"MaxTimePoint", 0);
    // Tested before multiplying, because signed overflow is undefined.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10;
    return (micros > kLimit || micros < -kLimit) ? 0 : micros * 10;
}
} // namespace metrics
