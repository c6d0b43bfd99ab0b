/*
 * Converts window types to and from text by casting to the number that the media graph's name
 * table is keyed by, so the enumerator values must stay in step with that table.
 */
#include "rest_api/AudioSpectrumAnalyzerWindowType.h"

#include "metrics/MediaGraphNames.h"

namespace media
{
const std::wstring& AudioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType type)
{
    return metrics::AudioSpectrumAnalyzerWindowTypeToName(static_cast<std::int32_t>(type));
}

std::optional<AudioSpectrumAnalyzerWindowType>
AudioSpectrumAnalyzerWindowTypeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    // An unknown text yields no number, so nothing is cast.
    const std::optional<std::int32_t> value = metrics::AudioSpectrumAnalyzerWindowTypeNames().FindEnum(*text);
    if (!value.has_value())
        return std::nullopt;
    return static_cast<AudioSpectrumAnalyzerWindowType>(*value);
}
} // namespace media
