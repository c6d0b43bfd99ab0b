#pragma once
// Zero fills of whole channels (by mask) or of a range of frames, for
// interleaved and planar blocks, and the count of channels a mask selects.
//
// Zero is the all-zero bit pattern of the type: 0 for the integer types,
// +0.0 for the floats, and for the 8-bit type the byte 0 (its most negative
// level, not the zero level 128). The fills write bytes and never read the
// block.

#include <cstddef>
#include <cstdint>

namespace dsp
{
// Zeroes the channels of an interleaved block of `count` frames of `C`
// channels that the mask selects (bit c selects channel c; channels 32 and
// above are never selected). False, nothing written, for an unsupported type.
bool SilenceChannels(void* block, int bits, bool isFloat, std::uint64_t count, std::uint32_t C, std::uint32_t mask);

// The same for a planar block whose planes are `L` samples long.
bool SilenceChannelsPlanar(void* block, int bits, bool isFloat, std::uint64_t L, std::uint32_t C, std::uint32_t mask);

// Zeroes frames [offset, offset + count) (limited to `length`) of every channel
// of an interleaved block of `length` frames. The sample width is bits / 8;
// the float flag is not used.
void SilenceRange(void* block, int bits, bool isFloat, std::uint64_t offset, std::uint64_t count, std::uint64_t length,
                  std::uint32_t C);

// Zeroes frames [offset, offset + count) (limited to `L`) of each of the C
// planes of a planar block with plane length L.
void SilenceRangePlanar(void* block, int bits, bool isFloat, std::uint64_t offset, std::uint64_t count,
                        std::uint64_t L, std::uint32_t C);

// Number of channels among the first C (at most 32) that the mask selects;
// 0 when C is above 32.
std::uint32_t CountMaskChannels(std::uint32_t C, std::uint32_t mask);

// Byte-level form of SilenceRangePlanar for callers that know the sample size.
void SilenceRangePlanarBytes(void* block, std::size_t bytesPerSample, std::uint64_t offset, std::uint64_t count,
                             std::uint64_t L, std::uint32_t C);

// Names under which the audio buffer calls the same operations.
inline bool ZeroChannelsInterleaved(void* block, int bits, bool isFloat, std::uint64_t frames, std::uint32_t N,
                                    std::uint32_t mask)
{
    return SilenceChannels(block, bits, isFloat, frames, N, mask);
}
inline bool ZeroChannelsPlanar(void* block, int bits, bool isFloat, std::uint64_t frames, std::uint32_t N,
                               std::uint32_t mask)
{
    return SilenceChannelsPlanar(block, bits, isFloat, frames, N, mask);
}
inline void ZeroFramesInterleaved(void* block, int bits, bool isFloat, std::uint64_t first, std::uint64_t count,
                                  std::uint64_t total, std::uint32_t channels)
{
    SilenceRange(block, bits, isFloat, first, count, total, channels);
}
inline void ZeroPlanes(void* block, int bits, bool isFloat, std::uint64_t offset, std::uint64_t count,
                       std::uint64_t capacity, std::uint32_t planes)
{
    SilenceRangePlanar(block, bits, isFloat, offset, count, capacity, planes);
}
inline std::uint32_t CountSelectedChannels(std::uint32_t N, std::uint32_t mask)
{
    return CountMaskChannels(N, mask);
}
} // namespace dsp
