#pragma once
// A processor that decodes one coded audio stream into PCM buffers of a
// fixed length.

#include <memory>

#include "buffers/IMediaProcessor.h"
#include "formats/AudioFormat.h"

namespace media
{
class IAudioStreamDecoder : public IMediaProcessor
{
public:
    // Decoders take their format from the coded buffers: accepted and
    // ignored (true).
    [[nodiscard]] virtual bool SetTargetFormat(std::shared_ptr<AudioFormat> format) = 0;

    IAudioStreamDecoder* GetIAudioStreamDecoder() override { return this; }
};
} // namespace media
