#include "processors/AudioPcmPreroller.h"

#include <cstdint>

namespace media
{
std::shared_ptr<AudioPcmPreroller> AudioPcmPreroller::Create()
{
    return std::shared_ptr<AudioPcmPreroller>(new AudioPcmPreroller());
}

void AudioPcmPreroller::SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType)
{
    BindStream(stream, mediaType, MediaType::Audio, StreamBinding::Shared);
}

void AudioPcmPreroller::GetNextBufferInto(MediaBuffer& buffer)
{
    // The caller's buffer throughout: the source fills it in place, also
    // again after a block that lies wholly before the position.
    PullFromSourceInto(buffer);
    // An empty buffer from the source ends the dropping: it has no audio.
    while (buffer.audio && AcceptStream(buffer.stream))
    {
        const int64_t position = buffer.audio->GetPosition().Get();
        if (position >= m_prerollPosition)
            return;
        const int64_t samples = static_cast<int64_t>(buffer.audio->GetNumSamples());
        // Compared as a difference, so that positions near the ends of the
        // 64-bit range cannot overflow.
        const int64_t missing = m_prerollPosition - position;
        if (samples > missing)
        {
            buffer.audio->DiscardFront(static_cast<uint64_t>(missing));
            buffer.audio->AdvancePosition(missing);
            return;
        }
        PullFromSourceInto(buffer);
    }
}
} // namespace media
