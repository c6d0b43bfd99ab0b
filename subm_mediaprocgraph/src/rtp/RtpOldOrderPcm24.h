#pragma once
// 24-bit samples in the byte order of payload protocol versions 0 and 1
// (most significant byte first): swapping them into the media library's
// order in place, and converting between them and 32-bit float in one pass,
// with exactly the media library's sample rules (what a swap followed by the
// library's conversion gives), so a packet that only goes to and from float
// never needs the separate swap pass.

#include <cstdint>

namespace Network::detail
{
// Swaps bytes 0 and 2 of `samples` consecutive 3-byte samples.
void SwapOuterBytes(std::uint8_t* bytes, std::uint64_t samples);
// `samples` most-significant-byte-first 24-bit samples to float.
void ConvertMsbFirst24ToFloat(float* destination, const std::uint8_t* source, std::uint64_t samples);
// `samples` floats to most-significant-byte-first 24-bit samples.
void ConvertFloatToMsbFirst24(std::uint8_t* destination, const float* source, std::uint64_t samples);
} // namespace Network::detail
