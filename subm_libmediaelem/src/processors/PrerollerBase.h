#pragma once
// What the audio and the video preroller share: the preroll position, its
// life cycle (a new source or a flush forgets it) and the negotiation calls,
// which a preroller does not answer itself but hands to its source, since it
// changes no format.

#include <cstdint>
#include <memory>
#include <utility>

#include "processors/IAudioPcmPrerollProcessor.h"
#include "processors/MediaProcessorBase.h"

namespace media
{
template <class Interface>
class PrerollerBase : public MediaProcessorBase<Interface>
{
public:
    void SetPrerollPosition(int64_t position) override
    {
        Flush();
        m_prerollPosition = position;
    }
    void Flush() override { m_prerollPosition = kNoPrerollPosition; }
    void Reset() override
    {
        this->Disconnect();
        Flush();
    }
    void SetSource(std::shared_ptr<IMediaSource> source) override
    {
        this->m_source.reset();
        Flush();
        this->m_source = std::move(source);
    }
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override
    {
        return this->m_source ? this->m_source->SetOutputAudioCodecType(codecType, std::move(stream))
                              : CodecType::Undefined;
    }
    CodecType SetOutputVideoCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override
    {
        return this->m_source ? this->m_source->SetOutputVideoCodecType(codecType, std::move(stream))
                              : CodecType::Undefined;
    }
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override
    {
        return this->m_source ? this->m_source->SetBufferLength(length, std::move(stream)) : SampleCounter(0);
    }

    int64_t GetPrerollPosition() const { return m_prerollPosition; }

protected:
    int64_t m_prerollPosition = kNoPrerollPosition;
};
} // namespace media
