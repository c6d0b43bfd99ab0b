/*
 * Encodes PCM into Opus packets, through libopus's plain encoder for one or two channels and its
 * multistream encoder for more. Init builds a State that owns the one encoder and applies the
 * settings to it. Encode first runs PrepareInput, which checks the input, picks the sample type,
 * readies the conversion buffer and makes room in the output, then codes one frame after another.
 * Packets go one at a time to packetSink when it is set, and are otherwise laid end to end in the
 * output block. The frame size, set last in Init and cleared by CloseCodec, decides whether input
 * is accepted.
 */
#include "codecs/AudioEncoderSyncOpus.h"

#include <opus.h>
#include <opus_multistream.h>

#include <algorithm>
#include <vector>

#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/OpusCodecParameters.h"

const char* opus::ErrorException::what() const noexcept
{
    // opus_strerror returns static strings, so the pointer outlives the exception and nothing here
    // can throw.
    return opus_strerror(m_code);
}

namespace media
{
namespace impl
{
// Samples per channel in one frame: 20000 µs at 48000 Hz gives 20000 × 48 / 1000 = 960, and 2500
// µs at 8000 Hz gives 20. The result 0 means there is no usable duration, and Init refuses it.
uint32_t OpusFrameSamples(uint32_t durationUs, uint32_t sampleRate)
{
    if (durationUs == kOpusNoFrameDuration)
        return 0;
    // Whole kilohertz first, as the stream's frame sizes are defined.
    return durationUs * (sampleRate / 1000u) / 1000u;
}

// Gives more than two channels a layout when the parameters bring none: one uncoupled stream per
// channel, mapped in order. Six channels become Streams 6, CoupledStreams 0 and mapping 0 to 5.
// Any stream count or mapping already set is left alone. It writes into the parameter object it is
// handed.
void ApplyOpusMultistreamDefault(OpusAudioCodecParametersData& params, uint32_t channels)
{
    if (channels <= 2 || params.Streams != 0 || !params.ChannelMapping.empty())
        return;
    params.Streams = static_cast<int32_t>(channels);
    params.CoupledStreams = 0;
    params.ChannelMapping.resize(channels);
    for (uint32_t c = 0; c < channels; ++c)
        params.ChannelMapping[c] = static_cast<uint8_t>(c);
}
} // namespace impl

namespace
{
// The order is the order of preference. Built on first use, so that a codec
// made by another unit's start-up code already sees the whole list.
const std::vector<CodecType>& OpusInputTypes()
{
    static const std::vector<CodecType> types{CodecType::PCM32Float, CodecType::PCM16Fixed};
    return types;
}
} // namespace

// Owns the libopus encoder. Init creates just one of the two pointers, chosen by the channel
// count, and the other stays null; code that needs to know which kind is in use tests msEncoder.
struct AudioEncoderSyncOpus::State
{
    State(int32_t rate, int32_t chans) : sampleRate(rate), channels(chans) {}
    ~State()
    {
        if (msEncoder != nullptr)
            opus_multistream_encoder_destroy(msEncoder);
        if (encoder != nullptr)
            opus_encoder_destroy(encoder);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Every control request goes to whichever encoder exists.
    template <typename... Args> int Ctl(int request, Args... args) const
    {
        // One encoder must exist here; Init stores a State in m_state only after checking that.
        if (msEncoder != nullptr)
            return opus_multistream_encoder_ctl(msEncoder, request, args...);
        return opus_encoder_ctl(encoder, request, args...);
    }

    int32_t sampleRate;
    int32_t channels;
    int32_t maxPacketBytes = static_cast<int32_t>(OpusAudioCodecParametersData::kOpusDefaultMaxEncodedLength);
    OpusEncoder* encoder = nullptr;
    OpusMSEncoder* msEncoder = nullptr;
};

AudioEncoderSyncOpus::AudioEncoderSyncOpus() = default;
AudioEncoderSyncOpus::~AudioEncoderSyncOpus() = default;

void AudioEncoderSyncOpus::Deinit()
{
    CloseCodec();
    m_inputType = CodecType::Undefined;
    m_encodedTotal = 0;
    m_conversionBuffer.Reset();
}

// Unlike Deinit this keeps the encoder and its settings, so encoding can go on without another
// Init.
void AudioEncoderSyncOpus::Reset()
{
    ResetCodecState();
    m_encodedTotal = 0;
    m_conversionBuffer.Reset();
}

void AudioEncoderSyncOpus::CloseCodec()
{
    // The state's destructor destroys the multistream encoder first.
    m_state.reset();
    // With frame size 0 PrepareInput refuses all input until an Init succeeds.
    m_frameSize = 0;
}

bool AudioEncoderSyncOpus::Init(const AudioFormat& format)
{
    if (!format.IsValid() || format.GetCodecType() != CodecType::OPUS)
        return false;
    const std::shared_ptr<CodecParameters> codecParameters = format.GetCodecParameters();
    if (codecParameters == nullptr)
        return false;
    // Placed after the first checks: an invalid or non-Opus format leaves the running encoder
    // untouched, while a failure from here on has already given it up.
    CloseCodec();
    OpusAudioCodecParameters* const params = codecParameters->AsOpus();
    if (params == nullptr)
        return false;
    const uint32_t numChans = format.GetNumChans();
    // Must come before the validity check and the encoder's creation, so that both see the
    // filled-in layout.
    impl::ApplyOpusMultistreamDefault(*params, numChans);
    if (!params->IsValidForChannels(numChans))
        return false;
    // A frame-size value without a duration ("Default") gives no frame the
    // encoder could be fed with: refused rather than set up with a size
    // that never fits an input.
    const uint32_t frameSamples = impl::OpusFrameSamples(params->GetFrameDurationUs(), format.GetSampleFreq());
    if (frameSamples == 0)
        return false;

    try
    {
        // Built in a local first: if creation fails, the throw destroys it and m_state stays null.
        auto state =
            std::make_unique<State>(static_cast<int32_t>(format.GetSampleFreq()), static_cast<int32_t>(numChans));
        int error = OPUS_OK;
        if (numChans <= 2)
            state->encoder = opus_encoder_create(state->sampleRate, state->channels, params->Application, &error);
        else
            state->msEncoder = opus_multistream_encoder_create(state->sampleRate, state->channels, params->Streams,
                                                               params->CoupledStreams, params->ChannelMapping.data(),
                                                               params->Application, &error);
        if (error != OPUS_OK)
            throw opus::ErrorException(error);
        if (state->encoder == nullptr && state->msEncoder == nullptr)
            throw opus::ErrorException(OPUS_ALLOC_FAIL);
        m_state = std::move(state);
    }
    catch (const opus::ErrorException&)
    {
        return false;
    }

    State& state = *m_state;
    // Opus takes the limit as a signed count: a setting above its range
    // turns negative and every frame fails with Opus's bad-argument error.
    state.maxPacketBytes = static_cast<int32_t>(params->MaxEncodedLength);
    // In-band redundancy only pays off when losses are expected; the
    // loss hint alone decides, not the FEC flag.
    (void)state.Ctl(OPUS_SET_INBAND_FEC(params->PacketsLossPercents > 0 ? 1 : 0));
    (void)state.Ctl(OPUS_SET_PACKET_LOSS_PERC(params->PacketsLossPercents));
    if (params->DTX)
    {
        // Discontinuous transmission works on speech detection, so the
        // signal is declared to be voice first.
        if (state.Ctl(OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE)) == OPUS_OK)
            (void)state.Ctl(OPUS_SET_DTX(1));
    }
    else if (state.Ctl(OPUS_SET_SIGNAL(OPUS_AUTO)) == OPUS_OK)
        (void)state.Ctl(OPUS_SET_DTX(0));
    // From here a refused setting fails Init, whereas the loss, signal and DTX requests above may
    // be refused without effect on the result.
    if (state.Ctl(OPUS_SET_COMPLEXITY(params->Complexity)) != OPUS_OK)
        return false;
    if (state.Ctl(OPUS_SET_BITRATE(params->Bitrate)) != OPUS_OK)
        return false;
    if (state.Ctl(OPUS_SET_VBR(params->VBR ? 1 : 0)) != OPUS_OK)
        return false;
    if (params->VBR && state.Ctl(OPUS_SET_VBR_CONSTRAINT(params->VbrConstraint ? 1 : 0)) != OPUS_OK)
        return false;
    // Set only once every required setting is accepted. After a failure above, the state still
    // exists but the frame size is 0, so nothing can be encoded with it.
    m_frameSize = static_cast<int64_t>(frameSamples);
    return true;
}

void AudioEncoderSyncOpus::ResetCodecState()
{
    if (m_state != nullptr)
        (void)m_state->Ctl(OPUS_RESET_STATE);
}

const std::vector<CodecType>* AudioEncoderSyncOpus::GetSupportedInputTypes() const
{
    return &OpusInputTypes();
}

// Accepts only a whole number of frames after the position, at least one. With 960-sample frames,
// 2880 samples held and position 960, the 1920 left make two frames; 1000 left would be refused.
// The position is only read.
bool AudioEncoderSyncOpus::PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                                        SampleCounter& position)
{
    const int64_t frameSize = m_frameSize.Get();
    if (m_state == nullptr || frameSize <= 0 || output == nullptr || position.Get() < 0)
        return false;
    // Opus reads channels × frame samples per frame: an input with another
    // channel count would be read past its end.
    if (input.GetNumChans() != static_cast<uint32_t>(m_state->channels))
        return false;
    const uint64_t held = input.GetNumSamples();
    const auto start = static_cast<uint64_t>(position.Get());
    // The order matters: the counts are unsigned, so held - start would wrap to a huge value if
    // the position lay past the end.
    if (held < start || held - start < static_cast<uint64_t>(frameSize))
        return false;
    const uint64_t available = held - start;
    if (available % static_cast<uint64_t>(frameSize) != 0)
        return false;

    const CodecType type = input.GetCodecType();
    if (type == CodecType::PCM32Float || type == CodecType::PCM16Fixed)
    {
        m_inputType = type;
        // Encode takes an existing conversion buffer as the sign that input must be converted, so
        // a leftover one has to go when the input is read in place.
        m_conversionBuffer.Reset();
    }
    else
    {
        m_inputType = CodecType::PCM32Float;
        // Made anew for another length, and for another channel count (a
        // repeated Init may have changed the stream's).
        if (!m_conversionBuffer || m_conversionBuffer->GetNumSamples() != available ||
            m_conversionBuffer->GetNumChans() != input.GetNumChans())
        {
            std::shared_ptr<AudioFormat> floatFormat = MakeSharedAudioFormat(*input.GetFormat());
            floatFormat->SetCodecType(CodecType::PCM32Float);
            m_conversionBuffer = AudioBufferHandle::Allocate(floatFormat, static_cast<int64_t>(available));
            if (!m_conversionBuffer || m_conversionBuffer->GetNumSamples() != available)
            {
                m_conversionBuffer.Reset();
                return false;
            }
        }
    }

    // Room for the worst case, each frame filling its packet limit: two frames at a limit of 1000
    // bytes need 2000. Encode relies on this, since it passes the full limit to Opus for every
    // frame without checking the space left.
    const uint64_t needed =
        (available / static_cast<uint64_t>(frameSize)) * static_cast<uint64_t>(std::max(m_state->maxPacketBytes, 0));
    if (output->GetCapacity() < needed && !output->Reserve(needed, false))
        return false;
    return true;
}

// Returns the samples per channel encoded and leaves the position unchanged, so moving it on is up
// to the caller. Returns 0 when the input is refused or a frame fails.
SampleCounter AudioEncoderSyncOpus::Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                                           SampleCounter& position)
{
    if (!PrepareInput(output, input, position))
        return 0;
    State& state = *m_state;
    const int64_t frameSize = m_frameSize.Get();
    const int64_t available = static_cast<int64_t>(input.GetNumSamples()) - position.Get();
    (void)output->SetSize(0);
    m_encodedTotal = 0;

    while (m_encodedTotal.Get() + frameSize <= available)
    {
        const uint8_t* frame = nullptr;
        if (m_conversionBuffer)
        {
            // Converts one frame at a time, to the same offset in the buffer as the frame has
            // after the position.
            if (m_conversionBuffer->CopySamplesFrom(input, m_encodedTotal, position + m_encodedTotal, frameSize) !=
                SampleCounter(frameSize))
                frame = nullptr;
            else
                frame = m_conversionBuffer->GetFrameAt(static_cast<uint64_t>(m_encodedTotal.Get()));
        }
        else
            frame = input.GetFrameAt(static_cast<uint64_t>((position + m_encodedTotal).Get()));

        // With a sink each packet overwrites the one before, so the sink must be done with the
        // bytes when it returns. Without one, the block's size marks where the next packet starts.
        uint8_t* const target = packetSink ? output->GetData() : output->GetData() + output->GetSize();
        int result = OPUS_INTERNAL_ERROR;
        if (frame != nullptr)
        {
            // Opus counts samples per channel here, not the total over all channels.
            const auto samples = static_cast<int>(frameSize);
            if (m_inputType == CodecType::PCM16Fixed)
            {
                const auto* pcm = reinterpret_cast<const opus_int16*>(frame);
                result = state.msEncoder != nullptr
                             ? opus_multistream_encode(state.msEncoder, pcm, samples, target, state.maxPacketBytes)
                             : opus_encode(state.encoder, pcm, samples, target, state.maxPacketBytes);
            }
            else
            {
                const auto* pcm = reinterpret_cast<const float*>(frame);
                result =
                    state.msEncoder != nullptr
                        ? opus_multistream_encode_float(state.msEncoder, pcm, samples, target, state.maxPacketBytes)
                        : opus_encode_float(state.encoder, pcm, samples, target, state.maxPacketBytes);
            }
        }

        uint64_t bytes = 0;
        // Starts as the Opus result, so an error code, or OPUS_INTERNAL_ERROR when no frame could
        // be read, reaches the sink as a sample count of zero or less.
        int64_t packetSamples = result;
        if (result > 0)
        {
            bytes = static_cast<uint64_t>(result);
            // The duration is read back from the packet itself: two frames of 960 samples count as
            // 1920.
            const int frames = opus_packet_get_nb_frames(target, result);
            packetSamples =
                frames < 0 ? frames
                           : static_cast<int64_t>(frames) * opus_packet_get_samples_per_frame(target, state.sampleRate);
        }
        if (packetSamples <= 0)
        {
            if (packetSink)
                packetSink(target, 0, packetSamples);
            (void)output->SetSize(0);
            // Ends the whole call with 0, even if earlier frames were encoded; without a sink
            // their packets are dropped too, as the size is now 0.
            return 0;
        }
        if (packetSink)
        {
            (void)output->SetSize(bytes);
            packetSink(output->GetData(), bytes, packetSamples);
        }
        else
            (void)output->SetSize(output->GetSize() + bytes);
        m_encodedTotal += packetSamples;
    }
    return m_encodedTotal;
}

std::optional<SampleCounter> AudioEncoderSyncOpus::GetFrameSize() const
{
    return m_frameSize;
}

// The encoder's look-ahead in samples at its own rate: 0 without an encoder, -1 when Opus refuses
// the request.
std::optional<SampleCounter> AudioEncoderSyncOpus::GetDelay() const
{
    if (m_state == nullptr)
        return SampleCounter(0);
    opus_int32 lookahead = 0;
    if (m_state->Ctl(OPUS_GET_LOOKAHEAD(&lookahead)) != OPUS_OK)
        return SampleCounter(-1);
    return SampleCounter(lookahead);
}

// Returns the Opus status, not the rate: 0 (OPUS_OK) means accepted. -1 stands for a missing
// encoder and is also Opus's bad-argument code.
int32_t AudioEncoderSyncOpus::SetBitrate(int32_t bitsPerSecond)
{
    if (m_state == nullptr)
        return -1;
    return m_state->Ctl(OPUS_SET_BITRATE(bitsPerSecond));
}

int32_t AudioEncoderSyncOpus::GetBitrate() const
{
    if (m_state == nullptr)
        return -1;
    opus_int32 bitrate = 0;
    if (m_state->Ctl(OPUS_GET_BITRATE(&bitrate)) != OPUS_OK)
        return -1;
    return bitrate;
}

// The bytes of one frame at the current bitrate: 960 samples at 64000 bit/s and 48000 Hz give 960
// × 8000 / 48000 = 160. The packet limit is returned only when the bitrate cannot be read.
uint64_t AudioEncoderSyncOpus::GetMaxEncodedSize() const
{
    if (m_state == nullptr || m_state->sampleRate <= 0)
        return 0;
    opus_int32 bitrate = 0;
    if (m_state->Ctl(OPUS_GET_BITRATE(&bitrate)) != OPUS_OK || bitrate < 0)
        return static_cast<uint64_t>(std::max(m_state->maxPacketBytes, 0));
    return static_cast<uint64_t>(m_frameSize.Get()) * (static_cast<uint64_t>(bitrate) / 8u) /
           static_cast<uint64_t>(m_state->sampleRate);
}
} // namespace media
