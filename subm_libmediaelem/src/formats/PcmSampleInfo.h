#pragma once
// How the samples of a PCM codec type are stored: width, float or integer,
// planar or interleaved, byte order. The buffers and the sample conversion
// rely on this table.

#include <array>
#include <cstdint>

#include "formats/CodecType.h"

namespace media
{
struct PcmSampleInfo
{
    uint32_t Bits = 0;
    uint32_t BytesPerSample = 0;
    bool IsFloat = false;
    bool IsPlanar = false;
    bool IsMsbFirst = false;

    friend bool operator==(const PcmSampleInfo&, const PcmSampleInfo&) = default;
};

namespace impl
{
// Constant data: reachable from any unit at any time, also before the
// static tables are built. Indexed by codec type 0 to 22; record 0 is all
// zero.
inline constexpr std::array<PcmSampleInfo, kMaxPcmCodecType + 1> kPcmSampleInfo{{
    {0, 0, false, false, false},
    {8, 1, false, false, false},  // PCM8FixedU
    {8, 1, false, true, false},   // PCM8FixedUP
    {16, 2, false, false, false}, // PCM16Fixed
    {16, 2, false, false, true},  // PCM16FixedM
    {16, 2, false, true, false},  // PCM16FixedP
    {16, 2, false, true, true},   // PCM16FixedPM
    {24, 3, false, false, false}, // PCM24Fixed
    {24, 3, false, false, true},  // PCM24FixedM
    {24, 3, false, true, false},  // PCM24FixedP
    {24, 3, false, true, true},   // PCM24FixedPM
    {32, 4, false, false, false}, // PCM32Fixed
    {32, 4, false, false, true},  // PCM32FixedM
    {32, 4, false, true, false},  // PCM32FixedP
    {32, 4, false, true, true},   // PCM32FixedPM
    {32, 4, true, false, false},  // PCM32Float
    {32, 4, true, false, true},   // PCM32FloatM
    {32, 4, true, true, false},   // PCM32FloatP
    {32, 4, true, true, true},    // PCM32FloatPM
    {64, 8, true, false, false},  // PCM64Float
    {64, 8, true, false, true},   // PCM64FloatM
    {64, 8, true, true, false},   // PCM64FloatP
    {64, 8, true, true, true},    // PCM64FloatPM
}};
} // namespace impl

// The record of a PCM type (1 to 22); the all-zero record for Undefined and
// for every value from 23 up. Inline: the buffers ask it several times per
// block.
inline const PcmSampleInfo& GetPcmSampleInfo(CodecType t)
{
    const auto index = static_cast<uint32_t>(t);
    return index < impl::kPcmSampleInfo.size() ? impl::kPcmSampleInfo[index] : impl::kPcmSampleInfo[0];
}

// The first PCM type (1 to 22) whose record equals `info` in all five
// fields; Undefined when none does.
CodecType CodecTypeFromPcmSampleInfo(const PcmSampleInfo& info);
} // namespace media
