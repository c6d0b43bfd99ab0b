#pragma once
// The G.726 settings' constants and their texts: the bit-rate codes (bits
// per code word) with their rates, the packings of the code words into bytes
// and the sample encodings on the PCM side, as the settings' JSON and text
// forms carry them.

#include <cstdint>
#include <map>

#include "core/EnumStringMap.h"

namespace media
{
// Bit-rate codes: bits per code word.
inline constexpr std::uint32_t kG726Bitrate16k = 2;
inline constexpr std::uint32_t kG726Bitrate24k = 3;
inline constexpr std::uint32_t kG726Bitrate32k = 4;
inline constexpr std::uint32_t kG726Bitrate40k = 5;

// Packings: one code word per byte, packed from the most significant bit,
// packed from the least significant bit.
inline constexpr std::int32_t kG726PackingNone = 0;
inline constexpr std::int32_t kG726PackingLeft = 1;
inline constexpr std::int32_t kG726PackingRight = 2;

// Sample encodings on the PCM side.
inline constexpr std::int32_t kG726EncodingUndefined = 0;
inline constexpr std::int32_t kG726EncodingLinear = 1;
inline constexpr std::int32_t kG726EncodingUlaw = 2;
inline constexpr std::int32_t kG726EncodingAlaw = 3;

// G.726 always runs at this rate.
inline constexpr std::uint32_t kG726SampleRate = 8000;

// 2 "16Kbit_s", 3 "24Kbit_s", 4 "32Kbit_s", 5 "40Kbit_s".
const EnumStringMap<std::uint32_t>& G726BitrateNames();
// 0 "Undefined", 1 "Linear", 2 "Ulaw", 3 "Alow".
const EnumStringMap<std::int32_t>& G726EncodingNames();
// 0 "Undefined", 1 "Left (MSB)", 2 "Right".
const EnumStringMap<std::int32_t>& G726PackingNames();
// Bit-rate code to bits per second: 2 16000, 3 24000, 4 32000, 5 40000.
const std::map<std::uint32_t, std::uint32_t>& G726BitsPerSecond();
} // namespace media
