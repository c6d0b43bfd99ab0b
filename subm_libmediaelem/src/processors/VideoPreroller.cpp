/*
 * Skips early frames by pulling the source again within the same GetNextBuffer call, so the caller
 * sees only the buffer that ended the loop.
 */
#include "processors/VideoPreroller.h"

namespace media
{
std::shared_ptr<VideoPreroller> VideoPreroller::Create()
{
    return std::shared_ptr<VideoPreroller>(new VideoPreroller());
}

void VideoPreroller::SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType)
{
    BindStream(stream, mediaType, MediaType::Video, StreamBinding::Shared);
}

MediaBuffer VideoPreroller::GetNextBuffer()
{
    if (!m_source)
        return {};
    MediaBuffer buffer = m_source->GetNextBuffer();
    // An empty buffer ends the loop too, as it holds no video.
    while (buffer.video && AcceptStream(buffer.stream) && buffer.video->GetPosition().ticks < m_prerollPosition)
        buffer = m_source->GetNextBuffer();
    return buffer;
}
} // namespace media
