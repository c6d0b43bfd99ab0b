#include "metrics/ValueStatData.h"

#include <iomanip>

#include "core/LocalTimeStamp.h"
#include "metrics/JsonArrayHelpers.h"
#include "metrics/MaxTimePointJson.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace metrics
{
void ValueStatData<double>::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    value.Item(L"Steps").SetInt64(static_cast<std::int64_t>(steps));
    value.Item(L"Min").SetDouble(min);
    value.Item(L"Max").SetDouble(max);
    value.Item(L"Avg").SetDouble(avg);
    WriteMaxTimePoint(value, maxTimePoint);
}

bool ValueStatData<double>::FromJson(const JSON::Value& value)
{
    // Full 64-bit range, as for the duration record.
    steps = JSON::GetUInt64Or(value, L"Steps", 0);
    min = JSON::GetDoubleOr(value, L"Min", 0.0);
    max = JSON::GetDoubleOr(value, L"Max", 0.0);
    avg = JSON::GetDoubleOr(value, L"Avg", 0.0);
    maxTimePoint = ReadMaxTimePoint(value);
    return true;
}

std::wostream& ValueStatData<double>::WriteText(std::wostream& stream) const
{
    if (steps == 0)
        return stream << L": steps=" << 0;
    stream << L" steps=" << steps << std::fixed << std::setprecision(precision) << L" max=" << max;
    LocalTimeStamp(maxTimePoint, L" at %T").Print(stream);
    stream << L" avg=" << avg << L" min=" << min;
    return stream;
}

bool ValueStatData<double>::operator==(const ValueStatData& other) const
{
    return steps == other.steps && avg == other.avg && min == other.min && max == other.max &&
           maxTimePoint == other.maxTimePoint && precision == other.precision;
}
} // namespace metrics
