#pragma once
// The result record of a value statistic: number of values, mean, smallest
// and largest value and the wall-clock moment of the largest. Also the value
// of a value-statistic snapshot.

#include <cstdint>
#include <ostream>

#include "metrics/IJsonSerializable.h"

namespace metrics
{
template <class T> class ValueStatData;

template <> class ValueStatData<double> : public IJsonSerializable
{
public:
    std::uint64_t steps = 0;
    double avg = 0.0;
    double min = 0.0;
    double max = 0.0;
    // When max was last raised: 100-nanosecond units since 1970-01-01 UTC.
    std::int64_t maxTimePoint = 0;
    // Digits after the decimal point in the text form; not part of the JSON
    // form.
    std::int32_t precision = 0;

    // Writes "Steps", "Min", "Max", "Avg" and "MaxTimePoint" into `value`
    // (made an object when undefined).
    void ToJson(JSON::Value& value) const override;
    // Reads the same members (defaults 0); the precision stays as it was.
    // Always true.
    bool FromJson(const JSON::Value& value) override;

    // " steps=N max=M at hh:mm:ss avg=A min=m" with `precision` digits after
    // the point (the stream keeps fixed notation and that precision), or
    // ": steps=0" without values.
    std::wostream& WriteText(std::wostream& stream) const;

    bool operator==(const ValueStatData& other) const;
};
} // namespace metrics
