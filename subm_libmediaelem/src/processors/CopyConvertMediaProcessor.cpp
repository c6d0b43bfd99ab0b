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
    for (AudioBufferHandle& spare : m_spares)
        spare.Reset();
    m_videoTargetFormat.reset();
    m_outputCodecType = CodecType::PCM32Float;
}

MediaBuffer CopyConvertMediaProcessor::GetNextBuffer()
{
    // One buffer object throughout, returned in place: a media buffer made or
    // moved costs a reference on the library's tables per handle, and this
    // runs once per block.
    MediaBuffer buffer;
    while (m_source)
    {
        buffer = m_source->GetNextBuffer();
        if (!buffer.audio || !AcceptStream(buffer.stream))
            break;
        // The converted copy keeps the stream and the video of the input.
        const AudioBufferHandle in = std::move(buffer.audio);
        if (in->GetFormat() == nullptr)
            break;
        // A stream whose frequency or channel count changes gets a new
        // format rather than a buffer the conversion refused to fill.
        EnsurePcmFormat(m_outputFormat, m_outputCodecType, in->GetSampleFreq(), in->GetNumChans());
        buffer.audio = ConvertedCopy(m_outputFormat, *in, m_spares);
        if (buffer.audio)
            break;
        LogDroppedBuffer(L"CopyConvertMediaProcessor", *in);
    }
    return buffer;
}
} // namespace media
