/*
 * Checks media::AudioEncoderSyncG726, and the g726::CodecImplG7XX core on its own, mostly by
 * comparing packets with those of a spandsp encoder that is called directly. A synthetic signal is
 * cut into frames, put into audio buffers and encoded; a sink set on the encoder collects the
 * packets. ADPCM codes depend on the samples before them, so both encoders must start fresh and
 * get the same samples in the same order. The remaining tests cover sizes and rates, refused
 * formats and inputs, the room in the output block, and what is left after SetBitrate, CloseCodec
 * or a failed Init.
 */
#include "codecs/AudioEncoderSyncG726.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"

#include <spandsp/telephony.h>

#include <spandsp/bit_operations.h>
#include <spandsp/g711.h>
#include <spandsp/g726.h>
// telephony.h turns lrint/lrintf into truncating macros for C++; keep the
// standard functions for everything included after this point.
#undef lrint
#undef lrintf

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using media::AudioBufferHandle;
using media::AudioEncoderSyncG726;
using media::AudioFormat;
using media::CodecType;
using media::SampleCounter;

// The test tables list these values by position, so the order of the fields matters. bitrate
// counts bits per code word, while GetBitrate and SetBitrate of the encoder work in bits per
// second: 3 here is 24000 there.
struct G726EncodeSettings
{
    uint32_t bitrate; // bits per code word, as the settings hold it
    int32_t packing;  // 0 none, 1 left, 2 right
    int32_t encoding; // 0 undefined, 1 linear, 2 µ-law, 3 A-law
    // The frame is the least that one Encode call accepts, and GetMaxEncodedSize follows from it.
    // Packed, frame times bitrate must fill whole bytes or Init refuses the settings.
    uint32_t frame = 160;
};

// Kept apart from G726Format because the core takes the parameters without a format, and one case
// pairs valid parameters with a wrong codec type.
std::shared_ptr<media::G726AudioCodecParameters> Parameters(const G726EncodeSettings& s)
{
    auto p = std::make_shared<media::G726AudioCodecParameters>();
    p->Bitrate = s.bitrate;
    p->Packing = s.packing;
    p->Encoding = s.encoding;
    p->FrameSizeSamples = s.frame;
    return p;
}

AudioFormat G726Format(const G726EncodeSettings& s, uint32_t freq = 8000, uint32_t chans = 1)
{
    // Each call makes its own parameter object, so the formats in a table do not share settings.
    return AudioFormat(CodecType::G726, freq, chans, Parameters(s));
}

std::string Describe(const G726EncodeSettings& s)
{
    return "bitrate " + std::to_string(s.bitrate) + " packing " + std::to_string(s.packing) + " encoding " +
           std::to_string(s.encoding) + " frame " + std::to_string(s.frame);
}

// Speech-like test signal: two tones and a little deterministic noise.
std::vector<int16_t> G726Signal(size_t n)
{
    std::vector<int16_t> out(n);
    uint32_t lcg = 12345;
    for (size_t i = 0; i < n; ++i)
    {
        // Unsigned overflow wraps by definition, which this generator relies on. The fixed start
        // value gives the same signal on every run.
        lcg = lcg * 1664525u + 1013904223u;
        const double t = static_cast<double>(i) / 8000.0;
        // The shift leaves the top 12 bits, 0 to 4095, so the noise lies between -2048 and 2047.
        // The sum stays within 9000 + 4000 + 2048 = 15048, and the cast to int16_t below cannot
        // overflow.
        const double v = 9000.0 * std::sin(2 * std::numbers::pi * 440.0 * t) +
                         4000.0 * std::sin(2 * std::numbers::pi * 1750.0 * t) +
                         static_cast<double>(static_cast<int32_t>(lcg >> 20) - 2048);
        out[i] = static_cast<int16_t>(v);
    }
    return out;
}

// The source is 16-bit whatever the type, so buffers of different types made from the same samples
// carry the same signal. With n 0 the buffer stays empty, which one test uses as a refused input.
AudioBufferHandle Pcm(CodecType type, const int16_t* samples, size_t n)
{
    AudioBufferHandle buffer = AudioBufferHandle::AllocateWithFormatCopy(AudioFormat(type, 8000, 1), 0);
    EXPECT_TRUE(buffer);
    if (buffer && n > 0)
    {
        EXPECT_EQ(buffer->AssignFromArray(samples, 16, false, static_cast<int64_t>(n), 1, false).Get(),
                  static_cast<int64_t>(n));
    }
    return buffer;
}

// spandsp called directly, as a G.726 user would: the law is spandsp's own
// number and companded samples go in as one byte each.
class DirectEncoder
{
public:
    // One object stands for one stream, because the state runs on from one Encode call to the
    // next. A test that expects a restarted encoder has to create a new one.
    DirectEncoder(int bitsPerSecond, int law, int packing)
        : m_state(g726_init(nullptr, bitsPerSecond, law, packing)), m_law(law)
    {
    }
    ~DirectEncoder()
    {
        if (m_state != nullptr)
            g726_free(m_state);
    }
    // m_state has a single owner that frees it; a copied object would free it again.
    DirectEncoder(const DirectEncoder&) = delete;
    DirectEncoder& operator=(const DirectEncoder&) = delete;

    std::vector<uint8_t> Encode(const int16_t* pcm, size_t n)
    {
        // Unpacked codes need the most room, one byte per sample; packed ones take at most five
        // eighths of that.
        std::vector<uint8_t> out(n + 8);
        std::vector<uint8_t> law(n);
        const int16_t* in = pcm;
        if (m_law != G726_ENCODING_LINEAR)
        {
            // g726_encode declares its input as int16_t for both layouts, but reads one byte per
            // sample when a law is set. The samples are therefore companded into law first, which
            // has to stay alive until the call below is done.
            for (size_t i = 0; i < n; ++i)
                law[i] = m_law == G726_ENCODING_ULAW ? linear_to_ulaw(pcm[i]) : linear_to_alaw(pcm[i]);
            in = reinterpret_cast<const int16_t*>(law.data());
        }
        out.resize(static_cast<size_t>(g726_encode(m_state, out.data(), in, static_cast<int>(n))));
        return out;
    }

private:
    g726_state_t* m_state;
    int m_law;
};

// spandsp's number for each law the settings can name.
int SpandspLaw(int32_t encoding)
{
    // 0 and 1 both give linear, so undefined settings are expected to encode exactly like linear
    // ones.
    return encoding == 2 ? G726_ENCODING_ULAW : encoding == 3 ? G726_ENCODING_ALAW : G726_ENCODING_LINEAR;
}

// What one call of the sink delivered: a copy of the coded bytes and the number of samples
// reported with them.
struct G726Packet
{
    std::vector<uint8_t> bytes;
    int64_t samples;
};

// Installs a sink that records every packet.
std::vector<G726Packet>& Record(AudioEncoderSyncG726& encoder, std::vector<G726Packet>& packets)
{
    // The lambda refers to the caller's vector, which must live as long as the encoder may deliver
    // packets. The bytes are copied because a test may encode the next frame into the same block.
    encoder.packetSink = [&packets](const uint8_t* data, uint64_t bytes, int64_t samples) {
        packets.push_back({std::vector<uint8_t>(data, data + bytes), samples});
    };
    return packets;
}

// An output block over memory of our own with a marked tail, so a write past
// its capacity shows.
class GuardedBlock
{
public:
    // Longer than the largest overrun in the table that uses it: 480 samples at 4 bits are 240
    // bytes, 159 more than a capacity of 81.
    static constexpr size_t kTail = 512;
    static constexpr uint8_t kMark = 0xA5;

    explicit GuardedBlock(uint64_t capacity)
        : m_memory(capacity + kTail, kMark), m_block(std::make_shared<media::AlignedMemoryBuffer>())
    {
        // The block covers only the first capacity bytes, with the marked tail right behind them.
        // It refers to the vector's memory, so m_memory must not be resized from here on.
        m_block->AttachExternal(m_memory.data(), capacity, 0);
        m_capacity = capacity;
    }
    const std::shared_ptr<media::AlignedMemoryBuffer>& Block() const { return m_block; }
    bool TailIntact() const
    {
        for (size_t i = m_capacity; i < m_memory.size(); ++i)
            if (m_memory[i] != kMark)
                return false;
        return true;
    }

private:
    std::vector<uint8_t> m_memory;
    std::shared_ptr<media::AlignedMemoryBuffer> m_block;
    uint64_t m_capacity = 0;
};

std::shared_ptr<media::AlignedMemoryBuffer> RoomyBlock()
{
    auto block = std::make_shared<media::AlignedMemoryBuffer>();
    // 64 KiB are far more than the packets of these tests take, so a refusal with this block has
    // some other reason than the room.
    EXPECT_TRUE(block->Reserve(1 << 16, false));
    return block;
}

// 4 rates, 3 packings and 4 encodings give 48 settings, undefined encoding included.
std::vector<G726EncodeSettings> AllSettings()
{
    std::vector<G726EncodeSettings> all;
    for (uint32_t bitrate : {2u, 3u, 4u, 5u})
        for (int32_t packing : {0, 1, 2})
            for (int32_t encoding : {0, 1, 2, 3})
                all.push_back({bitrate, packing, encoding});
    return all;
}

TEST(G726Encoder, FrameByFrameMatchesSpandspForEveryRatePackingAndLaw)
{
    constexpr size_t kFrames = 8;
    const std::vector<int16_t> signal = G726Signal(160 * kFrames);
    for (const G726EncodeSettings& s : AllSettings())
    {
        SCOPED_TRACE(Describe(s));
        AudioEncoderSyncG726 encoder;
        ASSERT_TRUE(encoder.Init(G726Format(s)));
        std::vector<G726Packet> packets;
        Record(encoder, packets);
        // Created together with the encoder for each setting, so both begin in the initial state.
        DirectEncoder direct(static_cast<int>(s.bitrate * 8000), SpandspLaw(s.encoding), s.packing);

        const auto block = RoomyBlock();
        for (size_t f = 0; f < kFrames; ++f)
        {
            // Each frame comes in a buffer of its own at position 0, so what ties the frames
            // together is the encoder's state alone. A state that restarted with each call would
            // show in the second frame.
            const AudioBufferHandle input = Pcm(CodecType::PCM16Fixed, signal.data() + f * 160, 160);
            SampleCounter position = 0;
            ASSERT_EQ(encoder.Encode(block, *input, position).Get(), 160);
            const std::vector<uint8_t> expected = direct.Encode(signal.data() + f * 160, 160);
            ASSERT_EQ(packets.size(), f + 1);
            EXPECT_EQ(packets.back().bytes, expected) << "frame " << f;
            EXPECT_EQ(packets.back().samples, 160);
            // The block is reused for all frames, so its size must be that of the latest packet
            // and not a running total.
            EXPECT_EQ(block->GetSize(), expected.size());
            // For exactly one frame the reported maximum is the real size: 60 bytes at 3 bits
            // packed, 160 unpacked.
            EXPECT_EQ(expected.size(), encoder.GetMaxEncodedSize());
        }
    }
}

TEST(G726Encoder, OtherInputTypesEncodeAsTheirPcm16Equivalent)
{
    const G726EncodeSettings s{4, 1, 1};
    // 10 samples before the start position, then two frames of 160.
    const std::vector<int16_t> signal = G726Signal(10 + 320);
    for (CodecType type : {CodecType::PCM32Float, CodecType::PCM24Fixed, CodecType::PCM32Fixed, CodecType::PCM16FixedP,
                           CodecType::PCM32FloatP})
    {
        SCOPED_TRACE(static_cast<int>(type));
        AudioEncoderSyncG726 reference;
        AudioEncoderSyncG726 converting;
        ASSERT_TRUE(reference.Init(G726Format(s)));
        ASSERT_TRUE(converting.Init(G726Format(s)));
        std::vector<G726Packet> expected;
        std::vector<G726Packet> got;
        Record(reference, expected);
        Record(converting, got);

        // From a position inside the buffer, then a second packet: the
        // conversion buffer is reused and the ADPCM state runs on.
        const AudioBufferHandle pcm16 = Pcm(CodecType::PCM16Fixed, signal.data(), 170);
        const AudioBufferHandle other = Pcm(type, signal.data(), 170);
        // The first packet takes samples 10 to 169 and the second buffers begin at 170, so the two
        // packets form one stream without a gap.
        SampleCounter position = 10;
        ASSERT_EQ(reference.Encode(RoomyBlock(), *pcm16, position).Get(), 160);
        ASSERT_EQ(converting.Encode(RoomyBlock(), *other, position).Get(), 160);
        const AudioBufferHandle pcm16b = Pcm(CodecType::PCM16Fixed, signal.data() + 170, 160);
        const AudioBufferHandle otherb = Pcm(type, signal.data() + 170, 160);
        position = 0;
        ASSERT_EQ(reference.Encode(RoomyBlock(), *pcm16b, position).Get(), 160);
        ASSERT_EQ(converting.Encode(RoomyBlock(), *otherb, position).Get(), 160);

        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].bytes, expected[0].bytes);
        EXPECT_EQ(got[1].bytes, expected[1].bytes);
    }
}

TEST(G726Encoder, SizesAndRatesFollowTheSettings)
{
    struct Case
    {
        G726EncodeSettings s;
        uint64_t bytesPerFrame;
        int32_t bitsPerSecond;
    };
    // A packed frame takes frame * bitrate / 8 bytes, as in 2736 * 3 / 8 = 1026, and 2 samples of
    // 4 bits already fill a byte. Without packing the size grows, but the reported rate does not:
    // 3 bits remain 24000 at 160 bytes a frame.
    const Case cases[] = {
        {{2, 1, 1, 160}, 40, 16000},
        {{3, 1, 1, 160}, 60, 24000},
        {{4, 1, 1, 160}, 80, 32000},
        {{5, 2, 1, 160}, 100, 40000},
        {{3, 1, 1, 2736}, 1026, 24000},
        {{4, 1, 1, 2}, 1, 32000},
        {{2, 2, 1, 4}, 1, 16000},
        // One code word per byte: a frame takes a byte per sample.
        {{3, 0, 1, 160}, 160, 24000},
        {{5, 0, 1, 8}, 8, 40000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.s));
        AudioEncoderSyncG726 encoder;
        ASSERT_TRUE(encoder.Init(G726Format(c.s)));
        EXPECT_EQ(encoder.GetMaxEncodedSize(), c.bytesPerFrame);
        EXPECT_EQ(encoder.GetBitrate(), c.bitsPerSecond);
        ASSERT_TRUE(encoder.GetFrameSize().has_value());
        EXPECT_EQ(encoder.GetFrameSize()->Get(), static_cast<int64_t>(c.s.frame));
        ASSERT_TRUE(encoder.GetDelay().has_value());
        EXPECT_EQ(encoder.GetDelay()->Get(), 0);
        EXPECT_EQ(encoder.GetSelf(), &encoder);
    }

    AudioEncoderSyncG726 encoder;
    const std::vector<CodecType> expected{CodecType::PCM32Float, CodecType::PCM16Fixed, CodecType::PCM24Fixed,
                                          CodecType::PCM32Fixed, CodecType::Undefined};
    // The type list is there before Init, and Undefined is its last entry.
    ASSERT_NE(encoder.GetSupportedInputTypes(), nullptr);
    EXPECT_EQ(*encoder.GetSupportedInputTypes(), expected);
    // Not initialised: nothing to report.
    EXPECT_FALSE(encoder.GetFrameSize().has_value());
    // Without a codec the frame size is an empty optional, the packet size 0 and the rate -1.
    // SetBitrate does not bring up a codec on its own, so a rate that Init would accept gives -1
    // as well.
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
    EXPECT_EQ(encoder.GetBitrate(), -1);
    EXPECT_EQ(encoder.SetBitrate(32000), -1);
}

TEST(G726Core, ByteAndSampleCountsOfWholeCodeWords)
{
    struct Case
    {
        G726EncodeSettings s;
        uint32_t samples;
        uint64_t bytes; // SamplesToBytes(samples)
        uint64_t packetBytes;
        uint64_t packetSamples; // BytesToSamples(packetBytes)
    };
    // Both directions give 0 instead of rounding when the codes do not fill whole bytes: 161
    // samples at 3 bits are 483 bits, 61 bytes are 488 bits, and 4 bytes at 5 bits are 32 bits.
    // Unpacked, samples and bytes are the same number. An empty packet counts as 0 samples in the
    // core.
    const Case cases[] = {
        {{3, 1, 1, 160}, 160, 60, 60, 160}, {{3, 1, 1, 160}, 161, 0, 61, 0}, {{3, 2, 1, 160}, 8, 3, 3, 8},
        {{2, 1, 1, 160}, 4, 1, 40, 160},    {{2, 1, 1, 160}, 6, 0, 1, 4},    {{4, 1, 1, 160}, 3, 0, 1, 2},
        {{5, 1, 1, 160}, 8, 5, 4, 0},       {{5, 1, 1, 160}, 16, 10, 0, 0},  {{3, 0, 1, 160}, 161, 161, 61, 61},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.s) + " samples " + std::to_string(c.samples));
        g726::CodecImplG7XX core;
        // Before Init the core does not know the size of a code word, so both conversions give 0.
        EXPECT_EQ(core.SamplesToBytes(c.samples), 0u);
        EXPECT_EQ(core.BytesToSamples(c.packetBytes), 0u);
        ASSERT_TRUE(core.Init(*Parameters(c.s)));
        EXPECT_EQ(core.SamplesToBytes(c.samples), c.bytes);
        EXPECT_EQ(core.BytesToSamples(c.packetBytes), c.packetSamples);
        // Release takes the core back to where it was before Init, with no rate and no frame size.
        core.Release();
        EXPECT_FALSE(core.HasCore());
        EXPECT_EQ(core.GetBitrate(), -1);
        EXPECT_EQ(core.GetBytesPerFrame(), 0u);
    }

    g726::CodecImplG7XX core;
    // A refused Init must not leave a half-built core behind, which HasCore confirms after both
    // attempts.
    EXPECT_FALSE(core.Init(*Parameters({3, 1, 1, 3})));   // 9 bits: not whole bytes
    EXPECT_FALSE(core.Init(*Parameters({7, 1, 1, 160}))); // no such rate
    EXPECT_FALSE(core.HasCore());
}

TEST(G726Encoder, InitRefusesFormatsItCannotCode)
{
    struct Case
    {
        const char* what;
        AudioFormat format;
        // A format that is no 8000 Hz mono G726 stream is refused before
        // anything changes; refused parameters leave no codec.
        bool keepsEarlierCodec;
    };
    const G726EncodeSettings good{4, 1, 1};
    // The PCM case carries valid parameters, so the codec type alone is what gets it refused. The
    // last two cases have a known rate, but frames of 3 * 3 = 9 and 2 * 5 = 10 bits, which are not
    // whole bytes.
    const Case cases[] = {
        {"16000 Hz", G726Format(good, 16000, 1), true},
        {"stereo", G726Format(good, 8000, 2), true},
        {"PCM type", AudioFormat(CodecType::PCM16Fixed, 8000, 1, Parameters(good)), true},
        {"no parameters", AudioFormat(CodecType::G726, 8000, 1), false},
        {"compressed-PCM parameters",
         AudioFormat(CodecType::G726, 8000, 1, std::make_shared<media::CompressedPcmAudioCodecParameters>()), false},
        {"unknown rate", G726Format({6, 1, 1}), false},
        {"frame of 9 bits", G726Format({3, 1, 1, 3}), false},
        {"frame of 10 bits", G726Format({5, 1, 1, 2}), false},
    };
    const std::vector<int16_t> signal = G726Signal(160);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioEncoderSyncG726 encoder;
        EXPECT_FALSE(encoder.Init(c.format));
        std::vector<G726Packet> packets;
        // The sink is set although Init failed, so that a packet sent without a codec would be
        // noticed.
        Record(encoder, packets);
        const AudioBufferHandle input = Pcm(CodecType::PCM16Fixed, signal.data(), 160);
        SampleCounter position = 0;
        EXPECT_EQ(encoder.Encode(RoomyBlock(), *input, position).Get(), 0);
        EXPECT_TRUE(packets.empty());
        EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
        EXPECT_EQ(encoder.GetBitrate(), -1);

        // The same refusal again, now on an encoder that already works, to see whether its codec
        // survives.
        AudioEncoderSyncG726 reused;
        ASSERT_TRUE(reused.Init(G726Format(good)));
        EXPECT_FALSE(reused.Init(c.format));
        // The vector is still empty after the refused encoder above, so the count checked below
        // belongs to this one.
        Record(reused, packets);
        EXPECT_EQ(reused.Encode(RoomyBlock(), *input, position).Get(), c.keepsEarlierCodec ? 160 : 0);
        EXPECT_EQ(packets.size(), c.keepsEarlierCodec ? 1u : 0u);
    }
}

TEST(G726Encoder, OutputRoomMustExceedThePacket)
{
    const std::vector<int16_t> signal = G726Signal(480);
    struct Case
    {
        const char* what;
        G726EncodeSettings s;
        size_t samples;
        uint64_t capacity; // 0: GetMaxEncodedSize() + 1
        bool encodes;
    };
    // The capacity must be greater than the packet: 160 samples at 4 bits are 80 bytes, so 81 will
    // do and 80 will not. 480 samples need 241. 161 samples at 3 bits are 483 bits, a little over
    // 60 bytes, and pass with 62.
    const Case cases[] = {
        {"one frame, room for it and a byte", {4, 1, 1}, 160, 81, true},
        {"one frame, room for just the frame", {4, 1, 1}, 160, 80, false},
        // Everything after the position goes into one packet: three frames
        // need the room of three frames, not of one.
        {"three frames, room for one", {4, 1, 1}, 480, 81, false},
        {"three frames, room for three", {4, 1, 1}, 480, 241, true},
        {"24 kbit/s, 161 samples", {3, 2, 1, 160}, 161, 62, true},
        // One code word per byte: the packet of a frame has a byte per sample.
        {"unpacked frame at the reported size", {4, 0, 1}, 160, 0, true},
        {"unpacked frame, room for packed codes", {4, 0, 1}, 160, 81, false},
        {"unpacked µ-law frame", {2, 0, 2}, 160, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioEncoderSyncG726 encoder;
        ASSERT_TRUE(encoder.Init(G726Format(c.s)));
        std::vector<G726Packet> packets;
        Record(encoder, packets);
        // For an unpacked frame the encoder reports 160 bytes, so the block gets 161. This ties
        // the reported size to the room that Encode asks for.
        const uint64_t capacity = c.capacity != 0 ? c.capacity : encoder.GetMaxEncodedSize() + 1;
        GuardedBlock guarded(capacity);
        const AudioBufferHandle input = Pcm(CodecType::PCM16Fixed, signal.data(), c.samples);
        SampleCounter position = 0;

        // PrepareInput has to give the same verdict as Encode. It must also leave the ADPCM state
        // alone, because the packet encoded next is compared with that of a fresh direct encoder.
        EXPECT_EQ(encoder.PrepareInput(guarded.Block(), *input, position), c.encodes);
        const SampleCounter done = encoder.Encode(guarded.Block(), *input, position);
        // Checked before the cases part, so neither a refused nor an accepted call may write
        // behind the capacity.
        EXPECT_TRUE(guarded.TailIntact());
        if (!c.encodes)
        {
            EXPECT_EQ(done.Get(), 0);
            EXPECT_TRUE(packets.empty());
            continue;
        }
        // One call takes everything from the position on, so 480 samples come back as done
        // although the frame is 160.
        EXPECT_EQ(done.Get(), static_cast<int64_t>(c.samples));
        DirectEncoder direct(static_cast<int>(c.s.bitrate * 8000), SpandspLaw(c.s.encoding), c.s.packing);
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].bytes, direct.Encode(signal.data(), c.samples));
        EXPECT_EQ(packets[0].samples, static_cast<int64_t>(c.samples));
        EXPECT_LT(packets[0].bytes.size(), capacity);
    }
}

TEST(G726Encoder, RefusesShortInputsBadPositionsAndMissingBlocks)
{
    const std::vector<int16_t> signal = G726Signal(200);
    AudioEncoderSyncG726 encoder;
    ASSERT_TRUE(encoder.Init(G726Format({4, 1, 1})));
    std::vector<G726Packet> packets;
    Record(encoder, packets);
    const AudioBufferHandle input = Pcm(CodecType::PCM16Fixed, signal.data(), 200);
    const AudioBufferHandle empty = Pcm(CodecType::PCM16Fixed, signal.data(), 0);
    // A buffer in G726 format holds coded bytes and no PCM samples, so Encode has nothing to take
    // from it.
    const AudioBufferHandle coded = AudioBufferHandle::AllocateBytesWithFormatCopy(G726Format({4, 1, 1}), 80);

    struct Case
    {
        const char* what;
        // Points to a buffer owned by one of the handles above, which therefore have to outlive
        // the table.
        const media::AudioBuffer* input;
        int64_t position;
        bool block;
    };
    // The input has 200 samples: from position 41 on 159 are left, one short of a frame, and 201
    // lies behind the end.
    const Case cases[] = {
        {"less than a frame after the position", input.Get(), 41, true},
        {"position past the end", input.Get(), 201, true},
        {"negative position", input.Get(), -1, true},
        {"no output block", input.Get(), 0, false},
        {"empty input", empty.Get(), 0, true},
        {"coded input", coded.Get(), 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.input, nullptr);
        SampleCounter position = c.position;
        EXPECT_EQ(encoder.Encode(c.block ? RoomyBlock() : nullptr, *c.input, position).Get(), 0);
        // A refusal leaves the caller's position where it was.
        EXPECT_EQ(position.Get(), c.position);
    }
    EXPECT_TRUE(packets.empty());

    // Still usable, and 40 samples from the end is exactly enough.
    SampleCounter position = 40;
    EXPECT_EQ(encoder.Encode(RoomyBlock(), *input, position).Get(), 160);
    EXPECT_EQ(packets.size(), 1u);
}

TEST(G726Encoder, WithoutSinkThePacketStaysInTheBlock)
{
    const std::vector<int16_t> signal = G726Signal(160);
    AudioEncoderSyncG726 encoder;
    ASSERT_TRUE(encoder.Init(G726Format({5, 1, 3})));
    const auto block = RoomyBlock();
    // A stale size that differs from the result, 160 * 5 / 8 = 100 bytes, so the check below shows
    // that Encode sets the size itself.
    ASSERT_TRUE(block->SetSize(999));
    const AudioBufferHandle input = Pcm(CodecType::PCM16Fixed, signal.data(), 160);
    SampleCounter position = 0;
    ASSERT_EQ(encoder.Encode(block, *input, position).Get(), 160);
    // The same settings in spandsp's terms: 5 bits are 40000 bits per second, encoding 3 is A-law
    // and packing 1 is left.
    DirectEncoder direct(40000, G726_ENCODING_ALAW, G726_PACKING_LEFT);
    const std::vector<uint8_t> expected = direct.Encode(signal.data(), 160);
    ASSERT_EQ(block->GetSize(), expected.size());
    EXPECT_EQ(std::vector<uint8_t>(block->GetData(), block->GetData() + block->GetSize()), expected);
}

TEST(G726Encoder, SetBitrateRestartsTheCoreOrLeavesNone)
{
    const std::vector<int16_t> signal = G726Signal(320);
    AudioEncoderSyncG726 encoder;
    ASSERT_TRUE(encoder.Init(G726Format({3, 1, 1})));
    std::vector<G726Packet> packets;
    Record(encoder, packets);
    const AudioBufferHandle first = Pcm(CodecType::PCM16Fixed, signal.data(), 160);
    const AudioBufferHandle second = Pcm(CodecType::PCM16Fixed, signal.data() + 160, 160);
    SampleCounter position = 0;
    ASSERT_EQ(encoder.Encode(RoomyBlock(), *first, position).Get(), 160);

    // A fresh state at the new rate, as if the stream started here.
    EXPECT_EQ(encoder.SetBitrate(40000), 40000);
    EXPECT_EQ(encoder.GetBitrate(), 40000);
    // 40000 bits per second are 5 bits per sample, so a frame of 160 now takes 100 bytes where it
    // took 60 before.
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 100u);
    ASSERT_EQ(encoder.Encode(RoomyBlock(), *second, position).Get(), 160);
    // This encoder has not seen the first frame. Equal bytes therefore mean that SetBitrate kept
    // nothing of the state which that frame had built up.
    DirectEncoder direct(40000, G726_ENCODING_LINEAR, G726_PACKING_LEFT);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1].bytes, direct.Encode(signal.data() + 160, 160));

    // A rate spandsp refuses leaves no codec: nothing more is encoded.
    EXPECT_EQ(encoder.SetBitrate(12345), -1);
    EXPECT_EQ(encoder.GetBitrate(), -1);
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
    EXPECT_EQ(encoder.Encode(RoomyBlock(), *second, position).Get(), 0);
    // 32000 is a rate that Init accepts, but after the failed change there is no codec left to
    // restart, so it takes a new Init.
    EXPECT_EQ(encoder.SetBitrate(32000), -1);
    EXPECT_EQ(packets.size(), 2u);

    // Init brings it back.
    ASSERT_TRUE(encoder.Init(G726Format({4, 1, 1})));
    EXPECT_EQ(encoder.Encode(RoomyBlock(), *second, position).Get(), 160);
}

TEST(G726Encoder, CloseCodecForgetsTheFrame)
{
    const std::vector<int16_t> signal = G726Signal(160);
    AudioEncoderSyncG726 encoder;
    ASSERT_TRUE(encoder.Init(G726Format({4, 1, 1})));
    encoder.CloseCodec();
    // After CloseCodec the encoder gives the same answers as one that was never initialised.
    EXPECT_FALSE(encoder.GetFrameSize().has_value());
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
    // Float input has to be converted to 16 bits before it is coded, so encoding it again after
    // the second Init needs the conversion as well as the codec.
    const AudioBufferHandle input = Pcm(CodecType::PCM32Float, signal.data(), 160);
    SampleCounter position = 0;
    EXPECT_EQ(encoder.Encode(RoomyBlock(), *input, position).Get(), 0);
    // A new Init makes it whole again, conversion included.
    ASSERT_TRUE(encoder.Init(G726Format({4, 1, 1})));
    EXPECT_EQ(encoder.Encode(RoomyBlock(), *input, position).Get(), 160);
}
} // namespace
