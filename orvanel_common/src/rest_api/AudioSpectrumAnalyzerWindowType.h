#pragma once
// The window functions of the quality meter's spectrum analyser, numbered as
// the quality-meter record's window type; the texts are the media graph's
// one window text table (metrics::AudioSpectrumAnalyzerWindowTypeNames). The
// interface's twin of the same name lives in the Qt support.

#include <cstdint>
#include <optional>
#include <string>

namespace media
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
std::optional<AudioSpectrumAnalyzerWindowType>
AudioSpectrumAnalyzerWindowTypeFromOptStr(const std::optional<std::wstring>& text);
} // namespace media
