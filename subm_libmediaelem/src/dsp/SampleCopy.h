#pragma once
// Copy of a range of frames from one block into another, where each side has
// its own sample type, frame offset, length (frames per channel, also the
// plane length of a planar side), channel count and layout. Every sample is
// converted by the scalar rules; channels are matched by position, missing
// destination channels receive zero over the copied frames, surplus source
// channels are not read.

#include <cstdint>

namespace dsp
{
// Layout flags: 1 interleaved, 0 planar; any other value copies nothing.
// Copies m = min(count, dstLength - dstOffset, srcLength - srcOffset) frames
// and returns m; returns 0 with nothing written for an unsupported type on
// either side, an offset at or past its length, a bad flag, a zero channel
// count or nothing to copy.
std::uint64_t CopySamples(void* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset, std::uint64_t dstLength,
                          std::uint32_t dstChannels, std::int32_t dstInterleaved, const void* src, int srcBits,
                          bool srcFloat, std::uint64_t srcOffset, std::uint64_t srcLength, std::uint32_t srcChannels,
                          std::int32_t srcInterleaved, std::uint64_t count);

// The name under which the audio buffer calls the same copy (layout flag 0
// planar, 1 interleaved).
inline std::uint64_t ConvertLayoutByType(void* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset,
                                         std::uint64_t dstCapacity, std::uint32_t dstChannels, std::uint32_t dstLayout,
                                         const void* src, int srcBits, bool srcFloat, std::uint64_t srcOffset,
                                         std::uint64_t srcCapacity, std::uint32_t srcChannels, std::uint32_t srcLayout,
                                         std::uint64_t count)
{
    // Flags above 1 must stay invalid; they would not survive a plain cast.
    const std::int32_t dFlag = dstLayout > 1 ? -1 : static_cast<std::int32_t>(dstLayout);
    const std::int32_t sFlag = srcLayout > 1 ? -1 : static_cast<std::int32_t>(srcLayout);
    return CopySamples(dst, dstBits, dstFloat, dstOffset, dstCapacity, dstChannels, dFlag, src, srcBits, srcFloat,
                       srcOffset, srcCapacity, srcChannels, sFlag, count);
}
} // namespace dsp
