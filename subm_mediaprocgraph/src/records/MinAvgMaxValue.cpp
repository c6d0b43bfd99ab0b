#include "records/MinAvgMaxValue.h"

#include "json/JsonMembers.h"
#include "metrics/JsonArrayHelpers.h"
#include "json/JsonValue.h"

namespace RestApi
{
void MinAvgMaxValue::ToJson(JSON::Value& value) const
{
    value.Item(L"ValueMin").SetDouble(ValueMin);
    value.Item(L"ValueAvg").SetDouble(ValueAvg);
    value.Item(L"ValueMax").SetDouble(ValueMax);
}

void MinAvgMaxValue::FromJson(const JSON::Value& value)
{
    ValueMin = JSON::GetDoubleOr(value, L"ValueMin", 0.0);
    ValueAvg = JSON::GetDoubleOr(value, L"ValueAvg", 0.0);
    ValueMax = JSON::GetDoubleOr(value, L"ValueMax", 0.0);
}
} // namespace RestApi
