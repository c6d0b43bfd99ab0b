/*
 * Checks the MPEG audio decoder by encoding synthetic signals with LAME and TwoLAME, or building
 * frames by hand, and running the bytes through it. Frame tests go through Walk, which collects
 * result code, frame info and reservoir count per step; sample tests go through DecodeAll or
 * DecodeWhole, most of them comparing with HipReference, which drives LAME's own decoder on the
 * same bytes. The feeding helpers share one protocol: new bytes are handed over once, later calls
 * pass null and zero to draw on what is queued, and kResultNeedMore after the last byte ends the
 * stream. Positions and sample counts are exact, so changing a signal length or bit rate affects
 * the numbers written into the tests.
 */
#include "codecs/Mpeg1Decoder.h"

#include <gtest/gtest.h>

#include <lame/lame.h>
#include <twolame.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Installed as LAME's error, message and debug callback for both the encoder and the hip decoder,
// so that their reports, frequent on damaged input, do not mix with the test output.
void Quiet(const char* /*format*/, va_list /*args*/) {}

// Returns interleaved 16-bit samples, the layout the interleaved encoder calls expect. The two
// sines peak at 9000 + 3000 = 12000, well inside the 16-bit range, so the source itself does not
// clip. The first sine's frequency grows with the channel number, which makes left and right
// differ and lets a swapped or duplicated channel show up in a comparison.
std::vector<int16_t> TestSignal(int rate, int channels, double seconds)
{
    // The product is truncated to whole sample frames: 22050 Hz for 0.5 seconds gives 11025.
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> pcm(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(9000 * std::sin(0.0123 * static_cast<double>(i) * (c + 1)) +
                                     3000 * std::sin(0.171 * static_cast<double>(i)));
    return pcm;
}

// The tests fill this by position, as in {44100, 2, 128, true, true} for rate, channels, kbps, vbr
// and tag. Reordering the fields or inserting one in the middle would silently change what those
// lists mean.
struct Mp3Settings
{
    int rate = 44100;
    int channels = 2;
    // Used for constant bit rate only; EncodeMp3 does not pass it on when vbr is set.
    int kbps = 128;
    bool vbr = false;
    // Asks LAME for an info frame at the head of the stream, which the VBR header tests then
    // expect as the first frame.
    bool tag = false;
    // When false, each frame carries its own main data, so no frame depends on bytes of earlier
    // ones.
    bool reservoir = true;
};

// The encoder's own figures travel with the bytes, so a test can compare them with the delay and
// padding the decoder reads out of the VBR header.
struct Mp3Stream
{
    Bytes bytes;
    int delay = 0;
    int padding = 0;
};

// Encodes TestSignal in one call plus a flush and returns the finished stream. Failures are
// reported with EXPECT because GoogleTest's ASSERT macros return without a value and so cannot be
// used in a function that returns one.
Mp3Stream EncodeMp3(const Mp3Settings& s, double seconds = 0.5)
{
    lame_t l = lame_init();
    lame_set_errorf(l, &Quiet);
    lame_set_msgf(l, &Quiet);
    lame_set_debugf(l, &Quiet);
    lame_set_in_samplerate(l, s.rate);
    // Fixing the output rate to the input rate keeps LAME from picking a lower rate for a low bit
    // rate. The tests compare the decoded header with the requested rate.
    lame_set_out_samplerate(l, s.rate);
    lame_set_num_channels(l, s.channels);
    lame_set_mode(l, s.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_bWriteVbrTag(l, s.tag ? 1 : 0);
    lame_set_disable_reservoir(l, s.reservoir ? 0 : 1);
    if (s.vbr)
        lame_set_VBR(l, vbr_default);
    else
        lame_set_brate(l, s.kbps);
    EXPECT_EQ(lame_init_params(l), 0);
    std::vector<int16_t> pcm = TestSignal(s.rate, s.channels, seconds);
    const int frames = static_cast<int>(pcm.size()) / s.channels;
    Mp3Stream out;
    // Room for two bytes per sample plus 100,000 spare. The flush writes into the same buffer
    // behind the first part, so the size has to cover both.
    out.bytes.resize(pcm.size() * 2 + 100000);
    int n = s.channels == 2 ? lame_encode_buffer_interleaved(l, pcm.data(), frames, out.bytes.data(),
                                                             static_cast<int>(out.bytes.size()))
                            : lame_encode_buffer(l, pcm.data(), pcm.data(), frames, out.bytes.data(),
                                                 static_cast<int>(out.bytes.size()));
    EXPECT_GE(n, 0);
    // The flush pushes out the samples LAME still holds and appends them at offset n. Without it
    // the last frames would be missing and the final padding would not be settled.
    n += lame_encode_flush(l, out.bytes.data() + n, static_cast<int>(out.bytes.size()) - n);
    out.bytes.resize(static_cast<size_t>(n));
    // With the tag enabled LAME first emits a placeholder frame, since the frame and byte totals
    // are unknown until the end. The finished tag frame is fetched after the flush and copied over
    // the placeholder; the stream keeps its length.
    if (s.tag)
    {
        uint8_t tag[8192];
        const size_t t = lame_get_lametag_frame(l, tag, sizeof tag);
        EXPECT_GT(t, 0u);
        std::copy(tag, tag + t, out.bytes.begin());
    }
    // Both values must be read before lame_close frees the encoder, and the padding after the
    // flush, which decides how much silence fills the last frame.
    out.delay = lame_get_encoder_delay(l);
    out.padding = lame_get_encoder_padding(l);
    lame_close(l);
    return out;
}

// The Layer II counterpart of EncodeMp3. Layer II has no bit reservoir, so its frames can be cut,
// dropped or overwritten singly, which several tests rely on. At 48 kHz and 192 kbit/s each frame
// is 144 * 192000 / 48000 = 576 bytes, the number used for offsets further down.
Bytes EncodeMp2(int rate, int channels, int kbps, double seconds = 0.5)
{
    twolame_options* o = twolame_init();
    twolame_set_num_channels(o, channels);
    twolame_set_mode(o, channels == 1 ? TWOLAME_MONO : TWOLAME_STEREO);
    twolame_set_in_samplerate(o, rate);
    twolame_set_out_samplerate(o, rate);
    twolame_set_bitrate(o, kbps);
    twolame_set_verbosity(o, 0);
    EXPECT_EQ(twolame_init_params(o), 0);
    std::vector<int16_t> pcm = TestSignal(rate, channels, seconds);
    const int frames = static_cast<int>(pcm.size()) / channels;
    Bytes out(pcm.size() * 2 + 100000);
    // Mono input goes in as a left channel with no right one, while stereo is passed interleaved
    // as TestSignal lays it out.
    int n = channels == 2
                ? twolame_encode_buffer_interleaved(o, pcm.data(), frames, out.data(), static_cast<int>(out.size()))
                : twolame_encode_buffer(o, pcm.data(), nullptr, frames, out.data(), static_cast<int>(out.size()));
    EXPECT_GE(n, 0);
    n += twolame_encode_flush(o, out.data() + n, static_cast<int>(out.size()) - n);
    out.resize(static_cast<size_t>(n));
    twolame_close(&o);
    return out;
}

// Silent Layer I frames (every allocation zero): MPEG-1, 44.1 kHz,
// 128 kbit/s, single channel, with and without the padding slot.
Bytes MakeLayer1(int frames)
{
    Bytes out;
    for (int i = 0; i < frames; ++i)
    {
        const bool pad = i % 2 == 1;
        const size_t size = pad ? 140 : 136; // (12 * 128000 / 44100 + pad) * 4
        Bytes f(size, 0);
        f[0] = 0xFF;
        f[1] = 0xFF;
        f[2] = static_cast<uint8_t>(0x40 | (pad ? 0x02 : 0));
        f[3] = 0xC0;
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// What LAME's decoder gives for the same bytes, driven directly: interleaved
// 16-bit samples and the stream's channel count.
std::vector<int16_t> HipReference(const Bytes& data, int& channels)
{
    hip_t hip = hip_decode_init();
    hip_set_errorf(hip, &Quiet);
    hip_set_msgf(hip, &Quiet);
    hip_set_debugf(hip, &Quiet);
    // Separate left and right buffers, as hip writes the channels apart; one call yields at most
    // one frame of 1152 samples per channel, so 4608 is ample.
    std::vector<short> left(4608), right(4608);
    std::vector<int16_t> out;
    mp3data_struct info{};
    channels = 0;
    // hip takes a non-const pointer, so it gets its own copy of the input.
    Bytes copy = data;
    int r = hip_decode1_headers(hip, copy.data(), copy.size(), left.data(), right.data(), &info);
    // The first call queued the whole stream; the calls in the loop pass no input and pull out one
    // frame at a time. A result of 0 can also come from a step that only read a header, so the end
    // is taken to be three zeros in a row. A negative result stops the loop at once and keeps the
    // samples so far.
    for (int zeros = 0; r >= 0 && zeros < 3;)
    {
        // Read before the samples are stored, since the channel count decides whether the right
        // buffer is interleaved. It stays 0 if no header was ever parsed.
        if (info.header_parsed != 0)
            channels = info.stereo;
        for (int i = 0; i < r; ++i)
        {
            out.push_back(left[static_cast<size_t>(i)]);
            if (channels == 2)
                out.push_back(right[static_cast<size_t>(i)]);
        }
        zeros = r == 0 ? zeros + 1 : 0;
        r = hip_decode1_headers(hip, nullptr, 0, left.data(), right.data(), &info);
    }
    hip_decode_exit(hip);
    return out;
}

// Three parallel lists with one entry per ParseFrame result other than kResultNeedMore. A damage
// report takes up an entry as well, together with the frame info the decoder showed at that
// moment, so the list length is not always the number of frames.
struct Walked
{
    std::vector<MPEG::FrameInfo> frames;
    std::vector<uint32_t> codes;
    std::vector<int32_t> reservoir;
};

// Walks a whole stream with ParseFrame, fed in uneven pieces.
Walked Walk(MPEG::Decoder& d, const Bytes& data, size_t piece = 701)
{
    Walked w;
    size_t pos = 0;
    // The bound turns a decoder that never asks for more input into a failed expectation instead
    // of an endless test.
    for (int guard = 0; guard < 100000; ++guard)
    {
        const size_t n = std::min(piece, data.size() - pos);
        // A piece is handed over on each pass, even when the previous call returned a frame, so
        // the decoder's queue may run ahead of the frame being parsed. Once the input is used up
        // the call gets null and 0, which lets the frames still queued come out.
        const uint32_t code = d.ParseFrame(n != 0 ? data.data() + pos : nullptr, n);
        pos += n;
        // kResultNeedMore ends the walk only after the last byte was passed in; before that it
        // just means the next piece is due.
        if (code == MPEG::kResultNeedMore && pos == data.size())
            break;
        if (code == MPEG::kResultNeedMore)
            continue;
        w.codes.push_back(code);
        w.frames.push_back(d.GetFrameInfo());
        w.reservoir.push_back(d.GetReservoirFrames());
    }
    return w;
}

// Describes one encoded stream and the header values expected in each of its frames.
struct StreamCase
{
    const char* name;
    // 1, 2 and 3 stand for MPEG-1, MPEG-2 and MPEG-2.5, as the rows of the table show.
    int version;
    int layer;
    int rate;
    // Runs on across the versions, three rates to each: 44100, 48000 and 32000 are 0 to 2, 22050,
    // 24000 and 16000 are 3 to 5, and MPEG-2.5 starts at 6 with 11025, which puts 8000 at 8.
    int rateIndex;
    int channels;
    int kbps;
    int samplesPerFrame;
    // A plain function pointer, so the encoding runs inside the test and not during static
    // initialisation. The lambdas in the table must stay free of captures to convert to it.
    Bytes (*make)();
};

const StreamCase kStreams[] = {
    {"mp3 MPEG-1 stereo", 1, 3, 44100, 0, 2, 128, 1152,
     [] {
         return EncodeMp3({44100, 2, 128}).bytes;
     }},
    {"mp3 MPEG-1 32k mono", 1, 3, 32000, 2, 1, 64, 1152,
     [] {
         return EncodeMp3({32000, 1, 64}).bytes;
     }},
    {"mp3 MPEG-2 mono", 2, 3, 22050, 3, 1, 64, 576,
     [] {
         return EncodeMp3({22050, 1, 64}).bytes;
     }},
    {"mp3 MPEG-2 24k stereo", 2, 3, 24000, 4, 2, 96, 576,
     [] {
         return EncodeMp3({24000, 2, 96}).bytes;
     }},
    {"mp3 MPEG-2.5 mono", 3, 3, 8000, 8, 1, 16, 576,
     [] {
         return EncodeMp3({8000, 1, 16}).bytes;
     }},
    {"mp3 MPEG-2.5 11k stereo", 3, 3, 11025, 6, 2, 32, 576,
     [] {
         return EncodeMp3({11025, 2, 32}).bytes;
     }},
    {"mp2 48k stereo", 1, 2, 48000, 1, 2, 192, 1152, [] { return EncodeMp2(48000, 2, 192); }},
    {"mp2 44.1k mono", 1, 2, 44100, 0, 1, 96, 1152, [] { return EncodeMp2(44100, 1, 96); }},
    {"mp2 MPEG-2 16k mono", 2, 2, 16000, 5, 1, 32, 1152, [] { return EncodeMp2(16000, 1, 32); }},
    {"layer 1", 1, 1, 44100, 0, 1, 128, 384, [] { return MakeLayer1(12); }},
};

TEST(Mpeg1DecoderTest, DescribesEveryFrameOfEachStreamKind)
{
    for (const StreamCase& c : kStreams)
    {
        SCOPED_TRACE(c.name);
        const Bytes data = c.make();
        auto d = MPEG::Decoder::Create();
        ASSERT_TRUE(d);
        const Walked w = Walk(*d, data);
        ASSERT_GE(w.frames.size(), 3u);
        // The first frame of a new format is announced with its own code; the frames after it must
        // give kResultOk.
        EXPECT_EQ(w.codes.front(), MPEG::kResultFirstHeader);
        int64_t expected = 0;
        for (size_t i = 0; i < w.frames.size(); ++i)
        {
            const MPEG::FrameInfo& f = w.frames[i];
            if (i > 0)
            {
                EXPECT_EQ(w.codes[i], MPEG::kResultOk);
            }
            EXPECT_EQ(f.version, c.version);
            EXPECT_EQ(f.layer, c.layer);
            EXPECT_EQ(f.sampleRate, c.rate);
            EXPECT_EQ(f.sampleRateIndex, c.rateIndex);
            EXPECT_EQ(f.channels, c.channels);
            // Mode 3 is single channel in the header; stereo streams may use any of the other
            // modes.
            EXPECT_EQ(f.mode == 3, c.channels == 1);
            EXPECT_EQ(f.samplesPerFrame, c.samplesPerFrame);
            EXPECT_EQ(f.bitrate, c.kbps);
            EXPECT_EQ(f.firstFramePosition, 0);
            // Frames tile the stream: each starts where the previous ended.
            EXPECT_EQ(f.framePosition, expected);
            expected += f.frameBytes;
            // The length follows the bit rate: bytes per frame of the
            // nominal rate, within the one padding slot.
            const double nominal = c.kbps * 1000.0 / 8 * c.samplesPerFrame / c.rate;
            EXPECT_NEAR(f.frameBytes - f.paddingBytes, nominal, c.layer == 1 ? 4.0 : 1.0);
        }
        // The frame lengths add up to the whole stream, so no trailing bytes were left unread.
        EXPECT_EQ(expected, static_cast<int64_t>(data.size()));
    }
}

TEST(Mpeg1DecoderTest, HeaderFlagsAndPadding)
{
    // MPEG-1 Layer III, CRC-protected, 32 kbit/s at 32 kHz, padding, private
    // bit, dual channel, mode extension 2, copyright, original, emphasis 1.
    Bytes f(145, 0); // 144 * 32000 / 32000 + 1
    f[0] = 0xFF;
    // The low bit is clear, which in an MPEG header means that a CRC follows. That is why kFlagCrc
    // is expected below.
    f[1] = 0xFA;
    f[2] = 0x1B;
    f[3] = 0xAD;
    auto d = MPEG::Decoder::Create();
    // One complete frame is enough for the first header; no following frame is needed to confirm
    // it.
    ASSERT_EQ(d->ParseFrame(f.data(), f.size()), MPEG::kResultFirstHeader);
    const MPEG::FrameInfo& i = d->GetFrameInfo();
    EXPECT_EQ(i.flags, MPEG::kFlagCopyright | MPEG::kFlagOriginal | MPEG::kFlagCrc);
    EXPECT_EQ(i.mode, 2);
    EXPECT_EQ(i.channels, 2);
    EXPECT_EQ(i.modeExtension, 2);
    EXPECT_EQ(i.emphasis, 1);
    EXPECT_EQ(i.extension, 1);
    EXPECT_EQ(i.paddingBytes, 1);
    EXPECT_EQ(i.frameBytes, 145);
    EXPECT_EQ(i.bitrateIndex, 1);
    EXPECT_EQ(i.bitrate, 32);
    EXPECT_EQ(i.sampleRate, 32000);
}

// Selects which pair of decode calls DecodeAll makes, the plain one or its stereo form. The
// numeric value also appears in the trace text of the output type test.
enum class Out
{
    Int16,
    Int32,
    Float,
    Double
};

// Decodes a whole stream, fed in `piece`-byte parts, asking for `capacity`
// units per call; returns the samples as doubles in the 16-bit scale.
std::vector<double> DecodeAll(MPEG::Decoder& d, const Bytes& data, Out kind, bool stereo, size_t capacity, size_t piece)
{
    std::vector<double> out;
    // In the stereo calls a unit of capacity is a left and right pair, so the buffers hold two
    // values per unit and `written` counts pairs. In the other calls it counts single interleaved
    // samples.
    const size_t width = stereo ? 2 : 1;
    std::vector<int16_t> s16(capacity * width);
    std::vector<int32_t> s32(capacity * width);
    std::vector<float> f32(capacity * width);
    std::vector<double> f64(capacity * width);
    size_t pos = 0;
    // With capacity 1 each call gives at most one sample, and half a second of 48 kHz stereo is
    // about 48,000 of them. A much longer stream at that capacity would run into this bound and
    // come out short.
    for (int guard = 0; guard < 100000; ++guard)
    {
        const size_t n = std::min(piece, data.size() - pos);
        const uint8_t* p = n != 0 ? data.data() + pos : nullptr;
        pos += n;
        size_t written = 0, clipped = 0;
        uint32_t code = 0;
        switch (kind)
        {
        case Out::Int16:
            code = stereo ? d.DecodeToInt16Stereo(p, n, s16.data(), capacity, written, clipped)
                          : d.DecodeToInt16(p, n, s16.data(), capacity, written, clipped);
            for (size_t i = 0; i < written * width; ++i)
                out.push_back(s16[i]);
            break;
        case Out::Int32:
            code = stereo ? d.DecodeToInt32Stereo(p, n, s32.data(), capacity, written, clipped)
                          : d.DecodeToInt32(p, n, s32.data(), capacity, written, clipped);
            for (size_t i = 0; i < written * width; ++i)
                out.push_back(s32[i] / 65536.0);
            break;
        case Out::Float:
            code = stereo ? d.DecodeToFloatStereo(p, n, f32.data(), capacity, written)
                          : d.DecodeToFloat(p, n, f32.data(), capacity, written);
            for (size_t i = 0; i < written * width; ++i)
                out.push_back(f32[i] * 32768.0);
            break;
        case Out::Double:
            code = stereo ? d.DecodeToDoubleStereo(p, n, f64.data(), capacity, written)
                          : d.DecodeToDouble(p, n, f64.data(), capacity, written);
            for (size_t i = 0; i < written * width; ++i)
                out.push_back(f64[i] * 32768.0);
            break;
        }
        EXPECT_LE(written, capacity);
        EXPECT_NE(code, MPEG::kResultFailed);
        // Samples were stored before this check, so output delivered by the last call is kept.
        if (code == MPEG::kResultNeedMore && pos == data.size())
            break;
    }
    return out;
}

TEST(Mpeg1DecoderTest, DecodingEqualsTheLibraryOnTheSameBytes)
{
    struct Case
    {
        const char* name;
        Bytes (*make)();
    };
    const Case cases[] = {
        {"mp3 stereo with tag",
         [] {
             return EncodeMp3({44100, 2, 128, true, true}).bytes;
         }},
        {"mp3 MPEG-2.5 mono",
         [] {
             return EncodeMp3({8000, 1, 16}).bytes;
         }},
        {"mp3 MPEG-2 stereo",
         [] {
             return EncodeMp3({24000, 2, 96}).bytes;
         }},
        {"mp2 stereo", [] { return EncodeMp2(48000, 2, 192); }},
        {"mp2 mono", [] { return EncodeMp2(44100, 1, 96); }},
        {"layer 1", [] { return MakeLayer1(12); }},
    };
    struct Ask
    {
        size_t capacity;
        size_t piece;
    };
    // The pairs put the output and input limits in different places: less than a frame of each,
    // room for any whole frame, a single sample per call, and a capacity of 7000 that spans
    // several 2304-sample frames while the whole stream arrives at once.
    const Ask asks[] = {{100, 333}, {4608, 5000}, {1, 97}, {7000, 100000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes data = c.make();
        int channels = 0;
        const std::vector<int16_t> ref = HipReference(data, channels);
        ASSERT_FALSE(ref.empty());
        for (const Ask& a : asks)
        {
            SCOPED_TRACE("capacity " + std::to_string(a.capacity) + " piece " + std::to_string(a.piece));
            auto d = MPEG::Decoder::Create();
            const std::vector<double> got = DecodeAll(*d, data, Out::Int16, false, a.capacity, a.piece);
            // Sizes are asserted first because std::equal walks `ref` by the length of `got`.
            ASSERT_EQ(got.size(), ref.size());
            EXPECT_TRUE(std::equal(got.begin(), got.end(), ref.begin()));
        }
    }
}

TEST(Mpeg1DecoderTest, StartingInsideALayer3StreamKeepsTheFrameCount)
{
    // Decoding that starts at a frame whose main data begins in earlier
    // frames (as after a seek) gets that frame as silence, so every later
    // sample keeps its place. Once the main data of the frames comes from fed
    // bytes and the granule before decoded right, the samples are those of a
    // decode from the start, up to the library's rounding; MPEG-2 frames
    // hold one granule, so that takes a frame more.
    const struct
    {
        const char* name;
        Mp3Settings settings;
        // Index of the first frame, counted from the starting point, whose samples are compared.
        // For MPEG-1 stereo that is sample 3 * 2304 = 6912 of the partial decode.
        size_t firstExact;
    } cases[] = {
        {"MPEG-1 stereo", {44100, 2, 128}, 3},
        {"MPEG-2 mono", {22050, 1, 64}, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes data = EncodeMp3(c.settings, 2.0).bytes;
        auto walker = MPEG::Decoder::Create();
        const Walked w = Walk(*walker, data);
        ASSERT_GT(w.frames.size(), 40u);
        const size_t frameSamples =
            static_cast<size_t>(w.frames[0].samplesPerFrame) * static_cast<size_t>(c.settings.channels);
        auto whole = MPEG::Decoder::Create();
        const std::vector<double> full = DecodeAll(*whole, data, Out::Int16, false, 4608, 5000);
        // Having a fixed number of samples per frame is what allows k * frameSamples to be used as
        // the position of frame k in the full decode.
        ASSERT_EQ(full.size(), w.frames.size() * frameSamples);
        size_t checked = 0;
        // Starting at frame 10 gets past the beginning, where the reservoir is still filling, and
        // stopping 5 frames early leaves frames to compare. The unsigned subtraction relies on the
        // assertion of more than 40 frames above.
        for (size_t k = 10; k < w.frames.size() - 5 && checked < 4; ++k)
        {
            // A frame that needs no earlier data would decode normally from here and would not
            // come out as silence.
            if (w.reservoir[k] == 0)
                continue;
            ++checked;
            SCOPED_TRACE("from frame " + std::to_string(k));
            const Bytes rest(data.begin() + static_cast<std::ptrdiff_t>(w.frames[k].framePosition), data.end());
            auto d = MPEG::Decoder::Create();
            const std::vector<double> got = DecodeAll(*d, rest, Out::Int16, false, 1000, 777);
            ASSERT_EQ(got.size(), (w.frames.size() - k) * frameSamples);
            EXPECT_TRUE(std::all_of(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(frameSamples),
                                    [](double v) { return v == 0.0; }));
            double worst = 0.0;
            for (size_t i = c.firstExact * frameSamples; i < got.size(); ++i)
                worst = std::max(worst, std::abs(got[i] - full[k * frameSamples + i]));
            EXPECT_LE(worst, 1.0);
        }
        // Makes sure the loop found four suitable starting points; otherwise the checks inside it
        // could pass by never running.
        EXPECT_EQ(checked, 4u);
    }
}

TEST(Mpeg1DecoderTest, EveryOutputTypeCarriesTheSameSamples)
{
    const Bytes streams[] = {EncodeMp3({22050, 1, 64}).bytes, EncodeMp2(48000, 2, 192)};
    for (const Bytes& data : streams)
    {
        int channels = 0;
        const std::vector<int16_t> ref = HipReference(data, channels);
        for (Out kind : {Out::Int16, Out::Int32, Out::Float, Out::Double})
            for (bool stereo : {false, true})
            {
                SCOPED_TRACE("channels " + std::to_string(channels) + " kind " +
                             std::to_string(static_cast<int>(kind)) + (stereo ? " stereo" : ""));
                auto d = MPEG::Decoder::Create();
                const std::vector<double> got = DecodeAll(*d, data, kind, stereo, 999, 1234);
                // The reference is interleaved in the stream's own channel count. The stereo calls
                // always give pairs, so a mono reference is doubled while a stereo one already has
                // the right layout.
                std::vector<double> want;
                for (size_t i = 0; i < ref.size(); ++i)
                {
                    want.push_back(ref[i]);
                    if (stereo && channels == 1)
                        want.push_back(ref[i]); // a single channel written twice
                }
                ASSERT_EQ(got.size(), want.size());
                EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin()));
            }
    }
}

TEST(Mpeg1DecoderTest, SmallCapacityServesTheRestFromTheLeftover)
{
    const Bytes data = EncodeMp2(48000, 2, 192);
    int channels = 0;
    const std::vector<int16_t> ref = HipReference(data, channels);
    auto d = MPEG::Decoder::Create();
    int16_t out[100];
    size_t written = 0, clipped = 0;
    // One frame holds 2,304 samples; the first call keeps 2,204 back.
    ASSERT_EQ(d->DecodeToInt16(data.data(), data.size(), out, 100, written, clipped), MPEG::kResultOk);
    ASSERT_EQ(written, 100u);
    EXPECT_TRUE(std::equal(out, out + 100, ref.begin()));
    std::vector<int16_t> got(out, out + 100);
    // 31 calls of 100 samples make 3,100, past the 2,304 of the first frame, so the output has to
    // cross from the leftover into the next frame without a gap. The second frame comes from the
    // bytes queued by the first call.
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_EQ(d->DecodeToInt16(nullptr, 0, out, 100, written, clipped), MPEG::kResultOk);
        ASSERT_EQ(written, 100u);
        got.insert(got.end(), out, out + 100);
    }
    EXPECT_TRUE(std::equal(got.begin(), got.end(), ref.begin()));

    // With no room the new bytes are only queued.
    auto e = MPEG::Decoder::Create();
    EXPECT_EQ(e->DecodeToInt16(data.data(), data.size(), out, 0, written, clipped), MPEG::kResultOk);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(e->DecodeToInt16(nullptr, 0, out, 100, written, clipped), MPEG::kResultOk);
    EXPECT_TRUE(std::equal(out, out + 100, ref.begin()));

    // A call that wrote samples succeeds even when the input then runs out;
    // the next one reports the need for input.
    auto f = MPEG::Decoder::Create();
    // More room than the stream can fill, so the call ends because the input runs out and not
    // because the buffer is full.
    std::vector<int16_t> all(ref.size() + 10000);
    EXPECT_EQ(f->DecodeToInt16(data.data(), data.size(), all.data(), all.size(), written, clipped), MPEG::kResultOk);
    EXPECT_EQ(written, ref.size());
    EXPECT_EQ(f->DecodeToInt16(nullptr, 0, all.data(), all.size(), written, clipped), MPEG::kResultNeedMore);
    EXPECT_EQ(written, 0u);
}

TEST(Mpeg1DecoderTest, OutputTypeIsFixedUntilReset)
{
    const Bytes data = EncodeMp2(48000, 2, 192);
    auto d = MPEG::Decoder::Create();
    int16_t s16[100];
    float f32[100];
    size_t written = 0, clipped = 0;
    ASSERT_EQ(d->DecodeToInt16(data.data(), data.size(), s16, 100, written, clipped), MPEG::kResultOk);
    EXPECT_EQ(d->DecodeToFloat(nullptr, 0, f32, 100, written), MPEG::kResultFailed);
    EXPECT_EQ(written, 0u);
    // The channel layout belongs to the fixed choice too: the sample type is the same here, yet
    // the stereo form is refused.
    EXPECT_EQ(d->DecodeToInt16Stereo(nullptr, 0, s16, 50, written, clipped), MPEG::kResultFailed);
    d->Reset(false);
    // The stream is fed from its beginning again, since a reset also drops what was queued.
    EXPECT_EQ(d->DecodeToFloat(data.data(), data.size(), f32, 100, written), MPEG::kResultOk);
    EXPECT_EQ(written, 100u);
}

TEST(Mpeg1DecoderTest, ClippedCountsFullScaleSamples)
{
    // A square wave at full scale saturates the synthesis.
    std::vector<int16_t> pcm(48000);
    // The sign flips every 40 samples, a 600 Hz square wave at 48 kHz. Lossy coding makes the
    // edges overshoot, and the decoder has to clamp those samples to the limits.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = (i / 40) % 2 ? INT16_MAX : INT16_MIN;
    twolame_options* o = twolame_init();
    twolame_set_num_channels(o, 1);
    twolame_set_mode(o, TWOLAME_MONO);
    twolame_set_in_samplerate(o, 48000);
    twolame_set_out_samplerate(o, 48000);
    twolame_set_bitrate(o, 192);
    ASSERT_EQ(twolame_init_params(o), 0);
    Bytes data(200000);
    int n = twolame_encode_buffer(o, pcm.data(), nullptr, static_cast<int>(pcm.size()), data.data(),
                                  static_cast<int>(data.size()));
    n += twolame_encode_flush(o, data.data() + n, static_cast<int>(data.size()) - n);
    data.resize(static_cast<size_t>(n));
    twolame_close(&o);

    int channels = 0;
    const std::vector<int16_t> ref = HipReference(data, channels);
    // The count is derived from the reference samples that sit at either 16-bit limit, so it
    // follows the library's output instead of a fixed number.
    const size_t want = static_cast<size_t>(
        std::count_if(ref.begin(), ref.end(), [](int16_t s) { return s == INT16_MAX || s == INT16_MIN; }));
    ASSERT_GT(want, 0u);
    for (bool wide : {false, true})
    {
        auto d = MPEG::Decoder::Create();
        // Large enough for the whole stream in a single call, so `clipped` from that one call can
        // be compared with the total.
        std::vector<int16_t> s16(ref.size() + 4608);
        std::vector<int32_t> s32(ref.size() + 4608);
        size_t written = 0, clipped = 0;
        if (wide)
            d->DecodeToInt32(data.data(), data.size(), s32.data(), s32.size(), written, clipped);
        else
            d->DecodeToInt16(data.data(), data.size(), s16.data(), s16.size(), written, clipped);
        EXPECT_EQ(written, ref.size());
        EXPECT_EQ(clipped, want);
    }
}

TEST(Mpeg1DecoderTest, VbrHeaderFrameIsSkippedAndRead)
{
    struct Case
    {
        const char* name;
        Mp3Settings settings;
        // Expected header id: 1 for MPEG-1 streams and 0 for MPEG-2 ones.
        int32_t id;
    };
    // The header sits behind the side information, whose size depends on
    // version and channels.
    const Case cases[] = {
        {"MPEG-1 stereo", {44100, 2, 128, true, true}, 1},
        {"MPEG-1 mono", {32000, 1, 64, true, true}, 1},
        {"MPEG-2 mono", {22050, 1, 64, true, true}, 0},
        {"MPEG-2 stereo", {24000, 2, 64, true, true}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Mp3Stream s = EncodeMp3(c.settings, 1.0);
        auto d = MPEG::Decoder::Create();
        const Walked w = Walk(*d, s.bytes);
        ASSERT_GE(w.codes.size(), 3u);
        // The header frame is reported with its own code in place of kResultFirstHeader, so the
        // first audio frame after it already counts as a continuation and gives kResultOk.
        EXPECT_EQ(w.codes[0], MPEG::kResultVbrSkipped);
        EXPECT_EQ(w.codes[1], MPEG::kResultOk);
        // Taken from the last frame to show that the totals, delay and padding stay in the frame
        // info throughout the stream and not just next to the header.
        const MPEG::FrameInfo& last = w.frames.back();
        // The header counts the audio frames that follow it.
        EXPECT_EQ(last.vbrFrames, static_cast<int64_t>(w.frames.size() - 1));
        EXPECT_EQ(last.encoderDelay, s.delay);
        EXPECT_EQ(last.encoderPadding, s.padding);
        const MPEG::VbrInfo& v = d->GetVbrInfo();
        EXPECT_EQ(v.id, c.id);
        EXPECT_EQ(v.sampleRate, c.settings.rate);
        EXPECT_EQ(v.flags & (MPEG::kVbrFramesFlag | MPEG::kVbrBytesFlag), MPEG::kVbrFramesFlag | MPEG::kVbrBytesFlag);
        EXPECT_EQ(v.frames, static_cast<int32_t>(w.frames.size() - 1));
        // The byte count covers the complete stream with the header frame included, whereas the
        // frame count leaves that frame out.
        EXPECT_EQ(v.bytes, static_cast<int32_t>(s.bytes.size()));
        EXPECT_EQ(v.headerSize, w.frames[0].frameBytes);
        EXPECT_EQ(v.encoderDelay, s.delay);

        // Reset without a preset forgets it.
        d->Reset(false);
        EXPECT_EQ(d->GetFrameInfo().vbrFrames, 0);
        EXPECT_EQ(d->GetVbrInfo().frames, 0);
    }

    // A stream without the header leaves the record empty.
    auto e = MPEG::Decoder::Create();
    const Walked plain = Walk(*e, EncodeMp3({44100, 2, 128}).bytes);
    EXPECT_EQ(plain.codes[0], MPEG::kResultFirstHeader);
    EXPECT_EQ(plain.frames.back().vbrFrames, 0);
    EXPECT_EQ(e->GetVbrInfo().flags, 0);
}

TEST(Mpeg1DecoderTest, VbrHeaderClaimingMoreThanItsFrameIsNoHeader)
{
    // MPEG-2.5 Layer III, 8 kbit/s at 8 kHz, mono: a 72-byte frame whose
    // header flags promise a seek table that cannot fit.
    Bytes data;
    for (int i = 0; i < 3; ++i)
    {
        Bytes f(72, 0);
        f[0] = 0xFF;
        f[1] = 0xE3;
        f[2] = 0x18;
        f[3] = 0xC0;
        if (i == 0)
        {
            const char tag[] = "Xing\0\0\0\x0F";
            // Offset 13 is the 4-byte header plus 9 bytes of side information for low-rate mono.
            // Tag and flags end at byte 21, and a 100-byte seek table alone would then reach byte
            // 121, beyond the 72 bytes of the frame. Copying 8 bytes leaves out the literal's
            // terminating zero.
            std::copy(tag, tag + 8, f.begin() + 13);
        }
        data.insert(data.end(), f.begin(), f.end());
    }
    auto d = MPEG::Decoder::Create();
    const Walked w = Walk(*d, data);
    ASSERT_EQ(w.codes.size(), 3u);
    // The frame counts as ordinary audio: it gives the code of a first header and not the one for
    // a skipped VBR header.
    EXPECT_EQ(w.codes[0], MPEG::kResultFirstHeader);
    EXPECT_EQ(w.frames[0].frameBytes, 72);
    EXPECT_EQ(d->GetVbrInfo().flags, 0);
}

TEST(Mpeg1DecoderTest, FindStreamStart)
{
    const Bytes frames = EncodeMp2(48000, 2, 192, 0.2);
    std::mt19937 rng(7);
    Bytes garbage(100);
    for (uint8_t& b : garbage)
        b = static_cast<uint8_t>(rng() % 255); // never 0xFF: no sync inside
    Bytes withGarbage = garbage;
    withGarbage.insert(withGarbage.end(), frames.begin(), frames.end());
    // A false header just before the stream: its frame would end in the
    // middle of the real first frame.
    Bytes falseSync = garbage;
    const uint8_t fake[] = {0xFF, 0xFD, 0x50, 0x00};
    // Done before the real frames are appended, so end() - 10 is offset 90. The header describes a
    // frame of 144 * 80000 / 44100, cut to 261 bytes, which would end at 351, while the first real
    // frame covers 100 to 675.
    std::copy(fake, fake + 4, falseSync.end() - 10);
    falseSync.insert(falseSync.end(), frames.begin(), frames.end());
    const Bytes twoFrames(frames.begin(), frames.begin() + 2 * 576);
    const Bytes threeFrames(frames.begin(), frames.begin() + 3 * 576);

    struct Case
    {
        const char* name;
        const Bytes* data;
        // Number of consecutive frames that must be present before a start is accepted. The cases
        // show that 0 and 1 are treated as 3, and that exactly that many complete frames suffice
        // without a further header behind them.
        int32_t count;
        uint32_t result;
        size_t offset;
    };
    const Bytes empty;
    const Case cases[] = {
        {"garbage first", &withGarbage, 3, MPEG::kResultOk, 100},
        {"false sync word", &falseSync, 3, MPEG::kResultOk, 100},
        {"two frames for three", &twoFrames, 3, MPEG::kResultNeedMore, 0},
        {"count below 2 means 3", &twoFrames, 1, MPEG::kResultNeedMore, 0},
        {"three frames", &threeFrames, 0, MPEG::kResultOk, 0},
        {"two frames for two", &twoFrames, 2, MPEG::kResultOk, 0},
        {"garbage only", &garbage, 3, MPEG::kResultNeedMore, 0},
        {"empty", &empty, 3, MPEG::kResultNeedMore, 0},
    };
    // One decoder serves all the cases and the walk after them, which works only because
    // FindStreamStart leaves it reset.
    auto d = MPEG::Decoder::Create();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An arbitrary start value, so that a successful search has to write the offset, even
        // where the expected one is 0.
        size_t offset = 12345;
        EXPECT_EQ(d->FindStreamStart(c.data->empty() ? nullptr : c.data->data(), c.data->size(), offset, c.count),
                  c.result);
        if (c.result == MPEG::kResultOk)
        {
            EXPECT_EQ(offset, c.offset);
        }
        EXPECT_EQ(d->GetFrameInfo().sampleRate, 0); // reset afterwards
    }
    // The positions count from the reset: garbage first shows in them.
    const Walked w = Walk(*d, withGarbage);
    ASSERT_FALSE(w.frames.empty());
    EXPECT_EQ(w.frames[0].firstFramePosition, 100);
    EXPECT_EQ(w.frames[0].framePosition, 100);
    EXPECT_EQ(w.frames[2].framePosition, 100 + 2 * 576);

    // A false header in leading junk is read as one frame of its own
    // format; the real stream of another format is still found after it.
    auto e = MPEG::Decoder::Create();
    const Walked f = Walk(*e, falseSync);
    ASSERT_GE(f.codes.size(), 3u);
    // Parsing is less strict than the search: it accepts a single plausible header at 90, where
    // FindStreamStart on the same bytes went on to 100.
    EXPECT_EQ(f.frames[0].framePosition, 90);
    EXPECT_EQ(f.codes[1], MPEG::kResultDamaged);
    const auto real =
        std::count_if(f.frames.begin(), f.frames.end(), [](const MPEG::FrameInfo& i) { return i.sampleRate == 48000; });
    EXPECT_EQ(real, static_cast<std::ptrdiff_t>(frames.size() / 576));
}

TEST(Mpeg1DecoderTest, ReservoirFrames)
{
    struct Case
    {
        const char* name;
        Bytes data;
        // Whether at least one frame is expected to need main data from frames before it.
        bool reaches;
    };
    const Case cases[] = {
        {"mp3 with reservoir", EncodeMp3({44100, 2, 128, false, false, true}).bytes, true},
        {"mp3 without reservoir", EncodeMp3({44100, 2, 128, false, false, false}).bytes, false},
        {"mp2", EncodeMp2(48000, 2, 192), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto d = MPEG::Decoder::Create();
        const Walked w = Walk(*d, c.data);
        ASSERT_FALSE(w.reservoir.empty());
        // The maximum is used because single frames, the first among them, may need nothing from
        // earlier ones even with the reservoir on.
        const int32_t most = *std::max_element(w.reservoir.begin(), w.reservoir.end());
        EXPECT_EQ(most > 0, c.reaches);
        EXPECT_LE(most, 2); // 511 bytes back at most, frames of ~380 bytes of main data
    }
}

TEST(Mpeg1DecoderTest, ResetAndPresetKeepTheFormat)
{
    const Bytes data = EncodeMp2(48000, 2, 192, 0.2);
    auto d = MPEG::Decoder::Create();
    ASSERT_EQ(d->ParseFrame(data.data(), data.size()), MPEG::kResultFirstHeader);
    // A copy and not a reference: the values have to outlive the resets below, as they later serve
    // as the preset for a new decoder.
    const MPEG::FrameInfo kept = d->GetFrameInfo();

    d->Reset(true);
    EXPECT_EQ(d->GetFrameInfo().sampleRate, 48000);
    // The continuation of the stream needs no new first header...
    EXPECT_EQ(d->ParseFrame(data.data() + 576, data.size() - 576), MPEG::kResultOk);
    d->Reset(true);
    // ...and a stream of another format is damage, not a new stream.
    const Bytes other = EncodeMp2(32000, 1, 64, 0.2);
    uint32_t code = d->ParseFrame(other.data(), other.size());
    // The whole buffer is consumed without a matching frame, so the call ends by asking for more
    // input. After the full reset below, the same bytes are accepted as a new stream.
    EXPECT_EQ(code, MPEG::kResultNeedMore);

    d->Reset(false);
    EXPECT_EQ(d->GetFrameInfo().sampleRate, 0);
    EXPECT_EQ(d->GetFrameInfo().layer, 0);
    EXPECT_EQ(d->ParseFrame(other.data(), other.size()), MPEG::kResultFirstHeader);

    auto p = MPEG::Decoder::Create(&kept);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetFrameInfo().bitrate, 192);
    // With a valid preset even the very first frame is treated as a continuation, and its bit rate
    // is visible before a byte was parsed.
    EXPECT_EQ(p->ParseFrame(data.data(), data.size()), MPEG::kResultOk);
    // A preset that names no valid format is no preset.
    MPEG::FrameInfo bogus;
    // An impossible layer is enough to have the preset ignored: creation still succeeds and the
    // decoder starts without a format.
    bogus.layer = 7;
    auto b = MPEG::Decoder::Create(&bogus);
    EXPECT_EQ(b->ParseFrame(data.data(), data.size()), MPEG::kResultFirstHeader);
}

TEST(Mpeg1DecoderTest, FeedQueuesOnly)
{
    auto d = MPEG::Decoder::Create();
    EXPECT_EQ(d->Feed(nullptr, 0), MPEG::kResultOk);
    EXPECT_EQ(d->ParseFrame(nullptr, 0), MPEG::kResultNeedMore);
    const Bytes data = EncodeMp2(48000, 2, 192, 0.1);
    // 300 bytes include the header but not the whole 576-byte frame, and ParseFrame does not
    // report a frame until it is complete.
    EXPECT_EQ(d->Feed(data.data(), 300), MPEG::kResultOk);
    EXPECT_EQ(d->ParseFrame(nullptr, 0), MPEG::kResultNeedMore);
    EXPECT_EQ(d->Feed(data.data() + 300, data.size() - 300), MPEG::kResultOk);
    EXPECT_EQ(d->ParseFrame(nullptr, 0), MPEG::kResultFirstHeader);
    EXPECT_EQ(d->GetFrameInfo().frameBytes, 576);
}

TEST(Mpeg1DecoderTest, LostSyncIsReportedOnceAndDecodingResumes)
{
    const Bytes data = EncodeMp2(48000, 2, 192, 0.3);
    const size_t frames = data.size() / 576;
    ASSERT_GE(frames, 10u);
    // Frame 4 overwritten by garbage without sync words.
    Bytes damaged = data;
    // Frame 4 covers bytes 2304 to 2879. The fill value has no 0xFF in it, so the search for the
    // next header cannot stop inside the gap.
    std::fill(damaged.begin() + 4 * 576, damaged.begin() + 5 * 576, 0x55);
    auto d = MPEG::Decoder::Create();
    const Walked w = Walk(*d, damaged, damaged.size());
    const size_t lost = static_cast<size_t>(std::count(w.codes.begin(), w.codes.end(), MPEG::kResultDamaged));
    // One report covers the whole gap, however many bytes had to be skipped.
    EXPECT_EQ(lost, 1u);
    EXPECT_EQ(w.codes.size(), frames); // every other frame read, plus one report
    // Positions keep counting the skipped bytes, so the last frame is found where it lies in the
    // damaged stream.
    EXPECT_EQ(w.frames.back().framePosition, static_cast<int64_t>((frames - 1) * 576));

    // Decoding over the damage returns what it has, then carries on.
    auto e = MPEG::Decoder::Create();
    const std::vector<double> got = DecodeAll(*e, damaged, Out::Int16, false, 100000, damaged.size());
    // The lost frame adds no samples and no silence, so the output is one frame of 2 * 1152 = 2304
    // samples shorter.
    EXPECT_EQ(got.size(), (frames - 1) * 2304);
}

TEST(Mpeg1DecoderTest, HostileInputNeverCrashes)
{
    std::mt19937 rng(1234);
    const Bytes good = EncodeMp3({44100, 2, 128}).bytes;
    struct Case
    {
        const char* name;
        Bytes data;
    };
    std::vector<Case> cases;
    {
        Bytes r(20000);
        for (uint8_t& b : r)
            b = static_cast<uint8_t>(rng());
        cases.push_back({"random bytes", r});
    }
    {
        // Valid-looking sync words everywhere, each claiming its own format.
        Bytes r(20000);
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = i % 7 == 0 ? 0xFF : static_cast<uint8_t>(rng() | 0xE0);
        cases.push_back({"sync words everywhere", r});
    }
    {
        Bytes r = good;
        // Starts at 4 so the first header stays intact. The step of 13 does not follow the frame
        // length, so later headers can be hit as well as payload.
        for (size_t i = 4; i < r.size(); i += 13)
            r[i] = static_cast<uint8_t>(rng());
        cases.push_back({"damaged payloads", r});
    }
    cases.push_back(
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2 + 7))});
    cases.push_back({"header only", Bytes(good.begin(), good.begin() + 4)});
    cases.push_back({"all sync", Bytes(5000, 0xFF)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same bytes arrive one at a time, in small blocks and all at once, so headers and
        // frames get split at many different places.
        for (size_t piece : {size_t{1}, size_t{333}, c.data.size()})
        {
            auto d = MPEG::Decoder::Create();
            // 3000 floats for the 1500 left and right pairs requested per call.
            std::vector<float> out(3000);
            size_t pos = 0;
            for (int guard = 0; guard < 100000; ++guard)
            {
                const size_t n = std::min(piece, c.data.size() - pos);
                size_t written = 0;
                const uint32_t code =
                    d->DecodeToFloatStereo(n != 0 ? c.data.data() + pos : nullptr, n, out.data(), 1500, written);
                // Advanced whatever the result was: the decoder has taken the piece into its queue
                // even when it reports damage.
                pos += n;
                ASSERT_LE(written, 1500u);
                ASSERT_LE(code, MPEG::kResultFirstHeader);
                if (code == MPEG::kResultNeedMore && pos == c.data.size())
                    break;
            }
            for (float v : out)
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
            auto p = MPEG::Decoder::Create();
            Walk(*p, c.data, piece);
            size_t offset = 0;
            // Runs on a decoder that has just walked the stream, without a reset in between. The
            // search must cope with that and may answer only with a start found or a need for more
            // input.
            const uint32_t found = p->FindStreamStart(c.data.data(), c.data.size(), offset, 3);
            EXPECT_TRUE(found == MPEG::kResultOk || found == MPEG::kResultNeedMore);
            if (found == MPEG::kResultOk)
            {
                EXPECT_LT(offset, c.data.size());
            }
        }
    }
    // The truncated stream gives exactly its complete frames.
    int channels = 0;
    // Index 3 is the truncated stream, so the order of the push_back calls above matters here.
    const Bytes& cut = cases[3].data;
    auto d = MPEG::Decoder::Create();
    const Walked w = Walk(*d, cut);
    const int64_t complete = w.frames.back().framePosition + w.frames.back().frameBytes;
    EXPECT_LE(complete, static_cast<int64_t>(cut.size()));
    // The remainder behind the last complete frame must be under 1000 bytes. Frames are about 418
    // bytes long, so this shows that parsing went on to the cut and did not stop early.
    EXPECT_GT(complete + 1000, static_cast<int64_t>(cut.size()));
    const std::vector<int16_t> ref =
        HipReference(Bytes(cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(complete)), channels);
    auto e = MPEG::Decoder::Create();
    EXPECT_EQ(DecodeAll(*e, cut, Out::Int16, false, 5000, 1000).size(), ref.size());
}
} // namespace

// Decodes everything the decoder makes of `data`, in 1,000-sample calls.
std::vector<int16_t> DecodeWhole(MPEG::Decoder& d, const Bytes& data)
{
    std::vector<int16_t> all;
    int16_t out[1000];
    size_t written = 0, clipped = 0;
    const uint8_t* bytes = data.data();
    size_t length = data.size();
    for (int call = 0; call < 10000; ++call)
    {
        const uint32_t r = d.DecodeToInt16(bytes, length, out, 1000, written, clipped);
        // The input is passed in the first call only; offering it again would queue the stream a
        // second time.
        bytes = nullptr;
        length = 0;
        all.insert(all.end(), out, out + written);
        // Stops at kResultNeedMore, but also at damage or failure, unlike DecodeAll. What was
        // written by the stopping call is already stored above.
        if (r != MPEG::kResultOk && r != MPEG::kResultFirstHeader && r != MPEG::kResultVbrSkipped)
            break;
    }
    return all;
}

TEST(Mpeg1DecoderTest, AResetDecodesLikeAFreshDecoderWhetherFramesWereSeenOrNot)
{
    // Layer III with its bit reservoir: frames lean on the ones before them,
    // so a library state carried over a reset changes what comes out.
    for (const Mp3Settings& settings : {Mp3Settings{44100, 2, 128}, Mp3Settings{22050, 1, 64}})
    {
        // The sampling rate alone identifies the case in a failure message, as the two settings
        // differ in it.
        SCOPED_TRACE(settings.rate);
        const Bytes data = EncodeMp3(settings).bytes;
        auto fresh = MPEG::Decoder::Create();
        const std::vector<int16_t> expected = DecodeWhole(*fresh, data);
        // Guards against an empty comparison: two decoders that both gave nothing would otherwise
        // count as equal.
        ASSERT_GT(expected.size(), 4000u);

        // Resets before any frame (an open's stream search resets twice).
        auto early = MPEG::Decoder::Create();
        early->Reset(false);
        size_t offset = 0;
        // The search looks at the same bytes that are decoded afterwards; if any of them or the
        // position stayed behind in the decoder, the output below would differ.
        EXPECT_EQ(early->FindStreamStart(data.data(), data.size(), offset, 3), MPEG::kResultOk);
        early->Reset(false);
        EXPECT_EQ(DecodeWhole(*early, data), expected);

        // A reset after a part of the stream was decoded, as a seek does.
        auto late = MPEG::Decoder::Create();
        // For the stereo stream 3000 samples end 696 into the second frame, so at the reset the
        // decoder holds both undelivered samples and queued bytes. Either of them surviving would
        // shift the output that follows.
        int16_t out[3000];
        size_t written = 0, clipped = 0;
        (void)late->DecodeToInt16(data.data(), data.size() / 2, out, 3000, written, clipped);
        ASSERT_GT(written, 0u);
        late->Reset(false);
        EXPECT_EQ(DecodeWhole(*late, data), expected);
        // And once more, after the whole stream went through it.
        late->Reset(false);
        EXPECT_EQ(DecodeWhole(*late, data), expected);
    }
}
