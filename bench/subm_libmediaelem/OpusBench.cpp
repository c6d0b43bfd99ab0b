// The Opus encoder and decoder wrappers against libopus called directly on
// the same frames with the same settings: what the wrappers add (the input
// checks, the output block, the packet sink; on receipt the output checks
// and sizing) should stay within a few percent of the codec's own work.
//
// Mono 48 kHz voice, 20 ms frames, one frame per call as the RTP sender and
// receiver use them; 50 frames (one second) per iteration. The 6-channel
// pair uses the multistream forms with 4 streams, 2 of them coupled.

#include <benchmark/benchmark.h>

#include <opus.h>
#include <opus_multistream.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioDecoderSyncOpus.h"
#include "codecs/AudioEncoderSyncOpus.h"
#include "formats/AudioFormat.h"
#include "formats/OpusCodecParameters.h"

namespace
{
// Runs the same one-second signal through libopus and through the wrappers, for a mono and a
// six-channel layout. A Layout drives everything: it sizes the signal, fills the wrapper's format
// and picks the API that Direct uses. The decode runs first make their packets with Direct, so
// both decoders are timed on identically produced input. Codec objects, frames and packets are
// prepared before the timed loop, and codec state carries on from one iteration to the next. The
// settings in OpusFormat and in the Direct constructor have to stay equal, or the comparison loses
// its meaning.
constexpr int kRate = 48000;
constexpr int kFrame = 960;
constexpr int kFrames = 50;

// The mapping has one entry per channel. An entry is an index into the coded channels, where the
// coupled streams come first with two indexes each and the mono streams follow with one each.
struct Layout
{
    int channels;
    int streams;
    int coupled;
    std::vector<uint8_t> mapping;
};

const Layout kMono{1, 1, 0, {0}};
// With 2 coupled streams, indexes 0 to 3 are their channels and 4 and 5 are the two mono streams.
// So channels 0 and 2 share the first coupled stream, channels 3 and 4 the second, and channels 1
// and 5 are coded alone.
const Layout kSix{6, 4, 2, {0, 4, 1, 2, 3, 5}};

// The sines advance per interleaved sample, not per frame, so neighbouring channels hold
// neighbouring points of one wave. In the six-channel case one channel therefore steps 6 * 0.031 =
// 0.186 radians per frame. The peak stays within 0.35, well below full scale.
std::vector<float> Signal(int channels)
{
    std::vector<float> s(static_cast<std::size_t>(kFrame) * kFrames * channels);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(0.3 * std::sin(0.031 * static_cast<double>(i)) +
                                  0.05 * std::sin(1.37 * static_cast<double>(i)));
    return s;
}

media::AudioFormat OpusFormat(const Layout& layout)
{
    auto params = std::make_shared<media::OpusAudioCodecParameters>();
    params->FrameSize = media::kOpusFrameSize20ms;
    // This is the total for all channels: 32,000 for mono and 192,000 for six.
    params->Bitrate = 32000 * layout.channels;
    // For one or two channels the stream fields keep their defaults, matching the plain API that
    // Direct uses there.
    if (layout.channels > 2)
    {
        params->Streams = layout.streams;
        params->CoupledStreams = layout.coupled;
        params->ChannelMapping = layout.mapping;
    }
    return media::AudioFormat(media::CodecType::OPUS, kRate, static_cast<uint32_t>(layout.channels), params);
}

// libopus called directly, with the same API the wrapper picks: the plain
// encoder and decoder for one or two channels, the multistream ones above.
class Direct
{
public:
    // Creates either the plain pair or the multistream pair and leaves the other two pointers
    // null. The other methods choose their API by testing m_msEnc or m_msDec, so the two pairs
    // must never be mixed.
    explicit Direct(const Layout& layout) : m_layout(layout)
    {
        int error = OPUS_OK;
        if (layout.channels <= 2)
        {
            m_enc = opus_encoder_create(kRate, layout.channels, OPUS_APPLICATION_VOIP, &error);
            m_dec = opus_decoder_create(kRate, layout.channels, &error);
        }
        else
        {
            m_msEnc = opus_multistream_encoder_create(kRate, layout.channels, layout.streams, layout.coupled,
                                                      layout.mapping.data(), OPUS_APPLICATION_VOIP, &error);
            m_msDec = opus_multistream_decoder_create(kRate, layout.channels, layout.streams, layout.coupled,
                                                      layout.mapping.data(), &error);
        }
        // The settings the wrapper applies for the same parameters.
        Ctl(OPUS_SET_INBAND_FEC(0));
        Ctl(OPUS_SET_PACKET_LOSS_PERC(0));
        Ctl(OPUS_SET_SIGNAL(OPUS_AUTO));
        Ctl(OPUS_SET_DTX(0));
        Ctl(OPUS_SET_COMPLEXITY(9));
        // Has to equal the Bitrate set in OpusFormat, since a different rate would change the
        // codec's work on one side only.
        Ctl(OPUS_SET_BITRATE(32000 * layout.channels));
        Ctl(OPUS_SET_VBR(1));
        // With unconstrained variable bit rate the packet sizes differ from frame to frame, so a
        // packet's length is known only from what Encode returns.
        Ctl(OPUS_SET_VBR_CONSTRAINT(0));
    }
    ~Direct()
    {
        if (m_enc)
            opus_encoder_destroy(m_enc);
        if (m_dec)
            opus_decoder_destroy(m_dec);
        if (m_msEnc)
            opus_multistream_encoder_destroy(m_msEnc);
        if (m_msDec)
            opus_multistream_decoder_destroy(m_msDec);
    }
    // The object owns raw codec handles, and a copy would destroy them a second time.
    Direct(const Direct&) = delete;
    Direct& operator=(const Direct&) = delete;

    // An OPUS_SET_ macro expands to a request number and its value, separated by a comma, which
    // fill request and args. The settings go to the encoder only; the decoder keeps its defaults.
    template <typename... A> void Ctl(int request, A... args)
    {
        if (m_msEnc)
            opus_multistream_encoder_ctl(m_msEnc, request, args...);
        else
            opus_encoder_ctl(m_enc, request, args...);
    }
    // Reads kFrame samples per channel and may write up to 1,472 bytes, so out must have that much
    // room. Returns the packet length in bytes, or a negative Opus error code.
    int Encode(const float* pcm, uint8_t* out)
    {
        return m_msEnc ? opus_multistream_encode_float(m_msEnc, pcm, kFrame, out, 1472)
                       : opus_encode_float(m_enc, pcm, kFrame, out, 1472);
    }
    // The room is counted in samples per channel, so pcm must hold room times the channel count.
    // The last argument of 0 asks for normal decoding, not for recovery of a lost frame from
    // in-band error correction.
    int Decode(const std::vector<uint8_t>& packet, float* pcm, int room)
    {
        const auto len = static_cast<opus_int32>(packet.size());
        return m_msDec ? opus_multistream_decode_float(m_msDec, packet.data(), len, pcm, room, 0)
                       : opus_decode_float(m_dec, packet.data(), len, pcm, room, 0);
    }

private:
    Layout m_layout;
    OpusEncoder* m_enc = nullptr;
    OpusDecoder* m_dec = nullptr;
    OpusMSEncoder* m_msEnc = nullptr;
    OpusMSDecoder* m_msDec = nullptr;
};

// One encoder makes all the packets in sequence, and each depends on the state left by those
// before it. They should therefore be decoded in this order.
std::vector<std::vector<uint8_t>> Packets(const Layout& layout)
{
    Direct direct(layout);
    const std::vector<float> signal = Signal(layout.channels);
    std::vector<std::vector<uint8_t>> packets;
    for (int f = 0; f < kFrames; ++f)
    {
        std::vector<uint8_t> packet(1472);
        const int n =
            direct.Encode(signal.data() + static_cast<std::size_t>(f) * kFrame * layout.channels, packet.data());
        // A failed encode leaves an empty packet in place, so the list still has kFrames entries
        // and the item counts of the decode runs hold.
        packet.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        packets.push_back(std::move(packet));
    }
    return packets;
}

void EncodeDirect(benchmark::State& state, const Layout& layout)
{
    Direct direct(layout);
    const std::vector<float> signal = Signal(layout.channels);
    std::vector<uint8_t> packet(1472);
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
            benchmark::DoNotOptimize(
                direct.Encode(signal.data() + static_cast<std::size_t>(f) * kFrame * layout.channels, packet.data()));
    // An item is one 20 ms frame, so 50 items per second is real time.
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void EncodeWrapper(benchmark::State& state, const Layout& layout)
{
    media::AudioEncoderSyncOpus encoder;
    if (!encoder.Init(OpusFormat(layout)))
    {
        state.SkipWithError("Init failed");
        return;
    }
    uint64_t total = 0;
    // The sink only adds up sizes, which keeps its own cost next to nothing while still using the
    // wrapper's output.
    encoder.packetSink = [&total](const uint8_t*, uint64_t bytes, int64_t) { total += bytes; };
    const std::vector<float> signal = Signal(layout.channels);
    const auto floatFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRate,
                                                                  static_cast<uint32_t>(layout.channels));
    std::vector<media::AudioBufferHandle> frames;
    // The input buffers are filled before timing starts, so the copy into them is not charged to
    // the encoder.
    for (int f = 0; f < kFrames; ++f)
    {
        frames.push_back(media::AudioBufferHandle::Allocate(floatFormat, kFrame));
        frames.back()->AssignFromFloat(signal.data() + static_cast<std::size_t>(f) * kFrame * layout.channels, kFrame,
                                       static_cast<uint32_t>(layout.channels), false);
    }
    // One output block serves all calls, so the loop does not allocate a new block object per
    // frame.
    auto block = std::make_shared<media::AlignedMemoryBuffer>();
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
        {
            media::SampleCounter position = 0;
            benchmark::DoNotOptimize(encoder.Encode(block, *frames[static_cast<std::size_t>(f)], position));
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void DecodeDirect(benchmark::State& state, const Layout& layout)
{
    const auto packets = Packets(layout);
    Direct direct(layout);
    // 48 samples per ms times 120 ms gives 5,760 samples per channel, the longest duration an Opus
    // packet can have. The decoder can thus take any packet, though these yield 960 samples each.
    const int room = kRate / 1000 * 120;
    std::vector<float> pcm(static_cast<std::size_t>(room) * layout.channels);
    for (auto _ : state)
        for (const auto& packet : packets)
            benchmark::DoNotOptimize(direct.Decode(packet, pcm.data(), room));
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void DecodeWrapper(benchmark::State& state, const Layout& layout)
{
    const auto packets = Packets(layout);
    std::vector<std::shared_ptr<media::AlignedMemoryBuffer>> blocks;
    // Each packet gets its own block up front, so the timed loop only passes existing blocks to
    // the decoder.
    for (const auto& packet : packets)
    {
        blocks.push_back(std::make_shared<media::AlignedMemoryBuffer>());
        blocks.back()->PutDataToBuffer(0, packet.data(), packet.size());
    }
    media::AudioDecoderSyncOpus decoder;
    if (!decoder.Init(OpusFormat(layout)))
    {
        state.SkipWithError("Init failed");
        return;
    }
    // Room for one 20 ms frame, enough for these packets; each decode reuses the same buffer.
    media::AudioBufferHandle output =
        media::AudioBufferHandle::Allocate(std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRate,
                                                                                static_cast<uint32_t>(layout.channels)),
                                           kFrame);
    for (auto _ : state)
        for (const auto& block : blocks)
        {
            media::SampleCounter position = 0;
            benchmark::DoNotOptimize(decoder.Decode(block, *output, position));
        }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_OpusEncodeDirectMono(benchmark::State& state)
{
    EncodeDirect(state, kMono);
}
void BM_OpusEncodeWrapperMono(benchmark::State& state)
{
    EncodeWrapper(state, kMono);
}
void BM_OpusDecodeDirectMono(benchmark::State& state)
{
    DecodeDirect(state, kMono);
}
void BM_OpusDecodeWrapperMono(benchmark::State& state)
{
    DecodeWrapper(state, kMono);
}
// Six channels exceed the limit of two in Direct, so from here on the multistream branch is
// measured.
void BM_OpusEncodeDirectSix(benchmark::State& state)
{
    EncodeDirect(state, kSix);
}
void BM_OpusEncodeWrapperSix(benchmark::State& state)
{
    EncodeWrapper(state, kSix);
}
void BM_OpusDecodeDirectSix(benchmark::State& state)
{
    DecodeDirect(state, kSix);
}
void BM_OpusDecodeWrapperSix(benchmark::State& state)
{
    DecodeWrapper(state, kSix);
}
} // namespace

// Each direct run is registered just before its wrapper, so the two times to compare are printed
// on adjacent rows.
BENCHMARK(BM_OpusEncodeDirectMono);
BENCHMARK(BM_OpusEncodeWrapperMono);
BENCHMARK(BM_OpusDecodeDirectMono);
BENCHMARK(BM_OpusDecodeWrapperMono);
BENCHMARK(BM_OpusEncodeDirectSix);
BENCHMARK(BM_OpusEncodeWrapperSix);
BENCHMARK(BM_OpusDecodeDirectSix);
BENCHMARK(BM_OpusDecodeWrapperSix);
