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

MediaBuffer AudioPcmPreroller::GetNextBuffer()
{
    // One named buffer behind every return, built in place by the source: a
    // buffer returned any other way is copied handle by handle, and each
    // handle made costs a reference on the library's tables.
    MediaBuffer buffer = m_source ? m_source->GetNextBuffer() : MediaBuffer();
    // An empty buffer from the source ends the dropping: it has no audio.
    while (buffer.audio && AcceptStream(buffer.stream))
    {
        const int64_t position = buffer.audio->GetPosition().Get();
        if (position >= m_prerollPosition)
            return buffer;
        const int64_t samples = static_cast<int64_t>(buffer.audio->GetNumSamples());
        // Compared as a difference, so that positions near the ends of the
        // 64-bit range cannot overflow.
        const int64_t missing = m_prerollPosition - position;
        if (samples > missing)
        {
            buffer.audio->DiscardFront(static_cast<uint64_t>(missing));
            buffer.audio->AdvancePosition(missing);
            return buffer;
        }
        buffer = m_source->GetNextBuffer();
    }
    return buffer;
}
} // namespace media
