#pragma once
// The input side of a processing element: the upstream source it pulls from
// and the stream it works on. Buffers of other streams pass through it
// untouched.

#include <memory>

#include "buffers/IMediaIfaceBase.h"
#include "formats/MediaFormat.h"
#include "formats/MediaStreamDesc.h"

namespace media
{
class IMediaSource;

class IMediaConnPoint : public virtual IMediaIfaceBase
{
public:
    // Connects the upstream source (null disconnects).
    virtual void SetSource(std::shared_ptr<IMediaSource> source) = 0;
    // The connected source; null when none.
    virtual std::shared_ptr<IMediaSource> GetSource() = 0;
    // Binds the element to `stream` for content of `mediaType`; a media type
    // the element does not handle is ignored.
    virtual void SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType) = 0;

    IMediaConnPoint* GetIMediaConnPoint() override { return this; }
};
} // namespace media
