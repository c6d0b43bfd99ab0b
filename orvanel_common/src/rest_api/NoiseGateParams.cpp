#include "rest_api/NoiseGateParams.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
namespace
{
// A member the server leaves out (or sends in another form) keeps the value
// the record holds.
bool ReadEnabled(const JSON::Value& value, NoiseGateParams& params)
{
    params.Enabled = ReadBool(value, L"Enabled", params.Enabled);
    return true;
}

bool ReadThreshold(const JSON::Value& value, NoiseGateParams& params)
{
    params.ThresholdDb = ReadFloat(value, L"ThresholdDb", params.ThresholdDb);
    return true;
}

bool ReadDelay(const JSON::Value& value, NoiseGateParams& params)
{
    params.DelayMs = ReadFloat(value, L"DelayMs", params.DelayMs);
    return true;
}
} // namespace
} // namespace RestApi

namespace RestApi
{
const RecordFields& NoiseGateParams::Fields()
{
    using F = FieldsOf<NoiseGateParams>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&NoiseGateParams::Enabled, &ReadEnabled, nullptr>(L"Enabled"),
        F::Custom<&NoiseGateParams::ThresholdDb, &ReadThreshold, nullptr>(L"ThresholdDb"),
        F::Custom<&NoiseGateParams::DelayMs, &ReadDelay, nullptr>(L"DelayMs"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool NoiseGateParams::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void NoiseGateParams::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool NoiseGateParams::operator==(const NoiseGateParams& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
