#pragma once
// Drops the PCM audio of its stream that lies before the preroll position
// and trims the buffer that straddles it, so that the first delivered
// sample is exactly the one at the position. Buffers of other streams and
// without audio pass unchanged. The media file places one behind each
// stream's decoder and sets the position after a seek.

#include <memory>

#include "processors/IAudioPcmPrerollProcessor.h"
#include "processors/PrerollerBase.h"

namespace media
{
class AudioPcmPreroller final : public PrerollerBase<IAudioPcmPrerollProcessor>
{
public:
    static std::shared_ptr<AudioPcmPreroller> Create();

    MediaBuffer GetNextBuffer() override { return NextBufferThroughInto(); }
    void GetNextBufferInto(MediaBuffer& buffer) override;
    // Binds the descriptor itself (shared) for audio.
    void SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType) override;

private:
    AudioPcmPreroller() = default;
};
} // namespace media
