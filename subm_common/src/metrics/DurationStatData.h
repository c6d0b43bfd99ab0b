#pragma once
// The result record of a duration statistic: number of measured intervals,
// shortest, longest and mean interval, busy ratio and the wall-clock moment
// of the longest interval. Also the value of a duration-statistic snapshot.

#include <cstdint>
#include <ostream>

#include "metrics/IJsonSerializable.h"

namespace metrics
{
template <class T> class DurationStatData;

template <> class DurationStatData<long long> : public IJsonSerializable
{
public:
    std::uint64_t steps = 0;
    // -1 while there is no interval.
    long long min = -1;
    long long max = 0;
    long long avg = 0;
    // Sum of the intervals divided by the observed span.
    double ratio = 0.0;
    // When max was last raised: 100-nanosecond units since 1970-01-01 UTC;
    // 0 when never. Written to JSON in microseconds, so a read-back record
    // loses the last digit.
    std::int64_t maxTimePoint = 0;

    // Writes "Steps", "Min", "Max", "Avg", "Ratio" and "MaxTimePoint" into
    // `value` (made an object when undefined).
    void ToJson(JSON::Value& value) const override;
    // Reads the same members; a missing or mistyped member gives its default
    // (0). Always true.
    bool FromJson(const JSON::Value& value) override;

    // "Steps = N max=M at hh:mm:ss avg=A min=m ratio=0.123456", or
    // "steps = 0" without intervals.
    std::wostream& WriteText(std::wostream& stream) const;

    // Ratio compared as a double (NaN never equals).
    bool operator==(const DurationStatData& other) const;
};
} // namespace metrics
