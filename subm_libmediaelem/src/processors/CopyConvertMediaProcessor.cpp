#include "processors/CopyConvertMediaProcessor.h"

#include "processors/PcmConvert.h"

namespace media
{
std::shared_ptr<CopyConvertMediaProcessor> CopyConvertMediaProcessor::Create()
{
    return std::shared_ptr<CopyConvertMediaProcessor>(new CopyConvertMediaProcessor());
}

CodecType CopyConvertMediaProcessor::SetOutputAudioCodecType(CodecType codecType,
                                                             std::shared_ptr<MediaStreamDesc> stream)
{
    if (codecType == CodecType::Undefined)
        return IsBoundStream(stream) ? m_outputCodecType : CodecType::Undefined;
    if (!IsPcmCodecType(codecType) || !AcceptStream(stream))
        return CodecType::Undefined;
    m_outputCodecType = codecType;
    m_outputFormat.reset();
    m_plan = PcmCopyPlan();
    return codecType;
}

SampleCounter CopyConvertMediaProcessor::SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream)
{
    return m_source ? m_source->SetBufferLength(length, std::move(stream)) : SampleCounter(0);
}

void CopyConvertMediaProcessor::Reset()
{
    Disconnect();
    m_outputFormat.reset();
    m_plan = PcmCopyPlan();
    for (AudioBufferHandle& spare : m_spares)
        spare.Reset();
    m_videoTargetFormat.reset();
    m_outputCodecType = CodecType::PCM32Float;
}

void CopyConvertMediaProcessor::GetNextBufferInto(MediaBuffer& buffer)
{
    // The caller's buffer throughout, filled in place by the source: a media
    // buffer or handle made costs a reference on the library's tables per
    // handle, and this runs once per block.
    PullFromSourceInto(buffer);
    while (buffer.audio && AcceptStream(buffer.stream))
    {
        const AudioFormat* format = buffer.audio->GetFormat().get();
        if (format == nullptr)
        {
            buffer.audio.Reset(); // a block without a format goes out without audio
            return;
        }
        // A stream whose frequency or channel count changes gets a new
        // format rather than a buffer the conversion refused to fill, and a
        // new plan.
        EnsurePcmFormat(m_outputFormat, m_outputCodecType, format->GetSampleFreq(), format->GetNumChans());
        if (!m_plan.IsFor(*format, *m_outputFormat))
            m_plan = PcmCopyPlan(*format, *m_outputFormat);
        // The converted copy keeps the stream and the video of the input; the
        // input goes when the copy takes its place.
        if (m_plan.ConvertedCopyInto(buffer.audio, m_outputFormat, *buffer.audio, m_spares))
            return;
        LogDroppedBuffer(L"CopyConvertMediaProcessor", *buffer.audio);
        // Let go of before the source reads again, which may then reuse it.
        buffer.audio.Reset();
        PullFromSourceInto(buffer);
    }
}
} // namespace media
