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
    m_spare.Reset();
    m_videoTargetFormat.reset();
    m_outputCodecType = CodecType::PCM32Float;
}

MediaBuffer CopyConvertMediaProcessor::GetNextBuffer()
{
    if (!m_source)
        return {};
    for (;;)
    {
        MediaBuffer buffer = m_source->GetNextBuffer();
        if (!buffer.audio || !AcceptStream(buffer.stream))
            return buffer;
        MediaBuffer result;
        result.stream = buffer.stream;
        result.video = buffer.video;
        const AudioBuffer& in = *buffer.audio;
        if (in.GetFormat() == nullptr)
            return result;
        // A stream whose frequency or channel count changes gets a new
        // format rather than a buffer the conversion refused to fill.
        EnsurePcmFormat(m_outputFormat, m_outputCodecType, in.GetSampleFreq(), in.GetNumChans());
        result.audio = ConvertedCopy(m_outputFormat, in, m_spare);
        if (result.audio)
            return result;
        LogDroppedBuffer(L"CopyConvertMediaProcessor", in);
    }
}
} // namespace media
