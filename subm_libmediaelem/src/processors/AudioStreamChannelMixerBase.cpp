/*
 * Negotiates types and channel counts, keeps the formats that follow from them, and runs the pull
 * loop around the derived class's Mix. Setters may come in any order: each stores its part and
 * tries Configure, which leaves m_reconfigure set until the configuration is complete.
 * GetNextBuffer fills in what is still unknown from the incoming audio and configures again before
 * it mixes.
 */
#include "processors/AudioStreamChannelMixerBase.h"

#include "formats/PcmSampleInfo.h"
#include "processors/PcmConvert.h"

namespace media
{
CodecType AudioStreamChannelMixerBase::SetOutputAudioCodecType(CodecType codecType,
                                                               std::shared_ptr<MediaStreamDesc> stream)
{
    // Undefined is a query: it reports the current output type and changes nothing.
    if (codecType == CodecType::Undefined)
        return IsBoundStream(stream) ? m_outputCodecType : CodecType::Undefined;
    if (!IsPcmCodecType(codecType))
        return CodecType::Undefined;
    const PcmSampleInfo& info = GetPcmSampleInfo(codecType);
    if (info.IsPlanar || info.IsMsbFirst)
    {
        m_workingCodecType = CodecType::Undefined;
        m_outputCodecType = CodecType::Undefined;
        return CodecType::Undefined;
    }
    if (!AcceptStream(stream))
        return CodecType::Undefined;
    m_outputCodecType = codecType;
    // A 32-bit float has a 24-bit significand, so integers of up to 24 bits fit it exactly; wider
    // ones need the 64-bit type. PCM16Fixed is thus mixed in PCM32Float, PCM32Fixed in PCM64Float.
    if (codecType == CodecType::PCM32Float || codecType == CodecType::PCM64Float)
        m_workingCodecType = codecType;
    else
        m_workingCodecType = info.Bits <= 24 ? CodecType::PCM32Float : CodecType::PCM64Float;
    // The result is ignored because channel counts or frequency may still be unset; GetNextBuffer
    // tries again.
    Configure();
    return codecType;
}

SampleCounter AudioStreamChannelMixerBase::SetBufferLength(SampleCounter length,
                                                           std::shared_ptr<MediaStreamDesc> stream)
{
    if (!AcceptStream(stream) || !m_source)
        return 0;
    return m_source->SetBufferLength(length, std::move(stream));
}

void AudioStreamChannelMixerBase::Reset()
{
    Disconnect();
    m_inputChannels = 0;
    m_outputChannels = 0;
    m_sampleFreq = 0;
    m_workingCodecType = CodecType::PCM32Float;
    m_outputCodecType = CodecType::PCM32Float;
    m_mixFormat.reset();
    m_monoFormat.reset();
    m_threeChannelFormat.reset();
    m_outputFormat.reset();
    m_reconfigure = true;
}

bool AudioStreamChannelMixerBase::SetChannels(uint32_t inputChannels, uint32_t outputChannels, uint32_t sampleFreq)
{
    // Zero means "keep the present value", so a call can change one setting alone.
    if (inputChannels != 0)
        m_inputChannels = inputChannels;
    if (outputChannels != 0)
        m_outputChannels = outputChannels;
    if (sampleFreq != 0)
        m_sampleFreq = sampleFreq;
    Configure();
    // An input count or frequency of 0 is accepted here, since the first buffer can supply it; the
    // output count has no such source and must be set.
    return m_outputChannels != 0 && m_outputChannels <= kMaxChannels && m_inputChannels <= kMaxChannels;
}

void AudioStreamChannelMixerBase::SetSource(std::shared_ptr<IMediaSource> source)
{
    if (source != m_source)
        m_source = std::move(source);
}

bool AudioStreamChannelMixerBase::Configure()
{
    if (m_inputChannels == 0 || m_sampleFreq == 0 || m_outputChannels == 0 || m_inputChannels > kMaxChannels ||
        m_outputChannels > kMaxChannels || !IsPcmCodecType(m_workingCodecType) ||
        !IsPcmCodecType(m_outputCodecType))
    {
        m_reconfigure = true;
        return false;
    }
    EnsurePcmFormat(m_mixFormat, m_workingCodecType, m_sampleFreq, m_outputChannels);
    EnsurePcmFormat(m_monoFormat, m_workingCodecType, m_sampleFreq, 1);
    EnsurePcmFormat(m_threeChannelFormat, m_workingCodecType, m_sampleFreq, 3);
    // Sharing one format object lets Mix write its result without a conversion.
    if (m_workingCodecType == m_outputCodecType)
        m_outputFormat = m_mixFormat;
    else
        EnsurePcmFormat(m_outputFormat, m_outputCodecType, m_sampleFreq, m_outputChannels);
    m_reconfigure = false;
    return true;
}

MediaBuffer AudioStreamChannelMixerBase::GetNextBuffer()
{
    if (!m_source)
        return {};
    // Another pass happens only after a buffer was dropped, so one bad block does not look like
    // the end of the stream. Buffers without audio or of other streams leave the loop untouched.
    for (;;)
    {
        MediaBuffer buffer = m_source->GetNextBuffer();
        if (!buffer.audio || !AcceptStream(buffer.stream))
            return buffer;
        const AudioBuffer& in = *buffer.audio;
        if (m_sampleFreq == 0)
            m_sampleFreq = in.GetSampleFreq();
        if (m_inputChannels == 0)
            m_inputChannels = in.GetNumChans();
        // A buffer with more than 32 channels or a frequency of 0 must not overwrite a working
        // layout.
        if (in.GetNumChans() <= kMaxChannels && in.GetSampleFreq() != 0 &&
            (in.GetNumChans() != m_inputChannels || in.GetSampleFreq() != m_sampleFreq))
        {
            // The stream changed its layout: mix it as it now is.
            m_inputChannels = in.GetNumChans();
            m_sampleFreq = in.GetSampleFreq();
            m_reconfigure = true;
        }
        // Without a usable configuration the caller gets an empty buffer, and the one just pulled
        // is lost.
        if (m_reconfigure && !Configure())
            return {};
        AudioBufferHandle result;
        // The count can still differ when the check above refused the new layout; mixing such a
        // block with the old masks would be wrong.
        if (in.GetNumChans() == m_inputChannels && Mix(result, in) && result)
        {
            // Mixing keeps the number of samples and their frequency, so the input position holds
            // for the new buffer as it is.
            result->SetPosition(in.GetPosition());
            return MediaBuffer(result, {}, m_stream);
        }
        LogDroppedBuffer(L"AudioStreamChannelMixer", in);
    }
}
} // namespace media
