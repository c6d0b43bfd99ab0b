#include "processors/AudioEncoderBase.h"

#include "processors/PcmConvert.h"

namespace media
{
CodecType AudioEncoderBase::ChooseWorkingCodecType(CodecType requested) const
{
    const std::vector<CodecType> natives = GetNativeCodecTypes();
    if (natives.empty())
        return CodecType::Undefined;
    CodecType choice = natives.front();
    if (requested == CodecType::Undefined)
    {
        for (CodecType native : natives)
            if (EffectiveSampleWidth(native) > EffectiveSampleWidth(choice))
                choice = native;
        return choice;
    }
    const int wanted = EffectiveSampleWidth(requested);
    for (size_t i = 1; i < natives.size(); ++i)
    {
        const CodecType entry = natives[i];
        if (entry == requested)
            return entry;
        const int width = EffectiveSampleWidth(entry);
        const int chosen = EffectiveSampleWidth(choice);
        if (chosen < wanted ? width > chosen : (width < chosen && width >= wanted))
            choice = entry;
    }
    return choice;
}

CodecType AudioEncoderBase::SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream)
{
    if (!IsEmptyStream(m_stream) && !SameStream(m_stream, stream))
        return CodecType::Undefined;
    if (codecType == CodecType::Undefined)
        return m_requestedCodecType;
    if (!IsPcmCodecType(codecType))
        return CodecType::Undefined;
    m_requestedCodecType = codecType;
    return codecType;
}

bool AudioEncoderBase::SetTargetFormat(std::shared_ptr<AudioFormat> format)
{
    m_targetFormat.reset();
    m_workingCodecType = CodecType::Undefined;
    if (!format || !OpenEncoder(format))
        return false;
    const CodecType working = ChooseWorkingCodecType(m_requestedCodecType);
    if (working == CodecType::Undefined)
        return false;
    m_targetFormat = std::move(format);
    m_workingCodecType = working;
    return true;
}

void AudioEncoderBase::DropState()
{
    m_outputPosition = 0;
    m_queue.clear();
    m_conversionFormat.reset();
    m_encoding = false;
    m_finished = false;
    m_endPending = false;
}

void AudioEncoderBase::Flush()
{
    RestartEncoder();
    DropState();
}

void AudioEncoderBase::Reset()
{
    CloseEncoder();
    Disconnect();
    m_requestedCodecType = CodecType::Undefined;
    m_workingCodecType = CodecType::Undefined;
    m_targetFormat.reset();
    DropState();
}

void AudioEncoderBase::SetSource(std::shared_ptr<IMediaSource> source)
{
    if (source == m_source)
        return;
    m_source = std::move(source);
    Flush();
}

void AudioEncoderBase::QueueEncoded()
{
    while (AudioBufferHandle coded = TakeEncoded())
        m_queue.push_back(coded);
}

MediaBuffer AudioEncoderBase::GetNextBuffer()
{
    if (!m_source || !m_targetFormat)
        return {};
    while (m_queue.empty())
    {
        if (m_endPending)
        {
            m_endPending = false;
            return {};
        }
        MediaBuffer buffer = m_source->GetNextBuffer();
        if (buffer.IsEmpty() && m_encoding && !m_finished)
        {
            // The source has ended: the codec's last frames belong to the
            // stream and go out before the end.
            FinishEncoder();
            QueueEncoded();
            m_finished = true;
            m_endPending = true;
            continue;
        }
        if (!buffer.audio || !buffer.audio->IsPcm() || IsEmptyStream(buffer.stream))
            return buffer;
        if (IsEmptyStream(m_stream))
            m_stream = CopyStreamDesc(buffer.stream);
        else if (!SameStream(m_stream, buffer.stream))
            return buffer;

        const AudioBuffer& pulled = *buffer.audio;
        if (pulled.GetNumChans() != m_targetFormat->GetNumChans() ||
            pulled.GetSampleFreq() != m_targetFormat->GetSampleFreq())
        {
            LogDroppedBuffer(L"AudioEncoder", pulled);
            continue;
        }
        if (m_finished)
        {
            // New input after the end: a new coded stream.
            RestartEncoder();
            m_finished = false;
        }
        AudioBufferHandle converted;
        const AudioBuffer* in = &pulled;
        if (pulled.GetCodecType() != m_workingCodecType)
        {
            EnsurePcmFormat(m_conversionFormat, m_workingCodecType, pulled.GetSampleFreq(), pulled.GetNumChans());
            converted = ConvertedCopy(m_conversionFormat, pulled);
            if (!converted)
            {
                LogDroppedBuffer(L"AudioEncoder", pulled);
                continue;
            }
            in = converted.Get();
        }
        const SampleCounter samples = static_cast<int64_t>(in->GetNumSamples());
        for (SampleCounter offset = 0; offset < samples;)
        {
            const SampleCounter consumed = EncodeFrom(*in, offset);
            m_encoding = true;
            QueueEncoded();
            if (consumed <= SampleCounter(0))
                break;
            offset += consumed;
        }
    }
    AudioBufferHandle coded = m_queue.front();
    m_queue.pop_front();
    return MediaBuffer(coded, {}, m_stream);
}
} // namespace media
