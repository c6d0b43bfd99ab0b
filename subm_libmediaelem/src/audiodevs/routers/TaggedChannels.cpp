#include "audiodevs/routers/TaggedChannels.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace media
{
namespace
{
constexpr double kEncodeScale = 2147483648.0;
constexpr double kEncodeLimit = 2147483647.0;
// Single precision, bit pattern 0x34000001: one step above 2^-23.
const float kDecodeScale = std::bit_cast<float>(0x34000001u);
} // namespace

bool IsTaggedChannelCount(uint32_t numChannels)
{
    return numChannels >= 4 && std::has_single_bit(numChannels);
}

void EncodeTaggedChannels(int32_t* device, const float* frames, uint64_t count, uint32_t numChannels)
{
    const uint32_t tagMask = 2 * numChannels - 2;
    uint32_t tag = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        double value = static_cast<double>(frames[i]) * kEncodeScale;
        // Converting NaN or a value out of range to an integer is undefined:
        // NaN is sent as silence, everything else is held within the range
        // before the conversion truncates it.
        if (std::isnan(value))
            value = 0.0;
        value = std::clamp(value, -kEncodeLimit, kEncodeLimit);
        const auto sample = static_cast<uint32_t>(static_cast<int32_t>(value));
        device[i] = static_cast<int32_t>((sample & 0xFFFFFF00u) | tag);
        tag = (tag + 2) & tagMask;
    }
}

void DecodeTaggedChannels(float* frames, const int32_t* device, uint64_t frameCount, uint32_t numChannels)
{
    const int32_t indexMask = static_cast<int32_t>(numChannels - 1);
    for (uint64_t f = 0; f < frameCount; ++f)
    {
        float* frame = frames + f * numChannels;
        const int32_t* samples = device + f * numChannels;
        for (uint32_t k = 0; k < numChannels; ++k)
        {
            const int32_t sample = samples[k];
            const int32_t index = (sample >> 1) & indexMask;
            frame[index] = static_cast<float>(sample >> 8) * kDecodeScale;
        }
    }
}
} // namespace media
