#pragma once
// Transfers between a block of C channels (interleaved or planar) and C
// separate channel arrays listed in an array of pointers. A null entry means
// there is no array for that channel: a writer leaves the channel of the
// block as it was, a reader skips it. The channel type of the readers and
// the block type of the writers are the destination type: an unsupported
// destination type gives false with nothing written; an unsupported source
// type writes nothing and gives true.
//
// Planar blocks hold C planes of count samples, plane after plane, starting
// at element blockOffset of the block: plane i covers elements
// blockOffset + i x count ... blockOffset + (i + 1) x count - 1, so the block
// must hold blockOffset + C x count samples. (The block offset moves the
// whole planar block; a planar block has no plane length of its own here,
// so a frame offset inside the planes cannot be expressed.)

#include <cstdint>

namespace dsp
{
// Channel arrays (from sample channelOffset) into frames blockOffset ...
// blockOffset + count - 1 of an interleaved block of C channels.
bool WriteSamplesInterleaved(void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                             const void* const* channels, int channelBits, bool channelFloat,
                             std::uint64_t channelOffset, std::uint64_t count, std::uint32_t C);

// Channel arrays (from sample channelOffset) into the planes of a planar block.
bool WriteSamplesPlanar(void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                        const void* const* channels, int channelBits, bool channelFloat, std::uint64_t channelOffset,
                        std::uint64_t count, std::uint32_t C);

// Frames blockOffset ... blockOffset + count - 1 of an interleaved block into
// the channel arrays from sample channelOffset on.
bool ReadSamplesInterleaved(void* const* channels, int channelBits, bool channelFloat, std::uint64_t channelOffset,
                            const void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                            std::uint64_t count, std::uint32_t C);

// The planes of a planar block into the channel arrays from sample
// channelOffset on.
bool ReadSamplesPlanar(void* const* channels, int channelBits, bool channelFloat, std::uint64_t channelOffset,
                       const void* block, int blockBits, bool blockFloat, std::uint64_t blockOffset,
                       std::uint64_t count, std::uint32_t C);

// Names under which the audio buffer calls the same operations.
inline bool PlanesToInterleavedByType(void* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset,
                                      const void* const* src, int srcBits, bool srcFloat, std::uint64_t srcOffset,
                                      std::uint64_t frames, std::uint32_t channels)
{
    return WriteSamplesInterleaved(dst, dstBits, dstFloat, dstOffset, src, srcBits, srcFloat, srcOffset, frames,
                                   channels);
}
inline bool PlanesToBlockByType(void* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset,
                                const void* const* src, int srcBits, bool srcFloat, std::uint64_t srcOffset,
                                std::uint64_t frames, std::uint32_t channels)
{
    return WriteSamplesPlanar(dst, dstBits, dstFloat, dstOffset, src, srcBits, srcFloat, srcOffset, frames, channels);
}
inline bool InterleavedToPlanesByType(void* const* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset,
                                      const void* src, int srcBits, bool srcFloat, std::uint64_t srcOffset,
                                      std::uint64_t frames, std::uint32_t channels)
{
    return ReadSamplesInterleaved(dst, dstBits, dstFloat, dstOffset, src, srcBits, srcFloat, srcOffset, frames,
                                  channels);
}
inline bool BlockToPlanesByType(void* const* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset,
                                const void* src, int srcBits, bool srcFloat, std::uint64_t srcOffset,
                                std::uint64_t frames, std::uint32_t channels)
{
    return ReadSamplesPlanar(dst, dstBits, dstFloat, dstOffset, src, srcBits, srcFloat, srcOffset, frames, channels);
}
} // namespace dsp
