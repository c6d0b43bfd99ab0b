#pragma once
// A processor that encodes one PCM audio stream into coded buffers.

#include <memory>

#include "buffers/IMediaProcessor.h"
#include "formats/AudioFormat.h"

namespace media
{
class IAudioStreamEncoder : public IMediaProcessor
{
public:
    // Opens the codec for the coded format; false when the codec cannot
    // produce it.
    [[nodiscard]] virtual bool SetTargetFormat(std::shared_ptr<AudioFormat> format) = 0;
    virtual std::shared_ptr<AudioFormat> GetTargetFormat() = 0;

    IAudioStreamEncoder* GetIAudioStreamEncoder() override { return this; }
};
} // namespace media
