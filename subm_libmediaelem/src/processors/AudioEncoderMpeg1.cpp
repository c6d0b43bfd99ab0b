#include "processors/AudioEncoderMpeg1.h"

#include "codecs/Mpeg1Encoder.h"
#include "formats/Mpeg1AudioCodecParameters.h"

namespace media
{
namespace
{
// Rounds of a finishing call whose output did not fit, each with twice the
// room; the library's tail is a few frames.
constexpr int kMaxFinishRounds = 8;
} // namespace

std::shared_ptr<AudioEncoderMpeg1> AudioEncoderMpeg1::Create()
{
    return std::shared_ptr<AudioEncoderMpeg1>(new AudioEncoderMpeg1());
}

AudioEncoderMpeg1::AudioEncoderMpeg1() = default;

AudioEncoderMpeg1::~AudioEncoderMpeg1() = default;

void AudioEncoderMpeg1::CloseEncoder()
{
    m_encoder.reset();
    m_frameLength = 0;
    m_pending.Reset();
}

bool AudioEncoderMpeg1::OpenEncoder(const std::shared_ptr<AudioFormat>& format)
{
    CloseEncoder();
    if (!format)
        return false;
    MPEG::EncoderSettings settings;
    settings.SetDefaults(2);
    settings.sampleRateIn = static_cast<int32_t>(format->GetSampleFreq());
    settings.sampleRateOut = settings.sampleRateIn;
    settings.channels = static_cast<int32_t>(format->GetNumChans());
    if (!settings.IsStandardSampleRate())
        return false;

    const Mpeg1AudioCodecParameters* params = nullptr;
    std::shared_ptr<CodecParameters> codecParameters = format->GetCodecParameters();
    std::shared_ptr<Mp2AudioCodecParameters> mp2;
    std::shared_ptr<Mp3AudioCodecParameters> mp3;
    if (format->GetCodecType() == CodecType::MP2)
    {
        settings.layer = 2;
        mp2 = CastToMp2AudioCodecParameters(std::move(codecParameters));
        params = mp2.get();
    }
    else if (format->GetCodecType() == CodecType::MP3)
    {
        settings.layer = 3;
        mp3 = CastToMp3AudioCodecParameters(std::move(codecParameters));
        params = mp3.get();
    }
    else
    {
        return false;
    }
    const int32_t bitRate = params ? static_cast<int32_t>(params->BitRate) : 192;
    const uint32_t flags = params ? params->Flags : 0;
    const uint32_t mode = params ? params->Mode : 1;
    settings.bitrate = settings.RoundBitrate(bitRate);
    settings.flags = (flags & 15u) | MPEG::kEncCbr;
    settings.quality = 0;
    if (settings.channels == 1)
        settings.mode = MPEG::kModeMono;
    else if (mode == 2)
        settings.mode = MPEG::kModeDualChannel;
    else
        settings.mode = mode != 0 ? MPEG::kModeJointStereo : MPEG::kModeStereo;
    if (!settings.Validate())
        return false;
    m_encoder = MPEG::Encoder::Create(settings);
    if (!m_encoder)
        return false;
    m_settings = settings;
    m_frameLength = settings.layer == 2 || settings.sampleRateIn >= 32000 ? 1152 : 576;
    return true;
}

void AudioEncoderMpeg1::RestartEncoder()
{
    m_pending.Reset();
    if (!m_encoder)
        return;
    std::unique_ptr<MPEG::Encoder> fresh = MPEG::Encoder::Create(m_settings);
    m_encoder = std::move(fresh);
    if (!m_encoder)
        m_frameLength = 0;
}

std::vector<CodecType> AudioEncoderMpeg1::GetNativeCodecTypes() const
{
    return {CodecType::PCM64Float, CodecType::PCM16Fixed};
}

bool AudioEncoderMpeg1::PrepareRoom(uint64_t room, uint64_t& used)
{
    if (m_pending)
    {
        used = m_pending->GetSizeBytes();
        const uint64_t capacity = m_pending->GetCapacityBytes();
        if (capacity - used >= room)
            room = capacity - used;
    }
    else
    {
        used = 0;
        m_pending = AudioBufferHandle::AllocateBytes(GetTargetFormat(), room);
        if (!m_pending)
            return false;
        m_pending->SetPosition(m_outputPosition);
    }
    return m_pending->SetSizeBytes(used + room, false);
}

SampleCounter AudioEncoderMpeg1::EncodeFrom(const AudioBuffer& input, SampleCounter offset)
{
    const int64_t samples = static_cast<int64_t>(input.GetNumSamples());
    if (!m_encoder || m_frameLength == 0 || offset.Get() >= samples || offset < SampleCounter(0))
        return samples - offset.Get();
    const uint32_t take = static_cast<uint32_t>(std::min<int64_t>(m_frameLength, samples - offset.Get()));
    // The room covers a whole frame: a too small room would cost TwoLAME a
    // frame.
    uint64_t used = 0;
    if (!PrepareRoom(m_encoder->GetMaxOutputBytes(m_frameLength), used))
        return samples - offset.Get();
    const uint64_t room = m_pending->GetSizeBytes() - used;
    uint8_t* output = m_pending->GetData() + used;
    const uint8_t* frames = input.GetData() + static_cast<uint64_t>(offset.Get()) * input.GetBytesPerFrame();
    uint32_t written = 0;
    uint32_t status = MPEG::kEncFailed;
    const auto capacity = static_cast<uint32_t>(room);
    switch (GetTargetFormat() ? m_workingCodecType : CodecType::Undefined)
    {
    case CodecType::PCM16Fixed:
        status = m_encoder->EncodeInterleavedInt16(reinterpret_cast<const int16_t*>(frames), take, output, capacity,
                                                   written);
        break;
    case CodecType::PCM64Float:
        status = m_encoder->EncodeInterleavedDouble(reinterpret_cast<const double*>(frames), take, output, capacity,
                                                    written);
        break;
    default:
        m_pending->SetSizeBytes(used, false);
        return samples - offset.Get();
    }
    if (status != MPEG::kEncOk)
    {
        m_pending.Reset();
        return samples - offset.Get();
    }
    m_pending->SetSizeBytes(used + written, false);
    return take;
}

AudioBufferHandle AudioEncoderMpeg1::TakeEncoded()
{
    if (!m_pending || m_pending->GetSizeBytes() == 0)
        return {};
    AudioBufferHandle coded = m_pending;
    m_pending.Reset();
    m_outputPosition += m_frameLength;
    return coded;
}

void AudioEncoderMpeg1::FinishEncoder()
{
    if (!m_encoder)
        return;
    uint64_t room = m_encoder->GetMaxOutputBytes(m_frameLength) * 2u + 7200u;
    for (int round = 0; round < kMaxFinishRounds; ++round, room *= 2)
    {
        uint64_t used = 0;
        if (!PrepareRoom(room, used))
            return;
        uint32_t written = 0;
        const uint32_t status = m_encoder->Flush(m_pending->GetData() + used,
                                                 static_cast<uint32_t>(m_pending->GetSizeBytes() - used), written);
        if (status == MPEG::kEncOk)
        {
            m_pending->SetSizeBytes(used + written, false);
            return;
        }
        m_pending->SetSizeBytes(used, false);
        if (status != MPEG::kEncOutputTooSmall)
            return;
    }
}
} // namespace media
