#include "records/NoiseGateParams.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace RestApi
{
void NoiseGateParams::ToJson(JSON::Value& value) const
{
    value.Item(L"Enabled").SetBool(Enabled);
    value.Item(L"ThresholdDb").SetDouble(ThresholdDb);
    value.Item(L"DelayMs").SetDouble(DelayMs);
}

bool NoiseGateParams::FromJson(const JSON::Value& value)
{
    Enabled = JSON::GetBoolOr(value, L"Enabled", Enabled);
    ThresholdDb = JSON::GetFloatOr(value, L"ThresholdDb", ThresholdDb);
    DelayMs = JSON::GetFloatOr(value, L"DelayMs", DelayMs);
    return true;
}

bool NoiseGateParams::operator==(const NoiseGateParams& other) const
{
    return Enabled == other.Enabled && ThresholdDb == other.ThresholdDb && DelayMs == other.DelayMs;
}
} // namespace RestApi
