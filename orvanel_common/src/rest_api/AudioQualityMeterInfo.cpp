/*
 * Converts the quality meter settings to and from JSON and holds the window type texts they use. A
 * single table serves both text directions, so a window type added there can be written and read
 * alike. Fields() ties the members to their keys and reading defaults, and the record's read,
 * write and compare methods all work from it. The three counts need a reader of their own because
 * they arrive signed but are stored unsigned.
 */
#include "rest_api/AudioQualityMeterInfo.h"

#include "core/EnumStringMap.h"
#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace OrvanelCommon::Ui
{
namespace
{
const EnumStringMap<AudioSpectrumAnalyzerWindowType>& WindowTypeTexts()
{
    using W = AudioSpectrumAnalyzerWindowType;
    // Built on the first call and then kept for the life of the program, so the text references
    // handed out by the lookup do not depend on a temporary table.
    static const EnumStringMap<W> table{
        {W::NotUsed, L"NotUsed"},
        {W::Dirichlet, L"Dirichlet"},
        {W::Lanczos, L"Lanczos"},
        {W::Hanning, L"Hanning"},
        {W::Hamming, L"Hamming"},
        {W::Blackman, L"Blackman"},
        {W::Nuttall, L"Nuttall"},
        {W::BlackmanNuttall, L"BlackmanNuttall"},
        {W::BlackmanHarris, L"BlackmanHarris"},
        {W::FlatTop, L"FlatTop"},
    };
    return table;
}
} // namespace

const std::wstring& AudioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType type)
{
    return WindowTypeTexts().ToStr(type);
}

std::optional<AudioSpectrumAnalyzerWindowType> AudioSpectrumAnalyzerWindowTypeFromOptStr(
    const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return WindowTypeTexts().FindEnum(*text);
}
} // namespace OrvanelCommon::Ui

namespace media
{
namespace
{
using WindowTexts = RestApi::EnumTexts<&OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowTypeToStr,
                                       &OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowTypeFromOptStr>;

// The server sends the counts as signed numbers and reads them back unsigned.
template <std::uint32_t AudioQualityMeterInfo::*M, const wchar_t* Key, std::int32_t Default>
bool ReadCount(const JSON::Value& value, AudioQualityMeterInfo& info)
{
    // The cast wraps a negative number instead of refusing it: -1 is stored as 4294967295. There
    // is no range check here.
    info.*M = static_cast<std::uint32_t>(RestApi::ReadInt32(value, Key, Default));
    return true;
}

// Named arrays, because a string literal cannot itself be a template argument of ReadCount.
constexpr wchar_t kSteps[] = L"Steps";
constexpr wchar_t kWindowSize[] = L"WindowSize";
constexpr wchar_t kSampleFreqHz[] = L"SampleFreqHz";
} // namespace

const RestApi::RecordFields& AudioQualityMeterInfo::Fields()
{
    using F = RestApi::FieldsOf<AudioQualityMeterInfo>;
    using I = AudioQualityMeterInfo;
    // The null argument of the Custom rows supplies no writer, as only reading needs the signed
    // conversion; the counts are still written.
    static constexpr RestApi::FieldDesc kFields[] = {
        F::Custom<&I::Steps, &ReadCount<&I::Steps, kSteps, 8>, nullptr>(kSteps),
        F::Custom<&I::WindowSize, &ReadCount<&I::WindowSize, kWindowSize, 16384>, nullptr>(kWindowSize),
        F::Custom<&I::SampleFreqHz, &ReadCount<&I::SampleFreqHz, kSampleFreqHz, 48000>, nullptr>(kSampleFreqHz),
        F::Enum<&I::windowType, WindowTexts>(L"WindowType", WindowType::Hanning),
        F::FieldOr<&I::AsyncMode>(L"AsyncMode", true),
    };
    static constexpr RestApi::RecordFields kRecord(kFields, RestApi::WriteStart::MakeObject);
    return kRecord;
}

bool AudioQualityMeterInfo::FromJson(const JSON::Value& value)
{
    RestApi::ReadRecord(*this, value);
    // The helper's result is dropped, so a caller cannot tell from the return value whether
    // defaults were used.
    return true;
}

void AudioQualityMeterInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool AudioQualityMeterInfo::operator==(const AudioQualityMeterInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace media
