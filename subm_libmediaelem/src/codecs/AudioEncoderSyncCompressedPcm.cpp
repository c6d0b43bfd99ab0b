#include "codecs/AudioEncoderSyncCompressedPcm.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "dsp/NoiseGate.h"
#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/CompressedPcmFrameHeader.h"
#include "formats/PcmSampleInfo.h"

namespace media
{
namespace
{
// Envelope times of the gates: a near-instant attack so that a channel opens
// on its first loud sample, and a release of about 29 ms.
constexpr double kGateAttackMs = 0.016927;
constexpr double kGateReleaseMs = 28.912;

// A silence packet counts its samples in 16 bits.
constexpr uint64_t kMaxSilenceFrames = 0xFFFF;

const std::vector<CodecType>& InputTypes()
{
    static const std::vector<CodecType> types = {CodecType::PCM32Float};
    return types;
}
} // namespace

struct AudioEncoderSyncCompressedPcm::Core
{
    std::shared_ptr<AudioFormat> targetFormat;
    PcmSampleInfo sampleInfo;
    uint64_t frameLength = 0;
    uint64_t maxEncodedLength = 0;
    int32_t maskedHeaderLength = 0;
    std::vector<dsp::NoiseGate> gates;
    // Channels found active in the packet being built; cleared after every
    // packet.
    CompressedPcmFrameHeader::ChannelMask channelMask;
    uint32_t activeChannels = 0;
    // Channels whose bit the current sample frame set, so that a frame that
    // does not fit can be taken back.
    std::vector<uint32_t> openedByFrame;
    // The gated samples of the packet being built, interleaved; grows to the
    // longest packet seen and is reused.
    std::vector<float> frames;

    void ClearMask()
    {
        channelMask.reset();
        activeChannels = 0;
    }
};

AudioEncoderSyncCompressedPcm::AudioEncoderSyncCompressedPcm() = default;
AudioEncoderSyncCompressedPcm::~AudioEncoderSyncCompressedPcm() = default;

void AudioEncoderSyncCompressedPcm::Deinit()
{
    CloseCodec();
    m_inputType = CodecType::Undefined;
}

void AudioEncoderSyncCompressedPcm::Reset()
{
    ResetCodecState();
    m_consumed = 0;
    m_conversionBuffer.Reset();
}

void AudioEncoderSyncCompressedPcm::CloseCodec()
{
    m_core.reset();
    m_frameLength = 0;
    m_conversionBuffer.Reset();
    m_inputType = CodecType::Undefined;
    m_consumed = 0;
}

bool AudioEncoderSyncCompressedPcm::Init(const AudioFormat& format)
{
    if (!format.IsValid() || format.GetCodecType() != CodecType::CompressedPCM)
        return false;
    const std::shared_ptr<CodecParameters> parameters = format.GetCodecParameters();
    CompressedPcmAudioCodecParameters* pars = parameters ? parameters->AsCompressedPcm() : nullptr;
    if (pars == nullptr || !pars->IsValid(format))
        return false;

    CloseCodec();
    const uint32_t channels = format.GetNumChans();
    // Unsigned 32-bit arithmetic, as the stream's peers compute it.
    const uint32_t frameLength = format.GetSampleFreq() * pars->FrameLengthMs / 1000u;

    auto core = std::make_unique<Core>();
    core->targetFormat = MakeSharedAudioFormat(format);
    core->targetFormat->SetCodecType(pars->PcmCodecType);
    core->targetFormat->SetCodecParameters(nullptr);
    core->sampleInfo = GetPcmSampleInfo(pars->PcmCodecType);
    core->frameLength = frameLength;
    core->maxEncodedLength = pars->MaxEncodedLength;
    core->maskedHeaderLength = static_cast<int32_t>(2 + (channels + 7) / 8);
    core->channelMask.resize(channels);
    core->openedByFrame.reserve(channels);
    core->gates.resize(channels);

    dsp::NoiseGateConfig gateConfig;
    gateConfig.SampleFreq = format.GetSampleFreq();
    gateConfig.ThresholdDb = pars->ThresholdDb;
    gateConfig.HoldMs = pars->DelayMs;
    gateConfig.AttackMs = kGateAttackMs;
    gateConfig.ReleaseMs = kGateReleaseMs;
    for (dsp::NoiseGate& gate : core->gates)
    {
        // A gate that refuses its settings would gate with its defaults:
        // leave no codec state behind, so Encode cannot run on it.
        if (!gate.Configure(gateConfig))
            return false;
        gate.Reset();
    }

    m_channels = static_cast<int32_t>(channels);
    m_frameLength = static_cast<int64_t>(frameLength);
    m_pcmType = pars->PcmCodecType;
    m_core = std::move(core);
    return true;
}

void AudioEncoderSyncCompressedPcm::ResetCodecState()
{
    if (m_core == nullptr)
        return;
    m_core->ClearMask();
    for (dsp::NoiseGate& gate : m_core->gates)
        gate.Reset();
}

const std::vector<CodecType>* AudioEncoderSyncCompressedPcm::GetSupportedInputTypes() const
{
    return &InputTypes();
}

bool AudioEncoderSyncCompressedPcm::PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output,
                                                 const AudioBuffer& input, SampleCounter& position)
{
    if (output == nullptr || m_core == nullptr || m_frameLength.Get() <= 0 || position.Get() < 0)
        return false;
    const uint64_t total = input.GetNumSamples();
    const auto start = static_cast<uint64_t>(position.Get());
    const auto frameLength = static_cast<uint64_t>(m_frameLength.Get());
    if (start > total || total - start < frameLength)
        return false;
    const uint64_t available = total - start;

    m_inputType = CodecType::PCM32Float;
    if (input.GetCodecType() == CodecType::PCM32Float)
    {
        m_conversionBuffer.Reset();
    }
    else
    {
        const std::shared_ptr<AudioFormat>& inputFormat = input.GetFormat();
        if (inputFormat == nullptr)
            return false;
        // A buffer left from an input of another shape is replaced too, so
        // that the packets always see the input's channels.
        if (!m_conversionBuffer || m_conversionBuffer->GetNumSamples() != available ||
            m_conversionBuffer->GetNumChans() != input.GetNumChans() ||
            m_conversionBuffer->GetSampleFreq() != input.GetSampleFreq())
        {
            std::shared_ptr<AudioFormat> floatFormat = MakeSharedAudioFormat(*inputFormat);
            floatFormat->SetCodecType(CodecType::PCM32Float);
            m_conversionBuffer = AudioBufferHandle::Allocate(std::move(floatFormat), static_cast<int64_t>(available));
            if (!m_conversionBuffer)
                return false;
        }
        const SampleCounter copied =
            m_conversionBuffer->CopySamplesFrom(input, 0, position, static_cast<int64_t>(available));
        if (copied.Get() != static_cast<int64_t>(available))
        {
            m_conversionBuffer.Reset();
            return false;
        }
    }

    const uint64_t frames = available / frameLength;
    uint64_t needed = 0;
    if (__builtin_mul_overflow(frames, m_core->maxEncodedLength, &needed))
        return false;
    // Packets are written at the start of the block, so a block that could
    // not grow would be overrun: refuse instead.
    if (output->GetCapacity() < needed && !output->Reserve(needed, false))
        return false;
    return true;
}

std::optional<SampleCounter> AudioEncoderSyncCompressedPcm::GetFrameSize() const
{
    return m_frameLength;
}

std::optional<SampleCounter> AudioEncoderSyncCompressedPcm::GetDelay() const
{
    return SampleCounter(0);
}

SampleCounter AudioEncoderSyncCompressedPcm::Encode(const std::shared_ptr<AlignedMemoryBuffer>& output,
                                                    const AudioBuffer& input, SampleCounter& position)
{
    if (!PrepareInput(output, input, position))
        return 0;
    const AudioBuffer& source = m_conversionBuffer ? *m_conversionBuffer : input;
    const uint64_t base = m_conversionBuffer ? 0 : static_cast<uint64_t>(position.Get());
    const uint64_t total = input.GetNumSamples();
    const auto start = static_cast<uint64_t>(position.Get());

    output->SetSize(0);
    m_consumed = 0;
    int64_t result = 0;
    while (start + static_cast<uint64_t>(m_consumed.Get()) < total)
    {
        uint64_t bytes = 0;
        const int64_t frames = BuildPacket(source, base + static_cast<uint64_t>(m_consumed.Get()), output->GetData(),
                                           output->GetCapacity(), bytes);
        // A packet without frames makes no progress; trying again would
        // build the same empty packet for ever.
        if (frames <= 0)
            break;
        if (bytes != 0)
        {
            result += frames;
            if (packetSink)
                packetSink(output->GetData(), bytes, frames);
        }
        m_consumed += frames;
    }
    return result;
}

int64_t AudioEncoderSyncCompressedPcm::BuildPacket(const AudioBuffer& source, uint64_t index, uint8_t* out,
                                                   uint64_t capacity, uint64_t& bytes)
{
    bytes = 0;
    Core& core = *m_core;
    const auto channels = static_cast<uint32_t>(m_channels);
    if (out == nullptr || channels == 0 || !source.IsValid() || source.GetCodecType() != CodecType::PCM32Float ||
        source.GetNumChans() != channels)
        return 0;
    const uint64_t total = source.GetNumSamples();
    const uint8_t* data = source.GetFrameAt(index);
    if (index >= total || data == nullptr)
        return 0;
    const uint64_t limit = std::min(core.frameLength, total - index);
    const uint64_t width = core.sampleInfo.BytesPerSample;
    const auto maskedHeader = static_cast<uint64_t>(core.maskedHeaderLength);
    if (core.frames.size() < limit * channels)
        core.frames.resize(limit * channels);

    uint64_t taken = 0;
    for (uint64_t g = 1; g <= limit; ++g)
    {
        core.openedByFrame.clear();
        const uint64_t first = (g - 1) * channels;
        for (uint32_t i = 0; i < channels; ++i)
        {
            float x;
            std::memcpy(&x, data + (first + i) * sizeof(float), sizeof x);
            if (core.gates[i].Process(static_cast<double>(x)))
            {
                if (!core.channelMask.test(i))
                {
                    core.channelMask.set(i);
                    core.openedByFrame.push_back(i);
                    ++core.activeChannels;
                }
                core.frames[first + i] = x;
            }
            else
            {
                core.frames[first + i] = 0.0f;
            }
        }

        bool fits;
        if (core.activeChannels == channels)
            fits = channels * width * g + 1 < core.maxEncodedLength;
        else if (core.activeChannels != 0)
            fits = maskedHeader + 1 + core.activeChannels * width * g < core.maxEncodedLength;
        else
            fits = g <= kMaxSilenceFrames && CompressedPcmFrameHeader::kSilenceHeaderSize <= core.maxEncodedLength;

        if (!fits)
        {
            // The first frame always goes out, or the stream would stall on
            // it; the writer below makes sure the packet stays in bounds.
            if (g == 1)
            {
                taken = 1;
                break;
            }
            // Take the frame back; the next packet feeds it to the gates again.
            for (const uint32_t i : core.openedByFrame)
                core.channelMask.reset(i);
            core.activeChannels -= static_cast<uint32_t>(core.openedByFrame.size());
            break;
        }
        taken = g;
    }

    const int bits = static_cast<int>(core.sampleInfo.Bits);
    const bool isFloat = core.sampleInfo.IsFloat;
    uint64_t size = 0;
    bool written = false;
    if (core.activeChannels == 0)
    {
        const CompressedPcmFrameHeader header =
            CompressedPcmFrameHeader::MakeSilence(m_pcmType, channels, static_cast<uint16_t>(taken));
        size = header.Write(out, capacity);
        written = size != 0;
    }
    else if (core.activeChannels < channels &&
             maskedHeader + core.activeChannels * width * taken <= core.maxEncodedLength)
    {
        const uint64_t active = core.activeChannels;
        size = maskedHeader + active * width * taken;
        if (size <= capacity)
        {
            // Pack the present channels in place: the write index never
            // passes the read index.
            uint64_t w = 0;
            for (uint64_t f = 0; f < taken; ++f)
                for (uint32_t i = 0; i < channels; ++i)
                    if (core.channelMask.test(i))
                        core.frames[w++] = core.frames[f * channels + i];
            const CompressedPcmFrameHeader header = CompressedPcmFrameHeader::MakeMasked(m_pcmType, core.channelMask);
            written = header.Write(out, capacity) == maskedHeader &&
                      dsp::ConvertFromFloat(out + maskedHeader, bits, isFloat, core.frames.data(), taken,
                                            static_cast<uint32_t>(active));
        }
    }
    else
    {
        // All channels, or a single frame whose masked form would not fit
        // the size limit: the full form carries the closed channels as
        // zeros and always fits a valid configuration.
        size = CompressedPcmFrameHeader::kFullHeaderSize + channels * width * taken;
        if (size <= capacity)
        {
            const CompressedPcmFrameHeader header = CompressedPcmFrameHeader::MakeFull(m_pcmType, channels);
            written = header.Write(out, capacity) == CompressedPcmFrameHeader::kFullHeaderSize &&
                      dsp::ConvertFromFloat(out + CompressedPcmFrameHeader::kFullHeaderSize, bits, isFloat,
                                            core.frames.data(), taken, channels);
        }
    }
    core.ClearMask();
    if (!written)
        return 0;
    bytes = size;
    return static_cast<int64_t>(taken);
}

int32_t AudioEncoderSyncCompressedPcm::SetBitrate(int32_t /*bitsPerSecond*/)
{
    return -1;
}

int32_t AudioEncoderSyncCompressedPcm::GetBitrate() const
{
    return -1;
}

uint64_t AudioEncoderSyncCompressedPcm::GetMaxEncodedSize() const
{
    if (m_core == nullptr)
        return 0;
    const uint64_t full = static_cast<uint64_t>(m_channels) * m_core->sampleInfo.BytesPerSample * m_core->frameLength +
                          CompressedPcmFrameHeader::kFullHeaderSize;
    return std::min(full, m_core->maxEncodedLength);
}
} // namespace media
