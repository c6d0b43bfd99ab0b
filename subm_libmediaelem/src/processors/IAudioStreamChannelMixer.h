#pragma once
// A processor that changes the channel count of one audio stream.

#include <cstdint>

#include "buffers/IMediaProcessor.h"

namespace media
{
class IAudioStreamChannelMixer : public IMediaProcessor
{
public:
    // Every non-zero argument replaces the stored value, then the element
    // configures itself. True when the output channel count is set and the
    // counts are within the element's range.
    [[nodiscard]] virtual bool SetChannels(uint32_t inputChannels, uint32_t outputChannels, uint32_t sampleFreq) = 0;

    IAudioStreamChannelMixer* GetIAudioStreamChannelMixer() override { return this; }
};
} // namespace media
