#pragma once
// The unit pulled through a media chain: audio content, video content and
// the stream both belong to. Either handle may be empty; a buffer with both
// handles empty is what a source returns when it has nothing to give.
//
// A value: copies share the audio and video buffers through their handles.
// The audio handle holds the buffer's reference on the library's static
// tables, also for the video handle (declared after it, so destroyed
// before it), which takes none: each reference costs two atomic exchanges
// and a media chain makes several media buffers per block. The buffers it
// refers to are used by one thread at a time.

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "buffers/AudioBufferHandle.h"
#include "buffers/VideoBufferHandle.h"
#include "formats/MediaStreamDesc.h"

namespace media
{
class MediaBuffer
{
public:
    MediaBuffer() = default;
    MediaBuffer(AudioBufferHandle audioContent, VideoBufferHandle videoContent,
                std::shared_ptr<MediaStreamDesc> streamDesc);
    // Audio content built in place from what `makeAudio()` returns, no video:
    // a handle passed in would be made twice (parameter and member), and
    // each handle made costs a reference on the library's tables. For
    // sources that hand out one buffer per pull.
    template <class MakeAudio>
        requires std::same_as<std::invoke_result_t<MakeAudio&>, AudioBufferHandle>
    MediaBuffer(MakeAudio&& makeAudio, std::shared_ptr<MediaStreamDesc> streamDesc)
        : audio(makeAudio()), stream(std::move(streamDesc))
    {
    }
    MediaBuffer(const MediaBuffer& other);
    MediaBuffer& operator=(const MediaBuffer&) = default;
    // The handles are shared, not taken: the moved-from buffer still refers
    // to the same audio and video buffers; only the stream pointer moves
    // (the moved-from one becomes null).
    MediaBuffer(MediaBuffer&& other) noexcept;
    // Takes all three; the previous contents are released. Assignment moves
    // the handles' buffers, never their table references.
    MediaBuffer& operator=(MediaBuffer&& other) noexcept = default;
    virtual ~MediaBuffer() = default;

    // No audio and no video content (the stream does not count).
    bool IsEmpty() const { return !audio && !video; }
    // The members are changed in place below, never made anew: each handle
    // made costs a reference on the library's tables, and a stream shared
    // again two atomic operations; these run several times per block.
    //
    // No audio and no video, tagged with `desc`: what a source filling a
    // caller's buffer starts from (what it held is let go of first, so that
    // a reader may reuse it). The descriptor is shared only when it is
    // another.
    void EmptyFor(const std::shared_ptr<MediaStreamDesc>& desc)
    {
        audio.Reset();
        video.Reset();
        if (stream != desc)
            stream = desc;
    }
    // All three emptied: what a source filling a caller's buffer leaves when
    // it has nothing to give.
    void Clear() { EmptyFor(nullptr); }
    // Takes the audio and video of `from` (left without them) and its stream
    // (`from` keeps it too).
    void TakeContentOf(MediaBuffer& from)
    {
        audio = std::move(from.audio);
        video = std::move(from.video);
        if (stream != from.stream)
            stream = from.stream;
    }

    AudioBufferHandle audio;
    VideoBufferHandle video{VideoBufferHandle::TablesHeldByMediaBuffer{}};
    std::shared_ptr<MediaStreamDesc> stream;
};
} // namespace media
