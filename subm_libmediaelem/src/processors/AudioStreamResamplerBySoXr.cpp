#include "processors/AudioStreamResamplerBySoXr.h"

#include "dsp/AudioResamplerSoX.h"
#include "formats/PcmSampleInfo.h"
#include "processors/PcmConvert.h"

namespace media
{
namespace
{
// Bounds the drain at the end of the source; libsoxr's tail is a few
// filter lengths, far below this many rounds.
constexpr int kMaxDrainRounds = 64;
} // namespace

std::shared_ptr<AudioStreamResamplerBySoXr> AudioStreamResamplerBySoXr::Create()
{
    return std::shared_ptr<AudioStreamResamplerBySoXr>(new AudioStreamResamplerBySoXr());
}

AudioStreamResamplerBySoXr::AudioStreamResamplerBySoXr() { Reset(); }

bool AudioStreamResamplerBySoXr::SetRates(uint32_t channels, uint32_t inputFreq, uint32_t outputFreq)
{
    if (channels == 0 || inputFreq == 0 || outputFreq == 0)
        return false;
    m_channels = channels;
    m_inputFreq = inputFreq;
    m_outputFreq = outputFreq;
    m_reconfigure = true;
    return true;
}

CodecType AudioStreamResamplerBySoXr::SetOutputAudioCodecType(CodecType codecType,
                                                              std::shared_ptr<MediaStreamDesc> stream)
{
    if (codecType == CodecType::Undefined)
        return IsBoundStream(stream) ? m_workingCodecType : CodecType::Undefined;
    if (!IsPcmCodecType(codecType))
        return CodecType::Undefined;
    const PcmSampleInfo& info = GetPcmSampleInfo(codecType);
    if (info.IsPlanar || info.IsMsbFirst)
    {
        m_workingCodecType = CodecType::Undefined;
        return CodecType::Undefined;
    }
    if (!AcceptStream(stream))
        return CodecType::Undefined;
    m_workingCodecType = codecType;
    m_floatSamples = info.IsFloat;
    m_sampleWidth = info.Bits;
    if (m_floatSamples && m_sampleWidth != 32 && m_sampleWidth != 64)
        m_sampleWidth = 64;
    else if (!m_floatSamples && m_sampleWidth != 16 && m_sampleWidth != 32)
        m_sampleWidth = 32;
    m_reconfigure = true;
    return codecType;
}

SampleCounter AudioStreamResamplerBySoXr::SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream)
{
    return AcceptBufferLength(m_bufferLength, length, stream);
}

void AudioStreamResamplerBySoXr::Flush()
{
    m_outputPosition = 0;
    m_reconfigure = true;
}

void AudioStreamResamplerBySoXr::Reset()
{
    Disconnect();
    m_inputFreq = 0;
    m_outputFreq = 0;
    m_channels = 0;
    m_workingCodecType = CodecType::PCM32Float;
    m_bufferLength = 1024;
    m_outputFormat.reset();
    m_outputPosition = 0;
    m_engine = dsp::AudioResamplerSoX::Create();
    m_reconfigure = true;
}

void AudioStreamResamplerBySoXr::SetSource(std::shared_ptr<IMediaSource> source)
{
    if (source == m_source)
        return;
    m_source = std::move(source);
    if (m_source)
        m_reconfigure = true;
}

CodecType AudioStreamResamplerBySoXr::EngineCodecType() const
{
    if (m_floatSamples)
        return m_sampleWidth == 32 ? CodecType::PCM32Float : CodecType::PCM64Float;
    return m_sampleWidth == 16 ? CodecType::PCM16Fixed : CodecType::PCM32Fixed;
}

bool AudioStreamResamplerBySoXr::Configure()
{
    if (!m_engine)
        return false;
    // Only the formats are set here; the converter is made when the first
    // block arrives (StartEngine). Making one designs its filters, the bulk
    // of its cost, and a stream that delivers nothing after a set-up or a
    // seek (a file without audio, a position at its end) needs none. A
    // configuration that cannot work clears the old converter.
    if (m_channels == 0 || m_sampleWidth == 0 || m_inputFreq == 0 || m_outputFreq == 0 ||
        !IsPcmCodecType(m_workingCodecType) ||
        !m_engine->SetInputFormat(m_inputFreq, m_channels, m_sampleWidth, m_floatSamples, false) ||
        !m_engine->SetOutputFormat(m_outputFreq, m_channels, m_sampleWidth, m_floatSamples, false))
    {
        m_engine->Clear();
        return false;
    }
    // What the previous converter still holds belongs to the old timeline.
    (void)m_engine->ConsumeOutput(m_engine->GetNumOutputFrames());
    m_engineStarted = false;
    m_reconfigure = false;
    m_first = true;
    m_ending = false;
    m_drained = false;
    EnsurePcmFormat(m_outputFormat, m_workingCodecType, m_outputFreq, m_channels);
    return true;
}

bool AudioStreamResamplerBySoXr::StartEngine()
{
    if (m_engineStarted)
        return true;
    // Init makes a new converter with an empty store. When libsoxr cannot
    // make one, the next call configures again.
    if (!m_engine->Init(0, false, 2.0))
    {
        m_engine->Clear();
        m_reconfigure = true;
        return false;
    }
    m_engineStarted = true;
    return true;
}

AudioBufferHandle AudioStreamResamplerBySoXr::TakeOutput(uint64_t minimum)
{
    const uint64_t held = m_engine->GetNumOutputFrames();
    if (held == 0 || held < minimum)
        return {};
    const uint64_t frames = held < static_cast<uint64_t>(m_bufferLength.Get())
                                ? held
                                : static_cast<uint64_t>(m_bufferLength.Get());
    const void* data = m_engine->PeekOutput(frames);
    if (data == nullptr)
        return {};
    AudioBufferHandle out = AudioBufferHandle::Allocate(m_outputFormat, static_cast<int64_t>(frames));
    if (!out)
        return {};
    const SampleCounter written = out->WriteInterleaved(data, static_cast<int>(m_sampleWidth), m_floatSamples, 0,
                                                        static_cast<int64_t>(frames));
    m_engine->ConsumeOutput(static_cast<uint64_t>(written.Get()));
    out->SetPosition(m_outputPosition);
    m_outputPosition += written;
    return out;
}

AudioBufferHandle AudioStreamResamplerBySoXr::TakeTail()
{
    // The engine drains only into the free room of its store, so the tail
    // comes out in rounds, each delivered buffer making room for the next.
    const uint64_t length = static_cast<uint64_t>(m_bufferLength.Get());
    for (int round = 0; round < kMaxDrainRounds && m_engine->GetNumOutputFrames() < length; ++round)
    {
        const uint64_t before = m_engine->GetNumOutputFrames();
        if (!m_engine->Flush() || m_engine->GetNumOutputFrames() == before)
            break;
    }
    AudioBufferHandle out = TakeOutput(1);
    if (!out)
    {
        m_ending = false;
        m_drained = true;
    }
    return out;
}

MediaBuffer AudioStreamResamplerBySoXr::GetNextBuffer()
{
    if (!m_source || !m_engine)
        return {};
    if (m_reconfigure && !Configure())
        return {};
    for (;;)
    {
        if (m_ending)
        {
            if (AudioBufferHandle out = TakeTail())
                return MediaBuffer(out, {}, m_stream);
            return {};
        }
        if (AudioBufferHandle out = TakeOutput(static_cast<uint64_t>(m_bufferLength.Get())))
            return MediaBuffer(out, {}, m_stream);

        MediaBuffer buffer = m_source->GetNextBuffer();
        if (buffer.IsEmpty() && !m_drained && !m_first)
        {
            // The source has ended: what the engine still holds is the
            // stream's tail, delivered before the end is passed on.
            m_ending = true;
            continue;
        }
        if (!buffer.audio || !AcceptStream(buffer.stream))
            return buffer;
        if (m_drained && !Configure())
            return {};

        const AudioBuffer& pulled = *buffer.audio;
        if (pulled.GetNumChans() != m_channels)
        {
            // The engine reads channels × samples values from the block; a
            // buffer of another channel count would be read past its end.
            LogDroppedBuffer(L"AudioStreamResamplerBySoXr", pulled);
            continue;
        }
        AudioBufferHandle converted;
        const AudioBuffer* in = &pulled;
        if (pulled.GetCodecType() != EngineCodecType())
        {
            std::shared_ptr<AudioFormat> format;
            EnsurePcmFormat(format, EngineCodecType(), pulled.GetSampleFreq(), m_channels);
            converted = ConvertedCopy(format, pulled);
            if (!converted)
            {
                LogDroppedBuffer(L"AudioStreamResamplerBySoXr", pulled);
                continue;
            }
            in = converted.Get();
        }
        const uint8_t* data = in->GetData();
        const uint64_t samples = in->GetNumSamples();
        if (data == nullptr || samples == 0 || !StartEngine())
            return {};
        if (!m_engine->Process(data, samples))
            return {};
        if (m_first)
        {
            // From the pulled buffer: a converted copy is new and the
            // output timeline must follow the stream's, not restart at 0.
            SamplePosition position(0, m_outputFreq);
            position.AssignRescaled(pulled.GetSamplePosition());
            m_outputPosition = position.count;
            m_first = false;
        }
    }
}
} // namespace media
