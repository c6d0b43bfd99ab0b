#include "metrics/DurationStatData.h"

#include <iomanip>

#include "core/LocalTimeStamp.h"
#include "metrics/JsonArrayHelpers.h"
#include "metrics/MaxTimePointJson.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace metrics
{
void DurationStatData<long long>::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    value.Item(L"Steps").SetInt64(static_cast<std::int64_t>(steps));
    value.Item(L"Min").SetInt64(min);
    value.Item(L"Max").SetInt64(max);
    value.Item(L"Avg").SetInt64(avg);
    value.Item(L"Ratio").SetDouble(ratio);
    WriteMaxTimePoint(value, maxTimePoint);
}

bool DurationStatData<long long>::FromJson(const JSON::Value& value)
{
    // Steps are read in their full 64-bit range: a long-running statistic
    // passes 2^31 intervals, and a narrower read would turn it into 0.
    steps = JSON::GetUInt64Or(value, L"Steps", 0);
    min = JSON::GetInt64Or(value, L"Min", 0);
    max = JSON::GetInt64Or(value, L"Max", 0);
    avg = JSON::GetInt64Or(value, L"Avg", 0);
    ratio = JSON::GetDoubleOr(value, L"Ratio", 0.0);
    maxTimePoint = ReadMaxTimePoint(value);
    return true;
}

std::wostream& DurationStatData<long long>::WriteText(std::wostream& stream) const
{
    if (steps == 0)
        return stream << L"steps = " << 0;
    stream << L"Steps = " << steps << L" max=" << max;
    LocalTimeStamp(maxTimePoint, L" at %T").Print(stream);
    stream << L" avg=" << avg << L" min=" << min << L" ratio=" << std::fixed << std::setprecision(6) << ratio;
    return stream;
}

bool DurationStatData<long long>::operator==(const DurationStatData& other) const
{
    return steps == other.steps && min == other.min && max == other.max && avg == other.avg && ratio == other.ratio &&
           maxTimePoint == other.maxTimePoint;
}
} // namespace metrics
