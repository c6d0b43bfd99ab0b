#pragma once
// A processor that drops the audio of its stream lying before a preroll
// position, trimming the buffer that straddles it to the exact sample, so
// that after a seek the consumer sees the stream start where it asked.

#include <cstdint>

#include "buffers/IMediaProcessor.h"

namespace media
{
// No preroll position: everything is delivered.
inline constexpr int64_t kNoPrerollPosition = INT64_MIN;

class IAudioPcmPrerollProcessor : public IMediaProcessor
{
public:
    // Forgets any earlier position (Flush), then drops everything before
    // `position`: samples per channel on the timeline of the buffers that
    // reach the element.
    virtual void SetPrerollPosition(int64_t position) = 0;
};
} // namespace media
