#include "records/SinusDetectorStateInfo.h"

#include "json/JsonMembers.h"
#include "metrics/JsonArrayHelpers.h"
#include "json/JsonValue.h"
#include "metrics/MediaGraphNames.h"

namespace RestApi
{
void SinusDetectorStateInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"StartTimeTotalMs").SetInt64(StartTimeTotalMs);
    value.Item(L"StateChangedTimeTotalMs").SetInt64(StateChangedTimeTotalMs);
    value.Item(L"State").SetString(metrics::SinusDetectorCheckStateToName(State));
    value.Item(L"DirtySinusCounter").SetInt32(DirtySinusCounter);
    value.Item(L"LastProblemSamples").SetInt64(LastProblemSamples);
}

void SinusDetectorStateInfo::FromJson(const JSON::Value& value)
{
    StartTimeTotalMs = JSON::GetInt64Or(value, L"StartTimeTotalMs", 0);
    StateChangedTimeTotalMs = JSON::GetInt64Or(value, L"StateChangedTimeTotalMs", 0);
    State = metrics::SinusDetectorCheckStateFromName(JSON::GetWStringOr(value, L"State", L"Inactive"));
    DirtySinusCounter = JSON::GetInt32Or(value, L"DirtySinusCounter", 0);
    LastProblemSamples = JSON::GetInt64Or(value, L"LastProblemSamples", 0);
}
} // namespace RestApi
