#pragma once
// A processor that changes the sample frequency of one audio stream.

#include <cstdint>

#include "buffers/IMediaProcessor.h"

namespace media
{
class IAudioStreamResampler : public IMediaProcessor
{
public:
    // Channels, input and output frequency; all three must be non-zero,
    // else false and nothing changes.
    [[nodiscard]] virtual bool SetRates(uint32_t channels, uint32_t inputFreq, uint32_t outputFreq) = 0;

    IAudioStreamResampler* GetIAudioStreamResampler() override { return this; }
};
} // namespace media
