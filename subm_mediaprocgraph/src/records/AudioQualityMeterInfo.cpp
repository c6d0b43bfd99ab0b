#include "records/AudioQualityMeterInfo.h"

#include <optional>

#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "metrics/MediaGraphNames.h"

namespace media
{
namespace
{
// The server sends the counts as signed 32-bit numbers (-1 is the largest
// count); the writer writes them unsigned, and what it wrote (a stored tests
// configuration, say) must read back, so an unsigned number beyond the signed
// range is taken as it stands.
std::uint32_t ReadCount(const JSON::Value& value, const wchar_t* key, std::uint32_t fallback)
{
    if (const std::optional<std::uint32_t> count = JSON::GetOptional<std::uint32_t>(value, key))
        return *count;
    return static_cast<std::uint32_t>(JSON::GetInt32Or(value, key, static_cast<std::int32_t>(fallback)));
}
} // namespace

void AudioQualityMeterInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"SampleFreqHz").SetUInt32(SampleFreqHz);
    value.Item(L"AsyncMode").SetBool(AsyncMode);
    value.Item(L"Steps").SetUInt32(Steps);
    value.Item(L"WindowSize").SetUInt32(WindowSize);
    value.Item(L"WindowType").SetString(metrics::AudioSpectrumAnalyzerWindowTypeToName(WindowType));
}

bool AudioQualityMeterInfo::FromJson(const JSON::Value& value)
{
    SampleFreqHz = ReadCount(value, L"SampleFreqHz", 48000);
    AsyncMode = JSON::GetBoolOr(value, L"AsyncMode", true);
    Steps = ReadCount(value, L"Steps", 8);
    WindowSize = ReadCount(value, L"WindowSize", 16384);
    WindowType = metrics::AudioSpectrumAnalyzerWindowTypeFromName(JSON::GetWStringOr(value, L"WindowType", L"Hanning"));
    return true;
}
} // namespace media
