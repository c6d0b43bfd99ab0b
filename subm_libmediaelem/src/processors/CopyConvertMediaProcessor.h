#pragma once
// The last element of an audio chain whose target is a PCM codec type that
// the elements before it do not deliver: copies every audio buffer of its
// stream into a new buffer of the requested type (sample type and layout),
// keeping frequency, channel count and position. Everything else passes.

#include <memory>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/VideoFormat.h"
#include "processors/AudioProcessorBase.h"
#include "processors/PcmConvert.h"

namespace media
{
class CopyConvertMediaProcessor final : public AudioProcessorBase<IMediaProcessor, StreamBinding::Shared>
{
public:
    static std::shared_ptr<CopyConvertMediaProcessor> Create();

    MediaBuffer GetNextBuffer() override { return NextBufferThroughInto(); }
    void GetNextBufferInto(MediaBuffer& buffer) override;
    // Any PCM type, planar ones included; a query (Undefined) answers the
    // delivered type for the bound stream.
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    // The source's answer; 0 without a source.
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;
    void Reset() override;
    void Flush() override {}
    void SetSource(std::shared_ptr<IMediaSource> source) override { m_source = std::move(source); }

private:
    CopyConvertMediaProcessor() = default;

    CodecType m_outputCodecType = CodecType::PCM32Float;
    // Follows the frequency and channel count of the arriving buffers.
    std::shared_ptr<AudioFormat> m_outputFormat;
    // How blocks of the arriving format become blocks of m_outputFormat;
    // made again when either changes.
    PcmCopyPlan m_plan;
    // The last two delivered buffers, oldest first, each written over once
    // its receivers let it go: a receiver that keeps the last block while it
    // pulls the next (a reader of the media file that holds its block until
    // it asks for the next) has let go of the one before.
    AudioBufferHandle m_spares[2];
    // Never set: video passes through unchanged.
    std::shared_ptr<VideoFormat> m_videoTargetFormat;
};
} // namespace media
