#include "formats/PcmSampleInfo.h"

#include <array>

namespace media
{
namespace
{
// Constant data: reachable from any unit at any time, also before the
// static tables are built. Indexed by codec type 0 to 22; record 0 is all
// zero.
constexpr std::array<PcmSampleInfo, kMaxPcmCodecType + 1> kPcmSampleInfo{{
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
} // namespace

const PcmSampleInfo& GetPcmSampleInfo(CodecType t)
{
    const auto index = static_cast<uint32_t>(t);
    return index < kPcmSampleInfo.size() ? kPcmSampleInfo[index] : kPcmSampleInfo[0];
}

CodecType CodecTypeFromPcmSampleInfo(const PcmSampleInfo& info)
{
    for (uint32_t t = 1; t <= kMaxPcmCodecType; ++t)
    {
        if (kPcmSampleInfo[t] == info)
            return static_cast<CodecType>(t);
    }
    return CodecType::Undefined;
}
} // namespace media
