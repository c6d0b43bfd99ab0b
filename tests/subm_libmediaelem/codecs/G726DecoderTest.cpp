/*
 * Checks media::AudioDecoderSyncG726 against spandsp and against its own results for other output
 * types and outputs. Random code bytes go through the decoder and, where exact samples matter,
 * also through a spandsp state that is called directly; the two must agree sample for sample.
 * ADPCM decoding depends on what was decoded before, so both sides must start fresh and see the
 * accepted packets in the same order. The other tests cover refused formats, packets and
 * positions, the concealment of lost frames, writes past the end of an output, and a round trip
 * through the encoder.
 */
#include "codecs/AudioDecoderSyncG726.h"
#include "codecs/AudioEncoderSyncG726.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <spandsp/telephony.h>

#include <spandsp/bit_operations.h>
#include <spandsp/g711.h>
#include <spandsp/g726.h>
// telephony.h turns lrint/lrintf into truncating macros for C++.
#undef lrint
#undef lrintf

namespace
{
using media::AudioBufferHandle;
using media::AudioDecoderSyncG726;
using media::AudioFormat;
using media::CodecType;
using media::SampleCounter;

// The tests fill this by position, as in {3, 1, 1, 3}, so a new or moved field would shift the
// meaning of those lists. The rate in bits per second is bitrate times 8000: 2 to 5 stand for
// 16000 to 40000.
struct G726DecodeSettings
{
    uint32_t bitrate; // bits per code word, as the settings hold it
    int32_t packing;  // 0 none, 1 left, 2 right
    int32_t encoding; // 0 undefined, 1 linear, 2 µ-law, 3 A-law
    // 160 samples last 20 ms at 8000 Hz. A packet may hold fewer samples than this; the value also
    // sets how much silence stands in for a lost packet.
    uint32_t frame = 160;
};

// freq and chans leave their defaults only for the formats that Init has to refuse.
AudioFormat G726DecodeFormat(const G726DecodeSettings& s, uint32_t freq = 8000, uint32_t chans = 1)
{
    auto p = std::make_shared<media::G726AudioCodecParameters>();
    p->Bitrate = s.bitrate;
    p->Packing = s.packing;
    p->Encoding = s.encoding;
    p->FrameSizeSamples = s.frame;
    return AudioFormat(CodecType::G726, freq, chans, p);
}

std::string DescribeDecode(const G726DecodeSettings& s)
{
    return "bitrate " + std::to_string(s.bitrate) + " packing " + std::to_string(s.packing) + " encoding " +
           std::to_string(s.encoding) + " frame " + std::to_string(s.frame);
}

int SpandspDecodeLaw(int32_t encoding)
{
    // Undefined (0) falls through to linear together with 1, so the comparison tests expect the
    // decoder to treat both alike.
    return encoding == 2 ? G726_ENCODING_ULAW : encoding == 3 ? G726_ENCODING_ALAW : G726_ENCODING_LINEAR;
}

// Bytes of `samples` code words as spandsp packs them.
size_t PacketBytes(const G726DecodeSettings& s, size_t samples)
{
    // Packed, 160 samples at 3 bits are 480 bits or 60 bytes. The division rounds down, so the
    // sample count must fill whole bytes; 160 does at the four rates used here.
    return s.packing == 0 ? samples : samples * s.bitrate / 8;
}

std::shared_ptr<media::AlignedMemoryBuffer> G726Block(const std::vector<uint8_t>& bytes)
{
    // An empty vector makes a block without data, which the decoder takes for a lost packet, so
    // storing zero bytes has to succeed too.
    auto block = std::make_shared<media::AlignedMemoryBuffer>();
    EXPECT_TRUE(block->PutDataToBuffer(0, bytes.data(), bytes.size()));
    return block;
}

AudioBufferHandle G726Output(CodecType type, int64_t samples)
{
    // With samples 0 the output starts empty and Decode has to lengthen it.
    AudioBufferHandle buffer = AudioBufferHandle::AllocateWithFormatCopy(AudioFormat(type, 8000, 1), samples);
    EXPECT_TRUE(buffer);
    return buffer;
}

std::vector<int16_t> Samples16(const media::AudioBuffer& buffer)
{
    std::vector<int16_t> out(buffer.GetNumSamples());
    // data() of an empty vector may be null, so nothing is read in that case.
    if (!out.empty())
    {
        EXPECT_EQ(buffer.ReadToArray(out.data(), 16, false, 1, false).Get(), static_cast<int64_t>(out.size()));
    }
    return out;
}

// The packets decoded one after another by a decoder of our own into
// PCM16Fixed.
AudioBufferHandle G726Reference(const G726DecodeSettings& s, const std::vector<std::vector<uint8_t>>& packets)
{
    // A new decoder on each call means the result starts from the initial ADPCM state. Packets of
    // one stream must be passed together, since a second call would restart the state between
    // them.
    AudioDecoderSyncG726 reference;
    EXPECT_TRUE(reference.Init(G726DecodeFormat(s)));
    AudioBufferHandle output = G726Output(CodecType::PCM16Fixed, 0);
    SampleCounter position = 0;
    for (const std::vector<uint8_t>& packet : packets)
    {
        const SampleCounter decoded = reference.Decode(G726Block(packet), *output, position);
        EXPECT_GT(decoded.Get(), 0);
        // Decode does not move the position, so the returned count is added here; without it each
        // packet would land on the one before.
        position += decoded;
    }
    return output;
}

// Pseudo-random code bytes: any byte is a legal run of code words.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n)
{
    // The distribution is over int because the standard does not allow it over uint8_t. How it
    // maps the generator's numbers is left to the standard library, so the bytes can differ
    // between platforms; the tests compute their expected samples instead of storing them.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> out(n);
    for (uint8_t& b : out)
        b = static_cast<uint8_t>(byte(rng));
    return out;
}

// spandsp called directly: companded laws come out as one byte per sample
// and are expanded with spandsp's G.711 tables.
class DirectDecoder
{
public:
    // bitsPerSecond is the full rate, such as 24000, and not the bits per code word that the
    // settings hold. One object stands for one stream: the state runs on from one Decode call to
    // the next.
    DirectDecoder(int bitsPerSecond, int law, int packing)
        : m_state(g726_init(nullptr, bitsPerSecond, law, packing)), m_law(law)
    {
    }
    ~DirectDecoder()
    {
        if (m_state != nullptr)
            g726_free(m_state);
    }
    // The destructor frees m_state, so a copy would free the same state twice.
    DirectDecoder(const DirectDecoder&) = delete;
    DirectDecoder& operator=(const DirectDecoder&) = delete;

    std::vector<int16_t> Decode(const std::vector<uint8_t>& packet)
    {
        // The shortest code word has 2 bits, so a byte yields at most 4 samples and 8 per byte is
        // ample. 60 bytes at 3 bits get 488 places for 160 samples.
        std::vector<int16_t> out(packet.size() * 8 + 8);
        const int n = g726_decode(m_state, out.data(), packet.data(), static_cast<int>(packet.size()));
        out.resize(static_cast<size_t>(n));
        if (m_law != G726_ENCODING_LINEAR)
        {
            // For a companded law spandsp writes n single bytes to the start of out. They are
            // copied away first, because out[0] covers bytes 0 and 1: expanding in place would
            // destroy the byte of sample 1 before it is read.
            std::vector<uint8_t> law(reinterpret_cast<const uint8_t*>(out.data()),
                                     reinterpret_cast<const uint8_t*>(out.data()) + n);
            for (int i = 0; i < n; ++i)
                out[static_cast<size_t>(i)] = m_law == G726_ENCODING_ULAW ? ulaw_to_linear(law[static_cast<size_t>(i)])
                                                                          : alaw_to_linear(law[static_cast<size_t>(i)]);
        }
        return out;
    }

private:
    g726_state_t* m_state;
    int m_law;
};

// Runs 48 combinations of six packets. Both decoders live as long as their combination, so a state
// that gets lost or disturbed between packets shows from the second packet on.
TEST(G726Decoder, PacketByPacketMatchesSpandspForEveryRatePackingAndLaw)
{
    // One generator serves all combinations, so an added case or draw changes the bytes of those
    // that follow.
    std::mt19937 rng(726);
    for (uint32_t bitrate : {2u, 3u, 4u, 5u})
        for (int32_t packing : {0, 1, 2})
            for (int32_t encoding : {0, 1, 2, 3})
            {
                const G726DecodeSettings s{bitrate, packing, encoding};
                SCOPED_TRACE(DescribeDecode(s));
                AudioDecoderSyncG726 decoder;
                ASSERT_TRUE(decoder.Init(G726DecodeFormat(s)));
                DirectDecoder direct(static_cast<int>(bitrate * 8000), SpandspDecodeLaw(encoding), packing);

                // Consecutive packets at advancing positions of one output.
                AudioBufferHandle output = G726Output(CodecType::PCM16Fixed, 0);
                std::vector<int16_t> expected;
                SampleCounter position = 0;
                for (int p = 0; p < 6; ++p)
                {
                    const std::vector<uint8_t> packet = RandomBytes(rng, PacketBytes(s, 160));
                    ASSERT_EQ(decoder.GetSamplesCount(packet.data(), packet.size()).Get(), 160);
                    ASSERT_EQ(decoder.Decode(G726Block(packet), *output, position).Get(), 160) << "packet " << p;
                    // Called exactly once per packet, or this state would fall out of step with
                    // the decoder's.
                    const std::vector<int16_t> direct16 = direct.Decode(packet);
                    expected.insert(expected.end(), direct16.begin(), direct16.end());
                    position += 160;
                    EXPECT_EQ(output->GetNumSamples(), static_cast<uint64_t>(position.Get()));
                }
                // Comparing all 960 samples at the end also catches a packet that overwrote an
                // earlier one.
                EXPECT_EQ(Samples16(*output), expected);
            }
}

TEST(G726Decoder, OtherOutputTypesGetTheConvertedSamples)
{
    // Two 4-bit codes fit in a byte, so the 80 bytes below make 160 samples.
    const G726DecodeSettings s{4, 1, 1};
    std::mt19937 rng(1);
    const std::vector<uint8_t> packet = RandomBytes(rng, 80);
    const AudioBufferHandle pcm16 = G726Reference(s, {packet});
    ASSERT_EQ(pcm16->GetNumSamples(), 160u);

    for (CodecType type : {CodecType::PCM32Float, CodecType::PCM24Fixed, CodecType::PCM32Fixed, CodecType::PCM32FloatP,
                           CodecType::PCM16FixedP})
    {
        SCOPED_TRACE(static_cast<int>(type));
        // The reference was decoded from the initial state, so each output type needs a decoder
        // that starts there too.
        AudioDecoderSyncG726 decoder;
        ASSERT_TRUE(decoder.Init(G726DecodeFormat(s)));
        // Decoded behind 7 samples that must stay as they are.
        AudioBufferHandle output = G726Output(type, 7);
        output->ZeroRange(0, 7);
        SampleCounter at = 7;
        ASSERT_EQ(decoder.Decode(G726Block(packet), *output, at).Get(), 160);
        // The position says where to write and is no running counter: it is 7 before and after the
        // call.
        EXPECT_EQ(at.Get(), 7);
        ASSERT_EQ(output->GetNumSamples(), 167u);
        // Back to 16 bits through the library's own conversion.
        AudioBufferHandle back = G726Output(CodecType::PCM16Fixed, 0);
        // Reading starts at sample 7 of the source, and a count of 0 takes all that follows, hence
        // 160 of the 167. The trip from 16 bits to the output type and back must not change a
        // sample.
        ASSERT_EQ(back->CopySamplesFrom(*output, 0, 7, 0).Get(), 160);
        EXPECT_EQ(Samples16(*back), Samples16(*pcm16));
        AudioBufferHandle head = G726Output(CodecType::PCM16Fixed, 0);
        ASSERT_EQ(head->CopySamplesFrom(*output, 0, 0, 7).Get(), 7);
        EXPECT_EQ(Samples16(*head), std::vector<int16_t>(7, 0));
    }
}

TEST(G726Decoder, GrowsATooShortOutputAndWritesAtThePosition)
{
    // 40 bytes at 16 kbit/s are 160 samples.
    AudioDecoderSyncG726 decoder;
    ASSERT_TRUE(decoder.Init(G726DecodeFormat({2, 1, 1})));
    std::mt19937 rng(2);
    const std::vector<uint8_t> packet = RandomBytes(rng, 40);
    AudioBufferHandle output = G726Output(CodecType::PCM16Fixed, 10);
    SampleCounter position = 10;
    // Writing 160 samples at position 10 takes 170, while the output has 10, so Decode has to
    // lengthen it.
    ASSERT_EQ(decoder.Decode(G726Block(packet), *output, position).Get(), 160);
    EXPECT_EQ(output->GetNumSamples(), 170u);

    // A longer output keeps its length.
    AudioDecoderSyncG726 second;
    // The first decoder has moved its ADPCM state on, so the same packet can be compared only if
    // it goes through a fresh one.
    ASSERT_TRUE(second.Init(G726DecodeFormat({2, 1, 1})));
    AudioBufferHandle longer = G726Output(CodecType::PCM16Fixed, 400);
    position = 10;
    ASSERT_EQ(second.Decode(G726Block(packet), *longer, position).Get(), 160);
    EXPECT_EQ(longer->GetNumSamples(), 400u);
    const std::vector<int16_t> a = Samples16(*output);
    const std::vector<int16_t> b = Samples16(*longer);
    // The first 10 samples lie before the write position and were given no value here, so the
    // comparison skips them. The longer output is cut at 170, where the packet ends.
    EXPECT_EQ(std::vector<int16_t>(a.begin() + 10, a.end()), std::vector<int16_t>(b.begin() + 10, b.begin() + 170));
}

TEST(G726Decoder, CountsChannelsFrameAndTypes)
{
    struct Case
    {
        G726DecodeSettings s;
        uint64_t bytes;
        int64_t samples;
    };
    // A packed count is bytes * 8 / bitrate if that is whole, else 0: 60 bytes at 3 bits are 160
    // samples, but 61 bytes are 488 bits, which 3 does not divide, and 99 bytes are 792 bits,
    // which 5 does not. Unpacked, a byte is a sample, so 61 stay 61.
    const Case cases[] = {
        {{3, 1, 1}, 60, 160},  {{3, 1, 1}, 61, 0}, {{3, 2, 1}, 0, 160} /* a lost frame */,   {{2, 1, 1}, 40, 160},
        {{5, 1, 1}, 100, 160}, {{5, 1, 1}, 99, 0}, {{4, 0, 1}, 61, 61}, {{4, 1, 1}, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(DescribeDecode(c.s) + " bytes " + std::to_string(c.bytes));
        AudioDecoderSyncG726 decoder;
        ASSERT_TRUE(decoder.Init(G726DecodeFormat(c.s)));
        const std::vector<uint8_t> packet(c.bytes, 0x55);
        EXPECT_EQ(decoder.GetSamplesCount(packet.data(), packet.size()).Get(), c.samples);
        EXPECT_EQ(decoder.GetChannels(packet.data(), packet.size()), 1);
        EXPECT_EQ(decoder.GetFrameSize().Get(), 160);
        EXPECT_EQ(decoder.GetSelf(), &decoder);
    }

    // Without Init there are no samples to count and the frame size is 0, yet the decoder still
    // answers one channel and its type list, whose last entry is Undefined.
    AudioDecoderSyncG726 decoder;
    const std::vector<CodecType> expected{CodecType::PCM32Float, CodecType::PCM16Fixed, CodecType::PCM24Fixed,
                                          CodecType::PCM32Fixed, CodecType::Undefined};
    ASSERT_NE(decoder.GetSupportedOutputTypes(), nullptr);
    EXPECT_EQ(*decoder.GetSupportedOutputTypes(), expected);
    EXPECT_EQ(decoder.GetSamplesCount(nullptr, 60).Get(), 0);
    EXPECT_EQ(decoder.GetFrameSize().Get(), 0);
    EXPECT_EQ(decoder.GetChannels(nullptr, 0), 1);
}

TEST(G726Decoder, InitRefusesFormatsItCannotCode)
{
    struct Case
    {
        const char* what;
        AudioFormat format;
        // A format that is no 8000 Hz mono G726 stream is refused before
        // anything changes; refused parameters leave no codec.
        bool keepsEarlierCodec;
    };
    const G726DecodeSettings good{4, 1, 1};
    // The first three cases fail on the stream format, the others on the parameters. In the last
    // one, 3 samples of 3 bits make 9 bits, which do not end on a byte boundary.
    const Case cases[] = {
        {"16000 Hz", G726DecodeFormat(good, 16000, 1), true},
        {"stereo", G726DecodeFormat(good, 8000, 2), true},
        {"Opus type", AudioFormat(CodecType::OPUS, 8000, 1), true},
        {"no parameters", AudioFormat(CodecType::G726, 8000, 1), false},
        {"compressed-PCM parameters",
         AudioFormat(CodecType::G726, 8000, 1, std::make_shared<media::CompressedPcmAudioCodecParameters>()), false},
        {"unknown rate", G726DecodeFormat({0, 1, 1}), false},
        {"frame of 9 bits", G726DecodeFormat({3, 1, 1, 3}), false},
    };
    // A valid 160-sample frame for the good settings, so a result of 0 below comes from the
    // missing codec and not from the packet.
    std::vector<uint8_t> packet(80, 0x11);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDecoderSyncG726 decoder;
        EXPECT_FALSE(decoder.Init(c.format));
        EXPECT_EQ(decoder.GetChannels(packet.data(), packet.size()), 1);
        AudioBufferHandle output = G726Output(CodecType::PCM16Fixed, 160);
        SampleCounter position = 0;
        EXPECT_EQ(decoder.Decode(G726Block(packet), *output, position).Get(), 0);

        // The second half repeats the refusal on a decoder that already works, to see whether the
        // earlier codec is still there.
        AudioDecoderSyncG726 reused;
        ASSERT_TRUE(reused.Init(G726DecodeFormat(good)));
        EXPECT_FALSE(reused.Init(c.format));
        const int64_t left = c.keepsEarlierCodec ? 160 : 0;
        EXPECT_EQ(reused.Decode(G726Block(packet), *output, position).Get(), left);
        EXPECT_EQ(reused.GetSamplesCount(packet.data(), packet.size()).Get(), left);
    }
}

// An output over memory of our own with marked samples behind it, so that a
// write past the output shows.
class GuardedOutput
{
public:
    static constexpr int16_t kMark = 0x5A5A;
    // Must exceed the largest overrun the tests could provoke: 700 bytes of 2-bit codes are 2800
    // samples, which is 2640 past an output of 160.
    static constexpr size_t kTail = 4096;

    // m_buffer writes straight into m_memory, so the vector must not be resized once it is
    // wrapped. The marks fill the output part as well, and Decode may overwrite them there.
    explicit GuardedOutput(int64_t samples) : m_memory(static_cast<size_t>(samples) + kTail, kMark), m_size(samples)
    {
        m_buffer = AudioBufferHandle::WrapExternalPcm(std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 8000, 1),
                                                      m_memory.data(), 16, false, samples, samples);
        EXPECT_TRUE(m_buffer);
    }
    media::AudioBuffer& Buffer() { return *m_buffer; }
    bool TailIntact() const
    {
        for (size_t i = static_cast<size_t>(m_size); i < m_memory.size(); ++i)
            if (m_memory[i] != kMark)
                return false;
        return true;
    }

private:
    // Declared before m_buffer so that it is destroyed after it: the wrapper goes first, then the
    // memory it refers to.
    std::vector<int16_t> m_memory;
    int64_t m_size;
    AudioBufferHandle m_buffer;
};

TEST(G726Decoder, BadPacketsDecodeToNothingAndNeverWritePastTheOutput)
{
    struct Case
    {
        const char* what;
        G726DecodeSettings s;
        size_t bytes;
        int64_t outputSamples;
        int64_t expected;
    };
    // The bit counts decide the packed cases: 1000 bytes are 8000 bits, no multiple of 3, and 999
    // bytes are 7992 bits, no multiple of 5. 800 bytes of 4-bit codes are whole, but make 1600
    // samples for an output of 160.
    const Case cases[] = {
        // An empty packet is a lost frame: one frame of silence where it fits.
        {"empty packet", {3, 1, 1}, 0, 160, 160},
        {"empty packet, output shorter than a frame", {3, 1, 1}, 0, 100, 0},
        // Not whole code words: spandsp would decode 162 samples into room for 160.
        {"one byte over a frame", {3, 1, 1}, 61, 160, 0},
        {"one byte short of a frame", {3, 1, 1}, 59, 160, 0},
        {"1000 bytes, not whole codes", {3, 2, 1}, 1000, 160, 0},
        {"999 bytes at 40 kbit/s", {5, 1, 2}, 999, 160, 0},
        // Whole code words, but more than the output holds and it cannot grow.
        {"ten frames into one", {4, 1, 1}, 800, 160, 0},
        {"unpacked, one byte too many", {4, 0, 3}, 161, 160, 0},
        // Fine when it fits, also a short one where the output has room.
        {"exactly one frame", {4, 1, 1}, 80, 160, 160},
        {"half a frame into a frame", {4, 2, 1}, 40, 160, 80},
    };
    std::mt19937 rng(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDecoderSyncG726 decoder;
        ASSERT_TRUE(decoder.Init(G726DecodeFormat(c.s)));
        GuardedOutput output(c.outputSamples);
        SampleCounter position = 0;
        EXPECT_EQ(decoder.Decode(G726Block(RandomBytes(rng, c.bytes)), output.Buffer(), position).Get(), c.expected);
        EXPECT_TRUE(output.TailIntact());
        // The length stays as it was even when less is decoded: half a frame writes 80 samples and
        // the output still has 160.
        EXPECT_EQ(output.Buffer().GetNumSamples(), static_cast<uint64_t>(c.outputSamples));
    }

    // No packet block, bad positions, an output that is no PCM.
    AudioDecoderSyncG726 decoder;
    ASSERT_TRUE(decoder.Init(G726DecodeFormat({4, 1, 1})));
    // The packet is a whole frame that fits, so the two refusals below are due to the position and
    // the output alone.
    const std::vector<uint8_t> frame(80, 0x42);
    AudioBufferHandle output = G726Output(CodecType::PCM16Fixed, 160);
    SampleCounter position = -5;
    EXPECT_EQ(decoder.Decode(G726Block(frame), *output, position).Get(), 0);
    // This buffer is in G726 format and holds coded bytes, so there are no PCM samples to decode
    // into.
    AudioBufferHandle coded = AudioBufferHandle::AllocateBytesWithFormatCopy(G726DecodeFormat({4, 1, 1}), 80);
    position = 0;
    EXPECT_EQ(decoder.Decode(G726Block(frame), *coded, position).Get(), 0);
}

// A lost packet (no packet, or an empty one) is concealed by one configured
// frame of silence at the position, in every output type, so the stream
// keeps its length; the ADPCM state runs on: the next packet decodes as it
// would have after the packet before the loss.
TEST(G726Decoder, ConcealsALostFrameWithSilence)
{
    const G726DecodeSettings s{4, 1, 1};
    std::mt19937 rng(5);
    const std::vector<uint8_t> before = RandomBytes(rng, 80);
    const std::vector<uint8_t> after = RandomBytes(rng, 80);
    // The reference has no gap: its second packet follows directly on the first. What it holds
    // from sample 160 on must appear from sample 320 on in the stream with the loss.
    const std::vector<int16_t> reference16 = Samples16(*G726Reference(s, {before, after}));
    ASSERT_EQ(reference16.size(), 320u);

    for (CodecType type : {CodecType::PCM16Fixed, CodecType::PCM32Float, CodecType::PCM24Fixed})
    {
        for (bool emptyBlock : {false, true})
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(type)) + (emptyBlock ? " empty block" : " no block"));
            AudioDecoderSyncG726 decoder;
            ASSERT_TRUE(decoder.Init(G726DecodeFormat(s)));
            EXPECT_EQ(decoder.GetSamplesCount(nullptr, 0).Get(), 160);
            AudioBufferHandle output = G726Output(type, 0);
            SampleCounter position = 0;
            ASSERT_EQ(decoder.Decode(G726Block(before), *output, position).Get(), 160);
            position = 160;
            // Covers both forms of a lost packet, a null pointer and a block that was never given
            // data.
            const auto lost = emptyBlock ? std::make_shared<media::AlignedMemoryBuffer>() : nullptr;
            ASSERT_EQ(decoder.Decode(lost, *output, position).Get(), 160);
            position = 320;
            ASSERT_EQ(decoder.Decode(G726Block(after), *output, position).Get(), 160);
            ASSERT_EQ(output->GetNumSamples(), 480u);
            AudioBufferHandle back = G726Output(CodecType::PCM16Fixed, 480);
            ASSERT_EQ(back->CopySamplesFrom(*output, 0, 0, 480).Get(), 480);
            const std::vector<int16_t> got = Samples16(*back);
            for (size_t i = 0; i < 160; ++i)
            {
                // The tolerance of 1 allows for the conversion to the output type and back. The
                // silence in the middle has to be exactly 0.
                ASSERT_NEAR(got[i], reference16[i], 1) << i;
                ASSERT_EQ(got[160 + i], 0) << i;
                ASSERT_NEAR(got[320 + i], reference16[160 + i], 1) << i;
            }
        }
    }
}

TEST(G726Decoder, SurvivesRandomPacketsAndStaysInStepWithSpandsp)
{
    // A refused packet must not disturb the ADPCM state: after any mix of
    // bad packets, good ones still decode exactly as spandsp decodes the
    // good ones alone.
    std::mt19937 rng(4);
    std::uniform_int_distribution<size_t> length(0, 700);
    for (int32_t packing : {0, 1, 2})
        for (uint32_t bitrate : {2u, 3u, 4u, 5u})
        {
            const G726DecodeSettings s{bitrate, packing, 1};
            SCOPED_TRACE(DescribeDecode(s));
            AudioDecoderSyncG726 decoder;
            ASSERT_TRUE(decoder.Init(G726DecodeFormat(s)));
            DirectDecoder direct(static_cast<int>(bitrate * 8000), G726_ENCODING_LINEAR, packing);
            for (int round = 0; round < 40; ++round)
            {
                const std::vector<uint8_t> packet = RandomBytes(rng, length(rng));
                // The count follows from the packet's size and ignores the room in the output: 700
                // bytes at 4 bits count as 1400 samples, yet decode to 0 here because the output
                // holds 160.
                const int64_t count = decoder.GetSamplesCount(packet.data(), packet.size()).Get();
                GuardedOutput output(160);
                SampleCounter position = 0;
                const int64_t got = decoder.Decode(G726Block(packet), output.Buffer(), position).Get();
                ASSERT_TRUE(output.TailIntact()) << "round " << round;
                ASSERT_TRUE(got == 0 || got == count) << "round " << round;
                // The direct decoder must not see a refused packet, as it would move its state on
                // and the two would part.
                if (got == 0)
                    continue;
                const std::vector<int16_t> expected = direct.Decode(packet);
                ASSERT_EQ(static_cast<int64_t>(expected.size()), got);
                std::vector<int16_t> decoded = Samples16(output.Buffer());
                // The output keeps its 160 samples after a shorter packet, so what lies behind the
                // decoded part is dropped.
                decoded.resize(static_cast<size_t>(got));
                ASSERT_EQ(decoded, expected) << "round " << round;
            }
        }
}

TEST(G726Decoder, EncodedSpeechComesBackForEveryLaw)
{
    // The wrapper's samples are 16-bit linear whatever law the core
    // interworks with; a tone must survive the round trip.
    constexpr size_t kFrames = 20;
    // 3200 samples are 0.4 seconds, and the peak of 12000 stays well inside 16 bits.
    std::vector<int16_t> tone(160 * kFrames);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            static_cast<int16_t>(12000.0 * std::sin(2 * std::numbers::pi * 700.0 * static_cast<double>(i) / 8000.0));

    for (int32_t encoding : {1, 2, 3})
        for (int32_t packing : {0, 1, 2})
        {
            const G726DecodeSettings s{4, packing, encoding};
            SCOPED_TRACE(DescribeDecode(s));
            media::AudioEncoderSyncG726 encoder;
            AudioDecoderSyncG726 decoder;
            ASSERT_TRUE(encoder.Init(G726DecodeFormat(s)));
            ASSERT_TRUE(decoder.Init(G726DecodeFormat(s)));
            std::vector<uint8_t> packet;
            // The bytes are copied because they are decoded after Encode has returned. assign
            // replaces the previous packet, so packet holds the latest frame.
            encoder.packetSink = [&packet](const uint8_t* data, uint64_t bytes, int64_t)
            { packet.assign(data, data + bytes); };
            AudioBufferHandle output = G726Output(CodecType::PCM16Fixed, 0);
            auto block = std::make_shared<media::AlignedMemoryBuffer>();
            // The encoder wants more room than the packet takes. The largest packet here is an
            // unpacked frame of 160 bytes.
            ASSERT_TRUE(block->Reserve(1024, false));
            SampleCounter at = 0;
            for (size_t f = 0; f < kFrames; ++f)
            {
                AudioBufferHandle input = G726Output(CodecType::PCM16Fixed, 0);
                ASSERT_EQ(input->AssignFromArray(tone.data() + f * 160, 16, false, 160, 1, false).Get(), 160);
                SampleCounter zero = 0;
                ASSERT_EQ(encoder.Encode(block, *input, zero).Get(), 160);
                ASSERT_EQ(decoder.Decode(G726Block(packet), *output, at).Get(), 160);
                at += 160;
            }
            const std::vector<int16_t> decoded = Samples16(*output);
            ASSERT_EQ(decoded.size(), tone.size());
            double signal = 0;
            double noise = 0;
            for (size_t i = 320; i < tone.size(); ++i) // after the predictor settled
            {
                signal += static_cast<double>(tone[i]) * tone[i];
                const double e = static_cast<double>(decoded[i]) - tone[i];
                noise += e * e;
            }
            // 15 dB means that the signal has more than about 31 times the power of the error.
            // Adding 1.0 keeps the quotient finite should there be no error at all.
            EXPECT_GT(10.0 * std::log10(signal / (noise + 1.0)), 15.0);
        }
}
} // namespace
