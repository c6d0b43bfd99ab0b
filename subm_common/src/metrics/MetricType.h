#pragma once
// The type codes of metric kinds: the type of a live family, of a family
// snapshot and of the value of a client metric. They travel as integers in
// the JSON form of snapshots, so the numbers are fixed. Scoped, because the
// metric classes (Counter, Gauge, ...) share the kinds' names.

#include <cstdint>

namespace metrics
{
enum class MetricType : std::int32_t
{
    Counter = 0,
    Gauge = 1,
    Summary = 2,
    DurationStat = 3,
    ValueStat = 4,
    Histogram = 5,
    Info = 6,
    Untyped = 7,
};
constexpr std::int32_t ToInt(MetricType type)
{
    return static_cast<std::int32_t>(type);
}
} // namespace metrics
