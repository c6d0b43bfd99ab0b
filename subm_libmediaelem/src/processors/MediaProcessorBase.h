#pragma once
// What every processing element of a pull chain shares: the upstream source
// it pulls from, the stream it is bound to, the stream binding rule and the
// pass-through convention.
//
// An element is created unconnected. The chain builder binds its stream,
// negotiates codec types and buffer lengths, and connects the elements from
// the upstream end; the consumer then pulls from the last element, and each
// element pulls from its source as often as it needs. Buffers that are not
// the element's business (no content of its kind, no stream, another
// stream) go through unchanged, so several streams can share one chain.
//
// No lock: a chain is driven by one thread at a time, and configuration
// calls never overlap pulls. The shared pointers' reference counts are the
// only atomic parts.

#include <memory>
#include <type_traits>

#include "buffers/IMediaProcessor.h"
#include "buffers/IMediaSource.h"
#include "buffers/MediaBuffer.h"
#include "formats/MediaFormat.h"
#include "formats/MediaStreamDesc.h"

namespace media
{
// The binding rule for an element that learns its stream from the first
// request naming one: an offered descriptor that is null or has no name is
// refused and changes nothing; an element without a stream takes its own
// copy of the offered one (same name and hash, so later changes to the
// caller's descriptor do not move the element); an element with a stream
// accepts only the same stream.
bool AcceptStreamDesc(std::shared_ptr<MediaStreamDesc>& own, const std::shared_ptr<MediaStreamDesc>& offered);

// How SetStream keeps the descriptor it is given.
enum class StreamBinding
{
    // The caller's descriptor itself (shared).
    Shared,
    // A copy of its own.
    Copy,
};

// `Interface` is IMediaProcessor or an interface derived from it (the
// decoder, resampler, mixer ... interfaces), so an element derives from
// exactly one chain of interfaces and has one interface root.
template <class Interface = IMediaProcessor>
class MediaProcessorBase : public Interface
{
    static_assert(std::is_base_of_v<IMediaProcessor, Interface>, "a processing element is an IMediaProcessor");

public:
    std::shared_ptr<IMediaSource> GetSource() override { return m_source; }

protected:
    MediaProcessorBase() = default;

    // The stream binding rule on this element's stream.
    // The bound descriptor itself (every block of the element's own stream)
    // is answered here, without a call.
    bool AcceptStream(const std::shared_ptr<MediaStreamDesc>& stream)
    {
        if (m_stream != nullptr && m_stream == stream && !m_stream->GetName().empty())
            return true;
        return AcceptStreamDesc(m_stream, stream);
    }

    // The element is bound and `stream` names the same stream. An empty
    // descriptor never matches, not even an empty binding: a buffer without
    // a stream belongs to nobody.
    bool IsBoundStream(const std::shared_ptr<MediaStreamDesc>& stream) const
    {
        return !IsEmptyStream(m_stream) && !IsEmptyStream(stream) && SameStream(m_stream, stream);
    }

    // The buffer is audio of the bound stream, the only kind an audio
    // element changes; everything else passes through.
    bool IsOwnAudioBuffer(const MediaBuffer& buffer) const { return buffer.audio && IsBoundStream(buffer.stream); }
    bool IsOwnVideoBuffer(const MediaBuffer& buffer) const { return buffer.video && IsBoundStream(buffer.stream); }

    // The next buffer from upstream; an empty media buffer without a source.
    MediaBuffer PullFromSource() { return m_source ? m_source->GetNextBuffer() : MediaBuffer{}; }
    // The same into the caller's buffer (IMediaSource::GetNextBufferInto).
    void PullFromSourceInto(MediaBuffer& buffer)
    {
        if (m_source)
            m_source->GetNextBufferInto(buffer);
        else
            buffer.Clear();
    }

    // SetStream's common part: binds to `stream` when `mediaType` is the one
    // the element handles and ignores any other media type.
    void BindStream(const std::shared_ptr<MediaStreamDesc>& stream, MediaType mediaType, MediaType handledType,
                    StreamBinding binding)
    {
        if (mediaType != handledType)
            return;
        m_stream = binding == StreamBinding::Copy ? CopyStreamDesc(stream) : stream;
    }

    // Reset's common part: no source, no stream.
    void Disconnect()
    {
        m_source.reset();
        m_stream.reset();
    }

    std::shared_ptr<IMediaSource> m_source;
    std::shared_ptr<MediaStreamDesc> m_stream;
};
} // namespace media
