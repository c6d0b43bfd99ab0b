#pragma once
// A pull source of media buffers: media file channels, positionable sources,
// files and every processor. The consumer asks for the next buffer; an empty
// media buffer means there is nothing (now or any more). One thread drives a
// source at a time; sources take no locks.

#include <memory>

#include "buffers/IMediaIfaceBase.h"
#include "buffers/MediaBuffer.h"
#include "buffers/SampleCounter.h"
#include "formats/CodecType.h"
#include "formats/MediaStreamDesc.h"

namespace media
{
class IMediaSource : public virtual IMediaIfaceBase
{
public:
    // The next buffer; an empty media buffer when there is none.
    virtual MediaBuffer GetNextBuffer() = 0;
    // Asks for audio of `codecType` on `stream` (Undefined: keep the current
    // type). Returns the type that will be delivered, Undefined when none.
    virtual CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) = 0;
    // The video counterpart; Undefined from sources that deliver no video.
    virtual CodecType SetOutputVideoCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) = 0;
    // Asks for buffers of `length` samples per channel on `stream`. Returns
    // the length that will be used, 0 when the stream is not this source's.
    virtual SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) = 0;

    IMediaSource* GetIMediaSource() override { return this; }
};
} // namespace media
