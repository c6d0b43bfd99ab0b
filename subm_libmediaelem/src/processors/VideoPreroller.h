#pragma once
// Drops the whole video frames of its stream whose timestamp lies before
// the preroll position; frames are never cut. Buffers of other streams and
// without video pass unchanged.

#include <memory>

#include "processors/IVideoPrerollProcessor.h"
#include "processors/PrerollerBase.h"

namespace media
{
class VideoPreroller final : public PrerollerBase<IVideoPrerollProcessor>
{
public:
    static std::shared_ptr<VideoPreroller> Create();

    MediaBuffer GetNextBuffer() override;
    // Binds the descriptor itself (shared) for video.
    void SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType) override;

private:
    VideoPreroller() = default;
};
} // namespace media
