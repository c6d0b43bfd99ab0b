#include "records/AudioQualityMeterInfo.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "metrics/MediaGraphNames.h"

namespace media
{
void AudioQualityMeterInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"SampleFreqHz").SetUInt32(SampleFreqHz);
    value.Item(L"AsyncMode").SetBool(AsyncMode);
    value.Item(L"Steps").SetUInt32(Steps);
    value.Item(L"WindowSize").SetUInt32(WindowSize);
    value.Item(L"WindowType").SetString(metrics::AudioSpectrumAnalyzerWindowTypeToName(WindowType));
}

void AudioQualityMeterInfo::FromJson(const JSON::Value& value)
{
    SampleFreqHz = JSON::GetUInt32Or(value, L"SampleFreqHz", 48000);
    AsyncMode = JSON::GetBoolOr(value, L"AsyncMode", true);
    Steps = JSON::GetUInt32Or(value, L"Steps", 8);
    WindowSize = JSON::GetUInt32Or(value, L"WindowSize", 16384);
    WindowType = metrics::AudioSpectrumAnalyzerWindowTypeFromName(JSON::GetWStringOr(value, L"WindowType", L"Hanning"));
}
} // namespace media
