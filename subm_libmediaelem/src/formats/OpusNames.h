#pragma once
// The Opus settings' constants and their texts. The numbers are the request
// constants of libopus, so the codec hands them to the library unchanged;
// the texts are what the settings' JSON and text forms carry.

#include <cstdint>
#include <string>

#include "core/EnumStringMap.h"

namespace media
{
// Application.
inline constexpr std::int32_t kOpusApplicationVoip = 2048;
inline constexpr std::int32_t kOpusApplicationAudio = 2049;
inline constexpr std::int32_t kOpusApplicationRestrictedDelay = 2051;

// Bandwidth.
inline constexpr std::int32_t kOpusBandwidthNarrow = 1101;
inline constexpr std::int32_t kOpusBandwidthMedium = 1102;
inline constexpr std::int32_t kOpusBandwidthWide = 1103;
inline constexpr std::int32_t kOpusBandwidthSuper = 1104;
inline constexpr std::int32_t kOpusBandwidthFull = 1105;

// Frame size: 5000 takes the size from the encode call, 5001 to 5009 are
// 2.5, 5, 10, 20, 40, 60, 80, 100 and 120 ms.
inline constexpr std::int32_t kOpusFrameSizeDefault = 5000;
inline constexpr std::int32_t kOpusFrameSize2_5ms = 5001;
inline constexpr std::int32_t kOpusFrameSize5ms = 5002;
inline constexpr std::int32_t kOpusFrameSize10ms = 5003;
inline constexpr std::int32_t kOpusFrameSize20ms = 5004;
inline constexpr std::int32_t kOpusFrameSize40ms = 5005;
inline constexpr std::int32_t kOpusFrameSize60ms = 5006;
inline constexpr std::int32_t kOpusFrameSize80ms = 5007;
inline constexpr std::int32_t kOpusFrameSize100ms = 5008;
inline constexpr std::int32_t kOpusFrameSize120ms = 5009;

// Bit rate: automatic and the largest the encoder can produce.
inline constexpr std::int32_t kOpusBitrateAuto = -1000;
inline constexpr std::int32_t kOpusBitrateMax = -1;

// The frame duration of a frame-size value that has none (5000 and every
// value outside the table).
inline constexpr std::uint32_t kOpusNoFrameDuration = 0xFFFFFFFFu;

// 2048 "Voip", 2049 "Audio", 2051 "RestrictedDelay".
const EnumStringMap<std::int32_t>& OpusApplicationNames();
// 1101 "Narrow", 1102 "Medium", 1103 "Wide", 1104 "Super", 1105 "Full".
const EnumStringMap<std::int32_t>& OpusBandwidthNames();
// 5000 "Default", 5001 "2_5", 5002 "5", 5003 "10", 5004 "20", 5005 "40",
// 5006 "60", 5007 "80", 5008 "100", 5009 "120".
const EnumStringMap<std::int32_t>& OpusFrameSizeNames();

// "Auto" for -1000, "Max" for -1, the signed decimal digits otherwise.
std::wstring OpusBitrateToString(std::int32_t bitrate);

// The duration of a frame-size value in microseconds (5003 gives 10000);
// kOpusNoFrameDuration for 5000 and for values outside 5001 to 5009.
std::uint32_t OpusFrameSizeToDurationUs(std::int32_t frameSize);
} // namespace media
