#include "buffers/MediaBuffer.h"

#include <utility>

namespace media
{
MediaBuffer::MediaBuffer(AudioBufferHandle audioContent, VideoBufferHandle videoContent,
                         std::shared_ptr<MediaStreamDesc> streamDesc)
    : audio(std::move(audioContent)), video(std::move(videoContent)), stream(std::move(streamDesc))
{
}

MediaBuffer::MediaBuffer(MediaBuffer&& other) noexcept
    : audio(other.audio), video(other.video), stream(std::move(other.stream))
{
}
} // namespace media
