#pragma once
// What the audio elements of a chain share beyond the processor base: they
// deliver no video, bind to audio streams only, and some of them take a
// buffer length from the consumer.

#include <memory>

#include "processors/MediaProcessorBase.h"

namespace media
{
template <class Interface = IMediaProcessor, StreamBinding kBinding = StreamBinding::Copy>
class AudioProcessorBase : public MediaProcessorBase<Interface>
{
public:
    CodecType SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>) override
    {
        return CodecType::Undefined;
    }
    void SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType) override
    {
        this->BindStream(stream, mediaType, MediaType::Audio, kBinding);
    }

protected:
    // A positive length asked for the bound stream replaces `own`; a length
    // of 0 or below would make buffers without samples. Returns `own`.
    SampleCounter AcceptBufferLength(SampleCounter& own, SampleCounter length,
                                     const std::shared_ptr<MediaStreamDesc>& stream)
    {
        if (this->AcceptStream(stream) && length > SampleCounter(0))
            own = length;
        return own;
    }
};
} // namespace media
