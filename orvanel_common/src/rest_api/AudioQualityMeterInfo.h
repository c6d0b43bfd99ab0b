#pragma once
// The settings of an audio quality meter ("QualityMeterInfo" of an abonent
// and of the diagnostic tests configuration), with the window types of the
// spectrum analyser it runs.

#include <cstdint>
#include <optional>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon::Ui
{
enum class AudioSpectrumAnalyzerWindowType : std::int32_t
{
    NotUsed = 0,
    Dirichlet = 1,
    Lanczos = 2,
    Hanning = 3,
    Hamming = 4,
    Blackman = 5,
    Nuttall = 6,
    BlackmanNuttall = 7,
    BlackmanHarris = 8,
    FlatTop = 9,
};

// The value's text; the empty text for a value without a row.
const std::wstring& AudioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType type);
// Exact and case-sensitive; an absent or unknown text gives nothing.
std::optional<AudioSpectrumAnalyzerWindowType> AudioSpectrumAnalyzerWindowTypeFromOptStr(
    const std::optional<std::wstring>& text);
} // namespace OrvanelCommon::Ui

namespace media
{
struct AudioQualityMeterInfo
{
    using WindowType = OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType;

    std::uint32_t Steps = 16;
    std::uint32_t WindowSize = 16384;
    std::uint32_t SampleFreqHz = 48000; // Hz
    WindowType windowType = WindowType::Hanning;
    bool AsyncMode = true;

    // Every key with its reading default when missing or unreadable: "Steps"
    // 8 (not the constructed 16), "WindowSize" 16384, "SampleFreqHz" 48000
    // (the three read as signed 32-bit numbers), "WindowType" Hanning (also
    // for an unknown text), "AsyncMode" true. Returns true.
    bool FromJson(const JSON::Value& value);
    // All five keys; the numbers unsigned, a window type without a text as "".
    void ToJson(JSON::Value& value) const;

    bool operator==(const AudioQualityMeterInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace media
