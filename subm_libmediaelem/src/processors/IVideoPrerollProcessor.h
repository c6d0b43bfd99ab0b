#pragma once
// A processor that drops the whole video frames of its stream whose
// timestamp lies before a preroll position (frames are never cut).

#include <cstdint>

#include "buffers/IMediaProcessor.h"
#include "processors/IAudioPcmPrerollProcessor.h"

namespace media
{
class IVideoPrerollProcessor : public IMediaProcessor
{
public:
    // Forgets any earlier position (Flush), then drops the frames whose
    // timestamp ticks are below `position`.
    virtual void SetPrerollPosition(int64_t position) = 0;

    IVideoPrerollProcessor* GetIVideoPrerollProcessor() override { return this; }
};
} // namespace media
