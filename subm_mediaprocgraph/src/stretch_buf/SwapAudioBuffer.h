#pragma once
// Two halves of interleaved float audio: the producer writes into the active
// half while the consumer works on the half it took last, without a lock
// held during the work. Capacity is per half, in samples.
//
// No lock of its own: the stretch buffer guards it with its mutex. Memory
// grows to the capacity once and is kept.

#include <cstdint>
#include <utility>
#include <vector>

#include "stretch_buf/ISyncStretchBuffer.h"

namespace media
{
class SwapAudioBuffer
{
public:
    // Empties both halves and sets the layout; capacity = channels x frames
    // samples (0: unbounded).
    void Configure(std::uint32_t channels, std::uint64_t frames);
    // Both halves empty.
    void Reset();
    // Appends `frames` frames; false when they did not all fit (what fits is
    // taken).
    bool Write(const float* samples, std::uint64_t frames);
    // Lends the free area for `frames` frames to the writer (offset 0,
    // interleaved); false when they did not all fit.
    bool WriteWith(const StretchBufferWriter& writer, std::uint64_t frames);
    // The active half's data and frames; the other half becomes active and
    // both fills restart at 0. Null and 0 without channels.
    std::pair<const float*, std::uint64_t> TakeFilled();

    std::uint64_t GetCapacity() const { return m_capacity; }
    std::uint32_t GetChannels() const { return m_channels; }

private:
    // Room for `frames` frames in the active half: where and how many
    // frames were granted, and whether the want was cut.
    struct Grant
    {
        float* data = nullptr;
        std::uint64_t frames = 0;
        bool truncated = false;
    };
    Grant Acquire(std::uint64_t frames);

    std::vector<float> m_halves[2];
    std::uint64_t m_fill[2] = {0, 0};
    int m_active = 0;
    std::uint32_t m_channels = 0;
    std::uint64_t m_capacity = 0;
};
} // namespace media
