#include "processing/AudioProcessingEnums.h"

namespace Media::AudioProcessing
{
const EnumStringMap<AudioProcessorEngineKind>& AudioProcessorEngineKindTable()
{
    static const EnumStringMap<AudioProcessorEngineKind> table{{AudioProcessorEngineKind::None, L"None"},
                                                               {AudioProcessorEngineKind::Bypass, L"Bypass"},
                                                               {AudioProcessorEngineKind::WebRTC3, L"WebRTC3"}};
    return table;
}

const EnumStringMap<AudioProcessingMode>& AudioProcessingModeTable()
{
    static const EnumStringMap<AudioProcessingMode> table{{AudioProcessingMode::Async, L"Async"},
                                                          {AudioProcessingMode::Sync, L"Sync"}};
    return table;
}

const EnumStringMap<NoiseSuppressionLevel>& NoiseSuppressionLevelTable()
{
    static const EnumStringMap<NoiseSuppressionLevel> table{{NoiseSuppressionLevel::Low, L"Low"},
                                                            {NoiseSuppressionLevel::Moderate, L"Moderate"},
                                                            {NoiseSuppressionLevel::High, L"High"},
                                                            {NoiseSuppressionLevel::VeryHigh, L"VeryHigh"}};
    return table;
}

const std::wstring& NoiseSuppressionLevelToStr(NoiseSuppressionLevel level)
{
    return NoiseSuppressionLevelTable().ToStr(level);
}

std::optional<NoiseSuppressionLevel> NoiseSuppressionLevelFromStr(std::wstring_view text)
{
    return NoiseSuppressionLevelTable().FindEnum(text);
}
} // namespace Media::AudioProcessing
