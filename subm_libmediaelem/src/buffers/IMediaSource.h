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
    // The same next buffer, put into the caller's `buffer`: each of its three
    // members is replaced (none left from what it held before). A consumer
    // that pulls block after block keeps one buffer for it: the members are
    // assigned in place, so a pull makes no media buffer and no handle
    // (each handle made costs a reference on the library's tables), and a
    // stream descriptor that stays the same is not shared again. The elements
    // of the media file's chains answer it directly; any other source through
    // GetNextBuffer.
    virtual void GetNextBufferInto(MediaBuffer& buffer) { buffer = GetNextBuffer(); }
    // Asks for audio of `codecType` on `stream` (Undefined: keep the current
    // type). Returns the type that will be delivered, Undefined when none.
    virtual CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) = 0;
    // The video counterpart; Undefined from sources that deliver no video.
    virtual CodecType SetOutputVideoCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) = 0;
    // Asks for buffers of `length` samples per channel on `stream`. Returns
    // the length that will be used, 0 when the stream is not this source's.
    virtual SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) = 0;

    IMediaSource* GetIMediaSource() override { return this; }

protected:
    // GetNextBuffer for a source that answers GetNextBufferInto itself.
    MediaBuffer NextBufferThroughInto()
    {
        MediaBuffer buffer;
        GetNextBufferInto(buffer);
        return buffer;
    }
};
} // namespace media
