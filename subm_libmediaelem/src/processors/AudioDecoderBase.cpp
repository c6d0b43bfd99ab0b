#include "processors/AudioDecoderBase.h"

#include <stdexcept>

#include "formats/PcmSampleInfo.h"
#include "processors/PcmConvert.h"

namespace media
{
CodecType AudioDecoderBase::ChooseNativeCodecType(CodecType requested) const
{
    const std::vector<CodecType> natives = GetNativeCodecTypes();
    if (natives.empty())
        return CodecType::Undefined;
    for (CodecType native : natives)
        if (native == requested)
            return native;
    const PcmSampleInfo& want = GetPcmSampleInfo(requested);
    CodecType choice = natives.front();
    for (size_t i = 1; i < natives.size(); ++i)
    {
        const PcmSampleInfo& info = GetPcmSampleInfo(natives[i]);
        if (info.IsPlanar == want.IsPlanar && info.IsMsbFirst == want.IsMsbFirst &&
            (info.IsFloat || !want.IsFloat) && EffectiveSampleWidth(natives[i]) >= static_cast<int>(want.Bits))
            choice = natives[i];
    }
    return choice;
}

CodecType AudioDecoderBase::SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream)
{
    if (codecType == CodecType::Undefined)
        return IsBoundStream(stream) ? m_outputCodecType : CodecType::Undefined;
    if (!IsPcmCodecType(codecType) || m_nativeFormat || !AcceptStream(stream))
        return CodecType::Undefined;
    const CodecType native = ChooseNativeCodecType(codecType);
    if (native == CodecType::Undefined)
        return CodecType::Undefined;
    m_nativeCodecType = native;
    m_outputCodecType = codecType;
    return codecType;
}

SampleCounter AudioDecoderBase::SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream)
{
    return AcceptBufferLength(m_bufferLength, length, stream);
}

void AudioDecoderBase::Flush()
{
    m_nativeFormat.reset();
    m_outputFormat.reset();
    m_pending.Reset();
    m_filled = 0;
    m_nextPosition = 0;
    m_endReached = false;
    ResetCodec();
}

void AudioDecoderBase::Reset()
{
    Disconnect();
    m_nativeCodecType = CodecType::PCM32Float;
    m_outputCodecType = CodecType::PCM32Float;
    m_nativeFormat.reset();
    m_outputFormat.reset();
    m_pending.Reset();
    m_filled = 0;
    m_nextPosition = 0;
    m_bufferLength = 4608;
    m_endReached = false;
}

void AudioDecoderBase::SetSource(std::shared_ptr<IMediaSource> source)
{
    if (source == m_source)
        return;
    m_source = std::move(source);
    Flush();
}

MediaBuffer AudioDecoderBase::DeliverPending()
{
    AudioBufferHandle pending = m_pending;
    const SampleCounter filled = m_filled;
    m_pending.Reset();
    m_filled = 0;
    // Only decoded samples are handed on.
    if (pending->GetNumSamples() != static_cast<uint64_t>(filled.Get()) && !pending->Resize(filled, true))
        return {};
    m_nextPosition = pending->GetPosition() + filled;
    if (!m_outputFormat)
        return MediaBuffer(pending, {}, m_stream);
    AudioBufferHandle converted = ConvertedCopy(m_outputFormat, *pending);
    if (!converted)
        return {};
    return MediaBuffer(converted, {}, m_stream);
}

MediaBuffer AudioDecoderBase::GetNextBuffer()
{
    if (!m_source)
        return {};
    if (m_endReached)
    {
        m_endReached = false;
        return {};
    }
    if (!m_nativeFormat)
    {
        MediaBuffer buffer = m_source->GetNextBuffer();
        if (!buffer.audio || !AcceptStream(buffer.stream))
            return buffer;
        const std::shared_ptr<AudioFormat>& format = buffer.audio->GetFormat();
        if (!format || format->GetNumChans() == 0 || format->GetSampleFreq() == 0)
            return buffer;
        m_nativeFormat =
            std::make_shared<AudioFormat>(m_nativeCodecType, format->GetSampleFreq(), format->GetNumChans());
        m_outputFormat.reset();
        if (m_outputCodecType != m_nativeCodecType)
            m_outputFormat =
                std::make_shared<AudioFormat>(m_outputCodecType, format->GetSampleFreq(), format->GetNumChans());
        m_nextPosition = buffer.audio->GetPosition();
        FeedInput(*buffer.audio);
    }
    if (!m_pending)
    {
        m_pending = AudioBufferHandle::Allocate(m_nativeFormat, m_bufferLength);
        if (!m_pending)
            return {};
        m_filled = 0;
        m_pending->SetPosition(m_nextPosition);
    }
    for (;;)
    {
        SampleCounter decoded;
        try
        {
            decoded = DecodeInto(*m_pending, m_filled, m_bufferLength - m_filled, m_nativeCodecType);
        }
        catch (const std::exception&)
        {
            // Handed on cut to what was decoded.
            break;
        }
        m_filled += decoded;
        if (m_filled >= m_bufferLength)
            break;
        MediaBuffer buffer = m_source->GetNextBuffer();
        if (buffer.audio && AcceptStream(buffer.stream))
        {
            FeedInput(*buffer.audio);
            continue;
        }
        if (buffer.IsEmpty() && m_filled > SampleCounter(0))
        {
            // The source has ended: the last, partly filled buffer is the
            // stream's tail; the end follows at the next pull.
            m_endReached = true;
            break;
        }
        return buffer;
    }
    if (m_filled == SampleCounter(0))
    {
        m_pending.Reset();
        return {};
    }
    return DeliverPending();
}
} // namespace media
