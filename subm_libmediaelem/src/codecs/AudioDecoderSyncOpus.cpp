#include "codecs/AudioDecoderSyncOpus.h"

#include <opus.h>
#include <opus_multistream.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "codecs/AudioEncoderSyncOpus.h"
#include "formats/CodecParameters.h"
#include "formats/OpusCodecParameters.h"

namespace media
{
namespace
{
// Built on first use, so that a codec made by another unit's start-up code
// already sees the whole list.
const std::vector<CodecType>& OpusOutputTypes()
{
    static const std::vector<CodecType> types{CodecType::PCM32Float, CodecType::PCM16Fixed};
    return types;
}

// The longest packet Opus can carry.
constexpr int32_t kMaxPacketMs = 120;
} // namespace

struct AudioDecoderSyncOpus::State
{
    State(int32_t rate, int32_t chans) : sampleRate(rate), channels(chans) {}
    ~State()
    {
        if (msDecoder != nullptr)
            opus_multistream_decoder_destroy(msDecoder);
        if (decoder != nullptr)
            opus_decoder_destroy(decoder);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    int32_t sampleRate;
    int32_t channels;
    int32_t frameSize = 0;
    OpusDecoder* decoder = nullptr;
    OpusMSDecoder* msDecoder = nullptr;
};

AudioDecoderSyncOpus::AudioDecoderSyncOpus() = default;
AudioDecoderSyncOpus::~AudioDecoderSyncOpus() = default;

bool AudioDecoderSyncOpus::Init(const AudioFormat& format)
{
    if (!format.IsValid() || format.GetCodecType() != CodecType::OPUS)
        return false;
    m_format = format;
    const std::shared_ptr<CodecParameters> codecParameters = format.GetCodecParameters();
    OpusAudioCodecParameters* const params = codecParameters != nullptr ? codecParameters->AsOpus() : nullptr;
    if (params == nullptr)
        return false;
    const uint32_t numChans = format.GetNumChans();
    impl::ApplyOpusMultistreamDefault(*params, numChans);
    if (!params->IsValidForChannels(numChans))
        return false;
    // Concealment produces one configured frame; a frame-size value without
    // a duration leaves nothing to conceal with.
    const uint32_t frameSamples = impl::OpusFrameSamples(params->GetFrameDurationUs(), format.GetSampleFreq());
    if (frameSamples == 0)
        return false;

    try
    {
        auto state =
            std::make_unique<State>(static_cast<int32_t>(format.GetSampleFreq()), static_cast<int32_t>(numChans));
        int error = OPUS_OK;
        if (numChans < 3)
            state->decoder = opus_decoder_create(state->sampleRate, state->channels, &error);
        else
            state->msDecoder =
                opus_multistream_decoder_create(state->sampleRate, state->channels, params->Streams,
                                                params->CoupledStreams, params->ChannelMapping.data(), &error);
        if (error != OPUS_OK)
            throw opus::ErrorException(error);
        if (state->decoder == nullptr && state->msDecoder == nullptr)
            throw opus::ErrorException(OPUS_ALLOC_FAIL);
        state->frameSize = static_cast<int32_t>(frameSamples);
        m_state = std::move(state);
    }
    catch (const opus::ErrorException&)
    {
        return false;
    }
    return true;
}

void AudioDecoderSyncOpus::Reset()
{
    if (m_state != nullptr)
    {
        if (m_state->msDecoder != nullptr)
            (void)opus_multistream_decoder_ctl(m_state->msDecoder, OPUS_RESET_STATE);
        else
            (void)opus_decoder_ctl(m_state->decoder, OPUS_RESET_STATE);
    }
    m_conversionBuffer.Reset();
    m_outputType = CodecType::Undefined;
}

const std::vector<CodecType>* AudioDecoderSyncOpus::GetSupportedOutputTypes() const
{
    return &OpusOutputTypes();
}

int32_t AudioDecoderSyncOpus::MaxPacketSamples() const
{
    return m_state->sampleRate / 1000 * kMaxPacketMs;
}

SampleCounter AudioDecoderSyncOpus::GetSamplesCount(const uint8_t* data, uint64_t bytes) const
{
    if (m_state == nullptr)
        return 0;
    if (data == nullptr || bytes == 0)
        return m_state->frameSize;
    if (bytes > static_cast<uint64_t>(std::numeric_limits<opus_int32>::max()))
        return 0;
    const int frames = opus_packet_get_nb_frames(data, static_cast<opus_int32>(bytes));
    if (frames < 0)
        return 0;
    const int64_t samples = static_cast<int64_t>(frames) * opus_packet_get_samples_per_frame(data, m_state->sampleRate);
    if (samples > static_cast<int64_t>(m_state->sampleRate) * kMaxPacketMs / 1000)
        return 0;
    return samples;
}

int32_t AudioDecoderSyncOpus::GetChannels(const uint8_t* data, uint64_t bytes) const
{
    if (m_state == nullptr)
        return 0;
    // No packet is concealed with the configured channels; a multistream
    // packet's first byte describes only its first stream.
    if (data == nullptr || bytes == 0 || m_state->msDecoder != nullptr)
        return m_state->channels;
    const int channels = opus_packet_get_nb_channels(data);
    return channels < 0 ? 0 : channels;
}

SampleCounter AudioDecoderSyncOpus::GetFrameSize() const
{
    const std::shared_ptr<CodecParameters> codecParameters = m_format.GetCodecParameters();
    const OpusAudioCodecParameters* const params = codecParameters != nullptr ? codecParameters->AsOpus() : nullptr;
    if (params == nullptr)
        return 0;
    const uint32_t durationUs = params->GetFrameDurationUs();
    if (durationUs == kOpusNoFrameDuration)
        return 0;
    return static_cast<int64_t>(static_cast<uint64_t>(durationUs) * m_format.GetSampleFreq() / 1000000u);
}

bool AudioDecoderSyncOpus::PrepareOutput(const std::shared_ptr<AlignedMemoryBuffer>& /*packet*/, AudioBuffer& output,
                                         SampleCounter& position)
{
    if (!output.IsValid() || !output.IsPcm() || m_state == nullptr || position.Get() < 0)
        return false;
    // Opus writes interleaved frames of the stream's channel count; any
    // other count would be written past the end of the frames it is given.
    if (output.GetNumChans() != static_cast<uint32_t>(m_state->channels))
        return false;
    const CodecType type = output.GetCodecType();
    if (type == CodecType::PCM32Float || type == CodecType::PCM16Fixed)
    {
        m_outputType = type;
        return true;
    }
    m_outputType = CodecType::PCM32Float;
    // The private buffer must take the longest packet (120 ms), whatever
    // room the output leaves after the position.
    const int64_t held = static_cast<int64_t>(output.GetNumSamples());
    const int64_t wanted = std::max<int64_t>(held - position.Get(), MaxPacketSamples());
    // Reused between calls; made anew only for another channel count (a
    // repeated Init may have changed the stream).
    if (!m_conversionBuffer || m_conversionBuffer->GetNumChans() != output.GetNumChans())
    {
        std::shared_ptr<AudioFormat> floatFormat = MakeSharedAudioFormat(*output.GetFormat());
        floatFormat->SetCodecType(CodecType::PCM32Float);
        m_conversionBuffer = AudioBufferHandle::Allocate(floatFormat, wanted);
        if (!m_conversionBuffer)
            return false;
    }
    if (static_cast<int64_t>(m_conversionBuffer->GetNumSamples()) < MaxPacketSamples() &&
        !m_conversionBuffer->Resize(MaxPacketSamples(), false))
        return false;
    return true;
}

int32_t AudioDecoderSyncOpus::DecodeInto(const uint8_t* data, uint64_t bytes, void* pcm, bool asFloat, int32_t room)
{
    State& state = *m_state;
    const bool conceal = data == nullptr || bytes == 0;
    if (!conceal && bytes > static_cast<uint64_t>(std::numeric_limits<opus_int32>::max()))
        return -1;
    // A packet may hold up to 120 ms; concealment makes one configured frame.
    int32_t frameSize = conceal ? state.frameSize : MaxPacketSamples();
    // Never let Opus write more frames than the destination holds: it fails
    // with "buffer too small" instead.
    if (frameSize > room)
        frameSize = room;
    const uint8_t* const packet = conceal ? nullptr : data;
    const opus_int32 length = conceal ? 0 : static_cast<opus_int32>(bytes);
    int result = 0;
    if (asFloat)
    {
        auto* out = static_cast<float*>(pcm);
        result = state.msDecoder != nullptr
                     ? opus_multistream_decode_float(state.msDecoder, packet, length, out, frameSize, 0)
                     : opus_decode_float(state.decoder, packet, length, out, frameSize, 0);
    }
    else
    {
        auto* out = static_cast<opus_int16*>(pcm);
        result = state.msDecoder != nullptr
                     ? opus_multistream_decode(state.msDecoder, packet, length, out, frameSize, 0)
                     : opus_decode(state.decoder, packet, length, out, frameSize, 0);
    }
    return result > 0 ? result : -1;
}

SampleCounter AudioDecoderSyncOpus::Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                                           SampleCounter& position)
{
    if (!PrepareOutput(packet, output, position))
        return 0;
    const uint8_t* const data = packet != nullptr ? packet->GetData() : nullptr;
    const uint64_t bytes = packet != nullptr ? packet->GetSize() : 0;
    const auto start = static_cast<uint64_t>(position.Get());
    const bool conceal = data == nullptr || bytes == 0;
    const int32_t wanted = conceal ? std::min(m_state->frameSize, MaxPacketSamples()) : MaxPacketSamples();
    int32_t result = -1;

    if (m_outputType == output.GetCodecType())
    {
        if (output.GetFrameAt(start) == nullptr)
            return 0;
        const uint64_t heldBefore = output.GetNumSamples();
        // Room for the largest result at the position: the output grows
        // (its length is set to the decoded end below anyway). Memory that
        // cannot grow limits the decode to the frames it holds.
        uint64_t lengthBytes = 0;
        uint8_t* target = output.GetWritableRegion(start, static_cast<uint64_t>(wanted), lengthBytes);
        int32_t room = wanted;
        if (target == nullptr)
        {
            target = output.GetFrameAt(start);
            room = static_cast<int32_t>(std::min<uint64_t>(heldBefore - start, static_cast<uint64_t>(wanted)));
        }
        result = DecodeInto(data, bytes, target, m_outputType == CodecType::PCM32Float, room);
        if (result <= 0)
        {
            // A rejected packet leaves the output as it was.
            (void)output.Resize(static_cast<int64_t>(heldBefore), false);
            return result;
        }
    }
    else
    {
        AudioBuffer& floats = *m_conversionBuffer;
        const auto room =
            static_cast<int32_t>(std::min<uint64_t>(floats.GetNumSamples(), static_cast<uint64_t>(MaxPacketSamples())));
        result = DecodeInto(data, bytes, floats.GetFrameAt(0), true, room);
        if (result <= 0)
            return result;
        // Only the decoded samples are copied: the private buffer holds
        // older samples after them.
        if (output.CopySamplesFrom(floats, position, 0, result) != SampleCounter(result))
            return 0;
    }
    (void)output.Resize(position + result, false);
    return result;
}
} // namespace media
