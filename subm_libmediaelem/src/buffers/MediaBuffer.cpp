#include "buffers/MediaBuffer.h"

#include <utility>

namespace media
{
MediaBuffer::MediaBuffer(AudioBufferHandle audioContent, VideoBufferHandle videoContent,
                         std::shared_ptr<MediaStreamDesc> streamDesc)
    : audio(std::move(audioContent)), stream(std::move(streamDesc))
{
    // Assigned, so the member stays without a table reference of its own.
    video = std::move(videoContent);
}

MediaBuffer::MediaBuffer(const MediaBuffer& other) : audio(other.audio), stream(other.stream)
{
    video = other.video;
}

MediaBuffer::MediaBuffer(MediaBuffer&& other) noexcept : audio(other.audio), stream(std::move(other.stream))
{
    video = other.video;
}
} // namespace media
