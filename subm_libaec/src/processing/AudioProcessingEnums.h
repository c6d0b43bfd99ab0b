#pragma once
// Enumerations of the echo-cancelling audio processors and their texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumStringMap.h"

namespace Media::AudioProcessing
{
enum class AudioProcessorEngineKind : uint32_t
{
    None = 0,
    Bypass = 1,
    WebRTC3 = 2,
};

enum class AudioProcessingMode : uint32_t
{
    Async = 0,
    Sync = 1,
};

// Same order as the canceller library's noise-suppression levels.
enum class NoiseSuppressionLevel : uint32_t
{
    Low = 0,
    Moderate = 1,
    High = 2,
    VeryHigh = 3,
};

const EnumStringMap<AudioProcessorEngineKind>& AudioProcessorEngineKindTable();
const EnumStringMap<AudioProcessingMode>& AudioProcessingModeTable();
const EnumStringMap<NoiseSuppressionLevel>& NoiseSuppressionLevelTable();

// The level's text; empty for a level without one.
const std::wstring& NoiseSuppressionLevelToStr(NoiseSuppressionLevel level);
// The level with exactly this text; none for any other text.
std::optional<NoiseSuppressionLevel> NoiseSuppressionLevelFromStr(std::wstring_view text);
} // namespace Media::AudioProcessing
