// The MPEG-1 audio encoders against the libraries they wrap: for every input
// type, layout and channel count the wrapper's stream equals the stream of
// TwoLAME or LAME driven directly with the same settings and the same
// (converted) input; flush emits the last frames; a short output buffer
// loses nothing; refused settings and bad calls give result codes.

#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderLayer2.h"
#include "codecs/Mpeg1EncoderLayer3.h"

#include <lame/lame.h>
#include <twolame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using MPEG::Encoder;
using MPEG::EncoderSettings;

// Selects the sample type of a run. EncodeOurs and the two direct drivers each map a value to
// their own entry points, so a new type has to be added to all three and to kKinds.
enum class Kind
{
    Int16,
    Int32,
    Float,
    Double
};

const char* KindName(Kind k)
{
    switch (k)
    {
    case Kind::Int16:
        return "int16";
    case Kind::Int32:
        return "int32";
    case Kind::Float:
        return "float";
    case Kind::Double:
        return "double";
    }
    return "?";
}

// Call sizes that leave partial frames in the library between calls.
const std::vector<std::uint32_t> kChunks = {1000, 37, 1152, 2500, 0, 600};
constexpr std::size_t kRefCapacity = 1 << 20;

// Gives 1000 + 37 + 1152 + 2500 + 0 + 600 = 5289 frames. MakeBlock creates exactly that many, so a
// test that passes its own count, such as 4608, must stay within it.
std::size_t TotalFrames()
{
    std::size_t n = 0;
    for (auto c : kChunks)
        n += c;
    return n;
}

// Samples of one layout and type: interleaved, and the same frames as two
// channel arrays.
template <class T> struct Mpeg1Block
{
    std::vector<T> inter;
    std::vector<T> left;
    std::vector<T> right;
};

// Asks value for the same sample twice, once for the interleaved array and once for a channel
// array, so value must depend on its arguments alone; a running state in it would make the two
// layouts differ.
template <class T>
Mpeg1Block<T> MakeBlock(std::uint32_t channels, const std::function<T(std::size_t frame, std::uint32_t ch)>& value)
{
    Mpeg1Block<T> b;
    const std::size_t n = TotalFrames();
    for (std::size_t f = 0; f < n; ++f)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
            b.inter.push_back(value(f, c));
        b.left.push_back(value(f, 0));
        // With one channel the right array repeats the left, which gives the libraries'
        // two-pointer calls a valid second array.
        b.right.push_back(value(f, channels > 1 ? 1 : 0));
    }
    return b;
}

// A test signal in [-1, 1): two tones and a little deterministic noise,
// different per channel.
double Mpeg1Level(std::size_t f, std::uint32_t ch)
{
    const double t = static_cast<double>(f);
    // The cast keeps the low 32 bits of the sum, so the result does not depend on the width of
    // size_t. The shift then leaves the top 12 bits, 0 to 4095, which the return line turns into
    // noise from -0.05 up to just under 0.05.
    const std::uint32_t noise = static_cast<std::uint32_t>(f * 2654435761u + ch * 40503u) >> 20;
    // The amplitudes add up to 0.45 + 0.3 + 0.05 = 0.8 at most, so scaling by an integer full
    // scale cannot overflow. The first tone has step 0.031 in channel 0 and 0.048 in channel 1, so
    // swapped channels would change the stream.
    return 0.45 * std::sin(t * (0.031 + 0.017 * ch)) + 0.3 * std::sin(t * 0.0041) +
           (static_cast<double>(noise) / 4096.0 - 0.5) * 0.1;
}

// Every few hundred frames a sample beyond the integer full scale, so the
// saturation of the conversions is exercised.
bool Spike(std::size_t f)
{
    return f % 397 == 11;
}

// Our input and the library's input for the same call.
struct Inputs
{
    // The first four blocks go to the wrapper, the ref blocks to the library. What 32-bit integers
    // mean depends on the layer, so a set made for one layer does not fit the other.
    Mpeg1Block<std::int16_t> s16;
    Mpeg1Block<std::int32_t> s32;
    Mpeg1Block<float> f32;
    Mpeg1Block<double> f64;
    // What the library is given directly.
    Mpeg1Block<std::int16_t> ref16;
    // Stays empty for Layer II, whose 32-bit input reaches the library through ref16.
    Mpeg1Block<std::int32_t> ref32;
    // Equals f32 for Layer III. For Layer II it holds the doubles narrowed to float, so plain
    // float runs must take f32 instead.
    Mpeg1Block<float> refF32;
    Mpeg1Block<double> refF64;
};

// Fills the blocks common to both layers first and then replaces or adds those that depend on the
// layer. A layer other than 2 is treated as Layer III.
Inputs MakeInputs(int layer, std::uint32_t channels)
{
    Inputs in;
    in.s16 = MakeBlock<std::int16_t>(channels, [](std::size_t f, std::uint32_t c)
                                     { return static_cast<std::int16_t>(std::lround(Mpeg1Level(f, c) * 32767.0)); });
    in.ref16 = in.s16;
    in.f32 = MakeBlock<float>(channels, [](std::size_t f, std::uint32_t c) { return static_cast<float>(Mpeg1Level(f, c)); });
    in.refF32 = in.f32;
    // Doubles carry digits a float does not hold.
    in.f64 = MakeBlock<double>(channels, [](std::size_t f, std::uint32_t c) { return Mpeg1Level(f, c) + 1e-9; });
    if (layer == 2)
    {
        // TwoLAME has no double input: the library sees floats.
        in.refF32 = MakeBlock<float>(channels, [](std::size_t f, std::uint32_t c)
                                     { return static_cast<float>(Mpeg1Level(f, c) + 1e-9); });
        // 32-bit integers hold 16-bit samples; beyond the range they saturate.
        in.s32 = MakeBlock<std::int32_t>(channels,
                                         [](std::size_t f, std::uint32_t c)
                                         {
                                             // 40000 and -70000 lie outside the 16-bit range on
                                             // either side, so the wrapper has to clamp them;
                                             // ref16 below has 32767 and -32768 in the same
                                             // frames. Mere truncation to 16 bits would turn 40000
                                             // into -25536.
                                             if (Spike(f))
                                                 return c == 0 ? 40000 : -70000;
                                             return static_cast<std::int32_t>(std::lround(Mpeg1Level(f, c) * 32767.0));
                                         });
        in.ref16 = MakeBlock<std::int16_t>(channels,
                                           [](std::size_t f, std::uint32_t c)
                                           {
                                               if (Spike(f))
                                                   return static_cast<std::int16_t>(c == 0 ? 32767 : -32768);
                                               return static_cast<std::int16_t>(std::lround(Mpeg1Level(f, c) * 32767.0));
                                           });
    }
    else
    {
        in.refF64 = in.f64;
        // 32-bit integers hold 24-bit samples; LAME wants them at 32-bit full
        // scale, saturated beyond the 24-bit range.
        in.s32 = MakeBlock<std::int32_t>(channels,
                                         [](std::size_t f, std::uint32_t c)
                                         {
                                             // The first value is 8388608, one above the largest
                                             // 24-bit sample, the second -8388613, five below the
                                             // smallest. An off-by-one limit in the wrapper's
                                             // clamp shows up on the positive side.
                                             if (Spike(f))
                                                 return c == 0 ? (1 << 23) : -(1 << 23) - 5;
                                             return static_cast<std::int32_t>(std::lround(Mpeg1Level(f, c) * 8388607.0));
                                         });
        in.ref32 =
            MakeBlock<std::int32_t>(channels,
                                    [](std::size_t f, std::uint32_t c)
                                    {
                                        // A clamped sample goes to the very end of the 32-bit
                                        // range, not to the largest 24-bit value times 256, which
                                        // would be 2147483392 instead of 2147483647.
                                        if (Spike(f))
                                            return c == 0 ? INT32_MAX : INT32_MIN;
                                        // Multiplying by 256 moves a 24-bit sample to 32-bit
                                        // scale: 1,000,000 becomes 256,000,000. The signal stays
                                        // within about 0.8 of full scale, so the product fits into
                                        // 32 bits.
                                        return static_cast<std::int32_t>(std::lround(Mpeg1Level(f, c) * 8388607.0) * 256);
                                    });
    }
    return in;
}

// Drives our encoder with one chunk of the chosen type and layout.
std::uint32_t EncodeOurs(Encoder& e, Kind kind, bool interleaved, const Inputs& in, std::size_t frame,
                         std::uint32_t channels, std::uint32_t n, std::uint8_t* out, std::uint32_t cap,
                         std::uint32_t& written)
{
    // The interleaved arrays are indexed by value and the channel arrays by frame: in stereo,
    // frame 1037 starts at value 2074 but at element 1037 of left and right.
    const std::size_t i = frame * channels;
    // One channel is passed with a null right pointer, which the wrapper must accept; with two
    // channels the same null is a failed call, as BadCallsFailWithoutTouchingTheStream shows.
    const bool mono = channels == 1;
    switch (kind)
    {
    case Kind::Int16:
        return interleaved ? e.EncodeInterleavedInt16(in.s16.inter.data() + i, n, out, cap, written)
                           : e.EncodeInt16(in.s16.left.data() + frame, mono ? nullptr : in.s16.right.data() + frame, n,
                                           out, cap, written);
    case Kind::Int32:
        return interleaved ? e.EncodeInterleavedInt32(in.s32.inter.data() + i, n, out, cap, written)
                           : e.EncodeInt32(in.s32.left.data() + frame, mono ? nullptr : in.s32.right.data() + frame, n,
                                           out, cap, written);
    case Kind::Float:
        return interleaved ? e.EncodeInterleavedFloat(in.f32.inter.data() + i, n, out, cap, written)
                           : e.EncodeFloat(in.f32.left.data() + frame, mono ? nullptr : in.f32.right.data() + frame, n,
                                           out, cap, written);
    case Kind::Double:
        return interleaved ? e.EncodeInterleavedDouble(in.f64.inter.data() + i, n, out, cap, written)
                           : e.EncodeDouble(in.f64.left.data() + frame, mono ? nullptr : in.f64.right.data() + frame, n,
                                            out, cap, written);
    }
    return 99;
}

// Sends the whole input through one encoder in the kChunks sizes, then flushes and returns the
// bytes joined. The encoder should be newly created or reinitialised, because pending samples from
// earlier calls would end up in the stream. It stays open afterwards, so the caller may go on with
// Close and Init.
std::vector<std::uint8_t> EncodeAllOurs(Encoder& e, Kind kind, bool interleaved, const Inputs& in,
                                        std::uint32_t channels)
{
    std::vector<std::uint8_t> stream;
    std::size_t frame = 0;
    for (const std::uint32_t n : kChunks)
    {
        // The encoder's own estimate must always be enough.
        std::vector<std::uint8_t> out(e.GetMaxOutputBytes(n));
        std::uint32_t written = 12345;
        EXPECT_EQ(EncodeOurs(e, kind, interleaved, in, frame, channels, n, out.data(),
                             static_cast<std::uint32_t>(out.size()), written),
                  MPEG::kEncOk);
        stream.insert(stream.end(), out.begin(), out.begin() + written);
        frame += n;
    }
    // The audio logger's output block.
    std::vector<std::uint8_t> out(16384);
    std::uint32_t written = 12345;
    EXPECT_EQ(e.Flush(out.data(), static_cast<std::uint32_t>(out.size()), written), MPEG::kEncOk);
    // The input ends in the middle of a frame: 5289 is four frames of 1152 and 681 samples, so the
    // flush has something to write.
    EXPECT_GT(written, 0u);
    stream.insert(stream.end(), out.begin(), out.begin() + written);
    return stream;
}

// ---- TwoLAME driven directly -----------------------------------------------

struct TwoLameRef
{
    twolame_options* o = nullptr;
    ~TwoLameRef() { twolame_close(&o); }
};

// Configures TwoLAME as a validated Layer II setting asks for.
void ConfigureTwoLame(twolame_options* o, const EncoderSettings& s, int channels, TWOLAME_MPEG_mode mode)
{
    // Expects settings after Validate, since the bit rate and flags are passed on as they are.
    // Channel count and mode come as arguments because the settings may hold 0 channels and use
    // their own mode numbers.
    twolame_set_verbosity(o, 0);
    twolame_set_in_samplerate(o, s.sampleRateIn);
    twolame_set_out_samplerate(o, s.sampleRateIn);
    twolame_set_num_channels(o, channels);
    twolame_set_mode(o, mode);
    twolame_set_bitrate(o, s.bitrate);
    twolame_set_psymodel(o, 3);
    // Quality 0 leaves quick mode off; another value switches it on with a count one larger, so
    // quality 2 gives 3.
    twolame_set_quick_mode(o, s.quality != 0 ? 1 : 0);
    if (s.quality != 0)
        twolame_set_quick_count(o, s.quality + 1);
    twolame_set_padding(o, TWOLAME_PAD_NO);
    twolame_set_VBR(o, 0);
    twolame_set_copyright(o, (s.flags & 1) != 0);
    twolame_set_original(o, (s.flags & 2) != 0);
    twolame_set_error_protection(o, (s.flags & 4) != 0);
    twolame_set_scale(o, static_cast<float>(s.scale));
    twolame_set_emphasis(o, TWOLAME_EMPHASIS_N);
}

// Mirrors EncodeAllOurs with the same chunk sizes and the same flush at the end, so the two
// streams can be compared byte for byte. The order is fixed: options are set between twolame_init
// and twolame_init_params, and encoding starts after that.
std::vector<std::uint8_t> EncodeAllTwoLame(const EncoderSettings& s, int channels, TWOLAME_MPEG_mode mode, Kind kind,
                                           bool interleaved, const Inputs& in)
{
    TwoLameRef ref;
    ref.o = twolame_init();
    ConfigureTwoLame(ref.o, s, channels, mode);
    EXPECT_EQ(twolame_init_params(ref.o), 0);
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> out(kRefCapacity);
    std::size_t frame = 0;
    for (const std::uint32_t n : kChunks)
    {
        const std::size_t i = frame * static_cast<std::size_t>(channels);
        const int ni = static_cast<int>(n);
        const int cap = static_cast<int>(out.size());
        int r = 0;
        // The library is not called for the chunk of 0 frames and r stays 0, so the wrapper's call
        // with no samples must not alter the stream.
        if (n != 0)
        {
            const bool useFloat = kind == Kind::Float || kind == Kind::Double;
            const Mpeg1Block<float>& fb = kind == Kind::Float ? in.f32 : in.refF32;
            // 16-bit input goes in unchanged; 32-bit integers as saturated 16-bit.
            const Mpeg1Block<std::int16_t>& sb = kind == Kind::Int16 ? in.s16 : in.ref16;
            if (useFloat)
                r = interleaved
                        ? twolame_encode_buffer_float32_interleaved(ref.o, fb.inter.data() + i, ni, out.data(), cap)
                        : twolame_encode_buffer_float32(ref.o, fb.left.data() + frame, fb.right.data() + frame, ni,
                                                        out.data(), cap);
            else
                r = interleaved ? twolame_encode_buffer_interleaved(ref.o, sb.inter.data() + i, ni, out.data(), cap)
                                : twolame_encode_buffer(ref.o, sb.left.data() + frame, sb.right.data() + frame, ni,
                                                        out.data(), cap);
        }
        EXPECT_GE(r, 0);
        // A negative return is an error code. EXPECT_GE does not stop the run, so max keeps the
        // end of the inserted range from falling before its start.
        stream.insert(stream.end(), out.begin(), out.begin() + std::max(r, 0));
        frame += n;
    }
    // Pads the 681 samples left over to a full frame and writes it, as the wrapper's Flush should.
    const int r = twolame_encode_flush(ref.o, out.data(), static_cast<int>(out.size()));
    stream.insert(stream.end(), out.begin(), out.begin() + std::max(r, 0));
    return stream;
}

// ---- LAME driven directly ---------------------------------------------------

void NoReport(const char*, va_list) {}

struct LameRef
{
    lame_global_flags* g = nullptr;
    ~LameRef()
    {
        if (g != nullptr)
            lame_close(g);
    }
};

// Does for LAME what EncodeAllTwoLame does for TwoLAME, but takes the set-up as a function.
// configure has to run between lame_init and lame_init_params, because the latter turns the chosen
// options into the working state.
std::vector<std::uint8_t> EncodeAllLame(const std::function<void(lame_global_flags*)>& configure, int channels,
                                        Kind kind, bool interleaved, const Inputs& in)
{
    LameRef ref;
    ref.g = lame_init();
    lame_set_errorf(ref.g, &NoReport);
    lame_set_msgf(ref.g, &NoReport);
    lame_set_debugf(ref.g, &NoReport);
    configure(ref.g);
    EXPECT_GE(lame_init_params(ref.g), 0);
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> out(kRefCapacity);
    std::size_t frame = 0;
    // LAME's interleaved entry points read sample pairs: a single channel is
    // given to the per-channel ones.
    const bool inter = interleaved && channels == 2;
    for (const std::uint32_t n : kChunks)
    {
        const std::size_t i = frame * static_cast<std::size_t>(channels);
        const int ni = static_cast<int>(n);
        const int cap = static_cast<int>(out.size());
        int r = 0;
        if (n != 0)
        {
            const std::size_t f = frame;
            // With one channel, f and i are equal and the interleaved array holds the same samples
            // as left, so either may feed the per-channel calls. The right pointer then refers to
            // a copy of left.
            switch (kind)
            {
            case Kind::Int16:
                r = inter ? lame_encode_buffer_interleaved(ref.g, const_cast<short*>(in.ref16.inter.data() + i), ni,
                                                           out.data(), cap)
                          : lame_encode_buffer(ref.g, (interleaved ? in.ref16.inter.data() : in.ref16.left.data()) + f,
                                               in.ref16.right.data() + f, ni, out.data(), cap);
                break;
            case Kind::Int32:
                // LAME's int calls expect samples at 32-bit full scale, so they get ref32, where
                // the 24-bit values have been multiplied by 256.
                r = inter ? lame_encode_buffer_interleaved_int(ref.g, in.ref32.inter.data() + i, ni, out.data(), cap)
                          : lame_encode_buffer_int(ref.g,
                                                   (interleaved ? in.ref32.inter.data() : in.ref32.left.data()) + f,
                                                   in.ref32.right.data() + f, ni, out.data(), cap);
                break;
            case Kind::Float:
                r = inter ? lame_encode_buffer_interleaved_ieee_float(ref.g, in.refF32.inter.data() + i, ni, out.data(),
                                                                      cap)
                          : lame_encode_buffer_ieee_float(ref.g, in.refF32.left.data() + f, in.refF32.right.data() + f,
                                                          ni, out.data(), cap);
                break;
            case Kind::Double:
                r = inter ? lame_encode_buffer_interleaved_ieee_double(ref.g, in.refF64.inter.data() + i, ni,
                                                                       out.data(), cap)
                          : lame_encode_buffer_ieee_double(ref.g, in.refF64.left.data() + f, in.refF64.right.data() + f,
                                                           ni, out.data(), cap);
                break;
            }
        }
        EXPECT_GE(r, 0);
        stream.insert(stream.end(), out.begin(), out.begin() + std::max(r, 0));
        frame += n;
    }
    const int r = lame_encode_flush(ref.g, out.data(), static_cast<int>(out.size()));
    stream.insert(stream.end(), out.begin(), out.begin() + std::max(r, 0));
    return stream;
}

constexpr Kind kKinds[] = {Kind::Int16, Kind::Int32, Kind::Float, Kind::Double};

TEST(Mpeg1EncoderTest, Layer2StreamEqualsTwoLameForEveryInputForm)
{
    // channels is the layout of the input data. The settings may leave their own channel count at
    // 0, in which case the wrapper has to derive it from the mode, as the mono row requires. mode
    // is the TwoLAME counterpart of the mode in the settings.
    struct Variant
    {
        std::string name;
        std::uint32_t channels;
        std::function<void(EncoderSettings&)> change;
        TWOLAME_MPEG_mode mode;
    };
    const std::vector<Variant> variants = {
        {"stereo defaults 48k", 2, [](EncoderSettings& s) { s.sampleRateIn = 48000; }, TWOLAME_JOINT_STEREO},
        {"mono 32k quick mode, flags, scale", 1,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 32000;
             s.mode = MPEG::kModeMono;
             s.bitrate = 96;
             s.quality = 2;
             s.flags = MPEG::kEncCbr | MPEG::kEncCopyright | MPEG::kEncOriginal;
             s.scale = 0.5;
         },
         TWOLAME_MONO},
        {"dual channel 22050", 2,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 22050;
             s.mode = MPEG::kModeDualChannel;
             s.bitrate = 128;
         },
         TWOLAME_DUAL_CHANNEL},
    };
    for (const Variant& v : variants)
    {
        EncoderSettings s;
        s.SetDefaults(2);
        v.change(s);
        ASSERT_TRUE(s.Validate()) << v.name;
        const Inputs in = MakeInputs(2, v.channels);
        for (const Kind kind : kKinds)
        {
            for (const bool interleaved : {true, false})
            {
                SCOPED_TRACE(v.name + " " + KindName(kind) + (interleaved ? " interleaved" : " separate"));
                // Each of the eight runs per variant, four types in two layouts, gets a new
                // encoder, because the library carries filter state and pending samples from call
                // to call.
                auto e = Encoder::Create(s);
                ASSERT_NE(e, nullptr);
                const auto ours = EncodeAllOurs(*e, kind, interleaved, in, v.channels);
                const auto theirs = EncodeAllTwoLame(s, static_cast<int>(v.channels), v.mode, kind, interleaved, in);
                // Without this, two empty streams would count as a match.
                ASSERT_FALSE(theirs.empty());
                EXPECT_TRUE(ours == theirs) << ours.size() << " vs " << theirs.size() << " bytes";
            }
        }
    }
}

TEST(Mpeg1EncoderTest, Layer3StreamEqualsLameForEveryInputForm)
{
    // configure spells out the LAME calls with literal numbers rather than reading them from the
    // settings, so a wrong translation in the wrapper cannot be repeated on the reference side.
    struct Variant
    {
        std::string name;
        std::uint32_t channels;
        std::function<void(EncoderSettings&)> change;
        std::function<void(lame_global_flags*)> configure;
    };
    // The common part of every LAME set-up of a validated setting.
    const auto base = [](lame_global_flags* g, int rate, int channels, MPEG_mode mode, int kbps, int quality)
    {
        lame_set_in_samplerate(g, rate);
        // Sets the output rate equal to the input rate, which is what a sampleRateOut of 0 has to
        // mean; left unset, LAME would choose a rate of its own.
        lame_set_out_samplerate(g, rate);
        lame_set_num_channels(g, channels);
        lame_set_mode(g, mode);
        lame_set_brate(g, kbps);
        lame_set_quality(g, quality);
        lame_set_emphasis(g, 0);
        // LAME's defaults that the settings turn off unless asked for.
        lame_set_bWriteVbrTag(g, 0);
        lame_set_write_id3tag_automatic(g, 0);
        lame_set_original(g, 0);
    };
    const std::vector<Variant> variants = {
        {"joint stereo CBR 44.1k", 2, [](EncoderSettings& s) { s.bitrate = 128; },
         [&](lame_global_flags* g)
         {
             // Quality 3 and error protection come from SetDefaults(3), as the row changes nothing
             // but the bit rate. base is captured by reference and must outlive the variants.
             base(g, 44100, 2, JOINT_STEREO, 128, 3);
             lame_set_VBR(g, vbr_off);
             lame_set_error_protection(g, 1);
         }},
        {"mono VBR with maximum 48k", 1,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 48000;
             s.channels = 1;
             s.mode = MPEG::kModeMono;
             s.flags = MPEG::kEncVbr | MPEG::kEncOriginal | MPEG::kEncNoBitReservoir;
             // Under VBR the bit rate serves as the lower bound and maxBitrate as the upper one:
             // the set-up below expects 64 and 160 as minimum and maximum. vbrQuality goes to
             // LAME's VBR quality, while the default quality 3 is still passed as the general one.
             s.bitrate = 64;
             s.maxBitrate = 160;
             s.vbrQuality = 2;
         },
         [&](lame_global_flags* g)
         {
             base(g, 48000, 1, MONO, 64, 3);
             lame_set_VBR_q(g, 2);
             lame_set_VBR(g, vbr_mtrh);
             lame_set_VBR_max_bitrate_kbps(g, 160);
             lame_set_VBR_min_bitrate_kbps(g, 64);
             lame_set_disable_reservoir(g, 1);
             lame_set_original(g, 1);
         }},
        {"stereo ABR 32k, scale", 2,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 32000;
             s.mode = MPEG::kModeStereo;
             s.flags = MPEG::kEncAbr | MPEG::kEncCopyright;
             // Under ABR the same field is the mean: 96 is expected both as the bit rate and as
             // the mean bit rate.
             s.bitrate = 96;
             s.quality = 5;
             s.scale = 0.7;
         },
         [&](lame_global_flags* g)
         {
             base(g, 32000, 2, STEREO, 96, 5);
             lame_set_VBR(g, vbr_abr);
             lame_set_VBR_mean_bitrate_kbps(g, 96);
             lame_set_copyright(g, 1);
             lame_set_scale(g, 0.7f);
         }},
        {"stereo resampled 44.1k to 22.05k", 2,
         [](EncoderSettings& s)
         {
             s.sampleRateOut = 22050;
             s.bitrate = 64;
         },
         [&](lame_global_flags* g)
         {
             base(g, 44100, 2, JOINT_STEREO, 64, 3);
             // Overrides the 44100 that base has just set; this works because lame_init_params has
             // not run yet.
             lame_set_out_samplerate(g, 22050);
             lame_set_VBR(g, vbr_off);
             lame_set_error_protection(g, 1);
         }},
    };
    for (const Variant& v : variants)
    {
        EncoderSettings s;
        s.SetDefaults(3);
        v.change(s);
        ASSERT_TRUE(s.Validate()) << v.name;
        const Inputs in = MakeInputs(3, v.channels);
        for (const Kind kind : kKinds)
        {
            for (const bool interleaved : {true, false})
            {
                SCOPED_TRACE(v.name + " " + KindName(kind) + (interleaved ? " interleaved" : " separate"));
                auto e = Encoder::Create(s);
                ASSERT_NE(e, nullptr);
                const auto ours = EncodeAllOurs(*e, kind, interleaved, in, v.channels);
                const auto theirs = EncodeAllLame(v.configure, static_cast<int>(v.channels), kind, interleaved, in);
                ASSERT_FALSE(theirs.empty());
                EXPECT_TRUE(ours == theirs) << ours.size() << " vs " << theirs.size() << " bytes";
            }
        }
    }
}
} // namespace

namespace
{
// At 48,000 Hz and 192 kbit/s a frame has a whole number of bytes, 576, which keeps expected sizes
// simple. Channels stay 0 and the mode is the default joint stereo. Validate is not called here.
EncoderSettings Layer2Stereo48k()
{
    EncoderSettings s;
    s.SetDefaults(2);
    s.sampleRateIn = 48000;
    return s;
}

EncoderSettings Layer3Stereo44k(std::int32_t kbps)
{
    EncoderSettings s;
    s.SetDefaults(3);
    s.bitrate = kbps;
    return s;
}

// A too-small output block: the call says so, nothing is written, and the
// frame comes out whole on the next call, so the stream still equals a run
// with ample room.
TEST(Mpeg1EncoderTest, TooSmallOutputKeepsTheFrameForTheNextCall)
{
    struct Case
    {
        std::string name;
        EncoderSettings settings;
        std::uint32_t count; // completes a frame and leaves samples for the flush
    };
    // 1652 samples are one Layer II frame and 500 left over. Layer III gets four times 1152, since
    // LAME holds samples back before its first output and a single frame's worth may yield
    // nothing.
    const std::vector<Case> cases = {
        {"Layer II", Layer2Stereo48k(), 1152 + 500},
        {"Layer III", Layer3Stereo44k(128), 4608},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Inputs in = MakeInputs(c.settings.layer, 2);
        std::vector<std::uint8_t> expected;
        std::uint32_t emptyEstimate = 0;
        {
            auto e = Encoder::Create(c.settings);
            ASSERT_NE(e, nullptr);
            // Taken before any input, so it counts no kept bytes and serves as the baseline for
            // the later comparison.
            emptyEstimate = e->GetMaxOutputBytes(0);
            std::vector<std::uint8_t> out(e->GetMaxOutputBytes(c.count));
            std::uint32_t written = 0;
            ASSERT_EQ(e->EncodeInterleavedInt16(in.s16.inter.data(), c.count, out.data(),
                                                static_cast<std::uint32_t>(out.size()), written),
                      MPEG::kEncOk);
            ASSERT_GT(written, 0u);
            expected.assign(out.begin(), out.begin() + written);
            ASSERT_EQ(e->Flush(out.data(), static_cast<std::uint32_t>(out.size()), written), MPEG::kEncOk);
            expected.insert(expected.end(), out.begin(), out.begin() + written);
        }

        auto e = Encoder::Create(c.settings);
        ASSERT_NE(e, nullptr);
        std::vector<std::uint8_t> out(1 << 16, 0xAB);
        std::uint32_t written = 777;
        // The passed size is 100 although the block is larger. A Layer II frame here has 576 bytes
        // and a Layer III frame about 417, so nothing fits. The samples count as taken all the
        // same: passing them again would encode them twice, so the calls that follow give no
        // input.
        EXPECT_EQ(e->EncodeInterleavedInt16(in.s16.inter.data(), c.count, out.data(), 100, written),
                  MPEG::kEncOutputTooSmall);
        EXPECT_EQ(written, 0u);
        EXPECT_EQ(out[0], 0xAB);
        // Still too small, and no input: the bytes stay kept.
        EXPECT_EQ(e->EncodeInterleavedInt16(nullptr, 0, out.data(), 100, written), MPEG::kEncOutputTooSmall);
        EXPECT_EQ(written, 0u);
        // The estimate counts the kept bytes.
        EXPECT_GT(e->GetMaxOutputBytes(0), emptyEstimate);
        // The audio logger's drain: count 0 and no input until nothing comes.
        std::vector<std::uint8_t> stream;
        // The first pass fetches the kept bytes and the second should find nothing and leave the
        // loop. The limit of three keeps a faulty encoder from looping for ever. The float call
        // works after 16-bit input because no samples are read at count 0.
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_EQ(
                e->EncodeInterleavedFloat(nullptr, 0, out.data(), static_cast<std::uint32_t>(out.size()), written),
                MPEG::kEncOk);
            if (written == 0)
                break;
            stream.insert(stream.end(), out.begin(), out.begin() + written);
        }
        EXPECT_FALSE(stream.empty());
        // A too-small flush keeps its frames as well.
        EXPECT_EQ(e->Flush(out.data(), 10, written), MPEG::kEncOutputTooSmall);
        EXPECT_EQ(written, 0u);
        // The repeated flush has to give the kept frames once, neither lost nor doubled, or the
        // comparison with expected fails.
        ASSERT_EQ(e->Flush(out.data(), static_cast<std::uint32_t>(out.size()), written), MPEG::kEncOk);
        stream.insert(stream.end(), out.begin(), out.begin() + written);
        EXPECT_TRUE(stream == expected) << stream.size() << " vs " << expected.size() << " bytes";
    }
}

TEST(Mpeg1EncoderTest, FlushEmitsThePaddedLastFrameOnlyWhenSamplesArePending)
{
    for (const EncoderSettings& s : {Layer2Stereo48k(), Layer3Stereo44k(128)})
    {
        SCOPED_TRACE(s.layer);
        const Inputs in = MakeInputs(s.layer, 2);
        auto e = Encoder::Create(s);
        ASSERT_NE(e, nullptr);
        std::vector<std::uint8_t> out(1 << 16);
        std::uint32_t written = 0;
        // Fewer samples than one frame: the encode writes nothing, the flush
        // writes the frame.
        ASSERT_EQ(e->EncodeInterleavedInt16(in.s16.inter.data(), 500, out.data(),
                                            static_cast<std::uint32_t>(out.size()), written),
                  MPEG::kEncOk);
        EXPECT_EQ(written, 0u);
        ASSERT_EQ(e->Flush(out.data(), static_cast<std::uint32_t>(out.size()), written), MPEG::kEncOk);
        EXPECT_GT(written, 0u);
        EXPECT_EQ(out[0], 0xFF); // frame sync
        // Checked for Layer II alone; for Layer III the test makes no statement about a second
        // flush.
        if (s.layer == 2)
        {
            // Nothing left: a second flush writes nothing.
            ASSERT_EQ(e->Flush(out.data(), static_cast<std::uint32_t>(out.size()), written), MPEG::kEncOk);
            EXPECT_EQ(written, 0u);
        }
    }
}

TEST(Mpeg1EncoderTest, GetMaxOutputBytes)
{
    auto l3 = Encoder::Create(Layer3Stereo44k(128));
    ASSERT_NE(l3, nullptr);
    // The estimate works in whole numbers: 1152 x 128000 = 147456000, divided by 44100 gives 3343,
    // divided by 8 gives 417, and 7200 is added, 7617 in all. Dividing before the multiplication
    // would lose precision. For 0 samples the 7200 remain.
    EXPECT_EQ(l3->GetMaxOutputBytes(1152), 1152u * 128000 / 44100 / 8 + 7200);
    EXPECT_EQ(l3->GetMaxOutputBytes(1152), 7617u);
    EXPECT_EQ(l3->GetMaxOutputBytes(0), 7200u);

    struct Case
    {
        std::string name;
        std::function<void(EncoderSettings&)> change;
        std::uint32_t n;
        std::uint32_t expected;
    };
    // Where n equals the sample rate, the samples last one second and the data part is kbps x 1000
    // / 8, written as kbps x 125. The first row thus expects 256 x 125 + 7200 = 39200 bytes.
    const std::vector<Case> cases = {
        {"VBR uses the maximum",
         [](EncoderSettings& s)
         {
             s.flags = MPEG::kEncVbr;
             s.bitrate = 64;
             s.maxBitrate = 256;
         },
         44100, 256u * 125 + 7200},
        {"VBR without maximum uses 320",
         [](EncoderSettings& s)
         {
             // Without a maximum the estimate has to assume the largest bit rate for the sample
             // rate, 320 here and 160 in the next row at 22,050 Hz, not the 64 that serves as
             // minimum.
             s.flags = MPEG::kEncVbr;
             s.bitrate = 64;
         },
         44100, 320u * 125 + 7200},
        {"VBR without maximum at low rates uses 160",
         [](EncoderSettings& s)
         {
             s.flags = MPEG::kEncVbr;
             s.sampleRateIn = 22050;
             s.bitrate = 64;
         },
         22050, 160u * 125 + 7200},
        {"ABR doubles the mean",
         [](EncoderSettings& s)
         {
             // An average can be exceeded for a while, so the estimate counts 96 twice, as 192.
             s.flags = MPEG::kEncAbr;
             s.bitrate = 96;
         },
         44100, 192u * 125 + 7200},
        {"output rate counts",
         [](EncoderSettings& s)
         {
             // 2205 x 64000 / 22050 / 8 = 800, and 7200 more gives 8000. Using the input rate of
             // 44100 would give 7600.
             s.sampleRateOut = 22050;
             s.bitrate = 64;
         },
         2205, 2205u * 64000 / 22050 / 8 + 7200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EncoderSettings s;
        s.SetDefaults(3);
        c.change(s);
        ASSERT_TRUE(s.Validate());
        auto e = Encoder::Create(s);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetMaxOutputBytes(c.n), c.expected);
    }

    // Layer II: frames of 144 x 192,000 / 48,000 = 576 bytes, four to spare.
    auto l2 = Encoder::Create(Layer2Stereo48k());
    ASSERT_NE(l2, nullptr);
    // 0 and 1152 samples both count as one frame and 1153 as two, each with the four spare ones:
    // 2880 and 3456 bytes.
    EXPECT_EQ(l2->GetMaxOutputBytes(0), 576u * 5);
    EXPECT_EQ(l2->GetMaxOutputBytes(1152), 576u * 5);
    EXPECT_EQ(l2->GetMaxOutputBytes(1153), 576u * 6);
    // Without library state the frame size is unknown.
    l2->Close();
    EXPECT_EQ(l2->GetMaxOutputBytes(0), 10240u);
}

TEST(Mpeg1EncoderTest, CreateRefusesWhatTheLayerCannotEncode)
{
    struct Case
    {
        std::string name;
        std::uint16_t layer;
        std::function<void(EncoderSettings&)> change;
        // Says whether Create returns an encoder for settings that have not been through Validate.
        // The two do not draw the same line: 11,025 Hz in Layer II passes Validate but not Create,
        // and VBR in Layer II the other way round.
        bool created;
    };
    const std::vector<Case> cases = {
        {"L2 defaults", 2, [](EncoderSettings&) {}, true},
        {"L2 16000", 2,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 16000;
             s.bitrate = 64;
         },
         true},
        {"L2 11025 passes Validate but not Create", 2, [](EncoderSettings& s) { s.sampleRateIn = 11025; }, false},
        {"L2 non-standard rate", 2, [](EncoderSettings& s) { s.sampleRateIn = 44000; }, false},
        {"L2 other output rate", 2, [](EncoderSettings& s) { s.sampleRateOut = 48000; }, false},
        {"L2 negative scale", 2, [](EncoderSettings& s) { s.scale = -1.0; }, false},
        {"L2 ABR", 2, [](EncoderSettings& s) { s.flags = MPEG::kEncAbr; }, false},
        {"L2 maximum without VBR", 2, [](EncoderSettings& s) { s.maxBitrate = 256; }, false},
        {"L2 three channels", 2, [](EncoderSettings& s) { s.channels = 3; }, false},
        {"L2 VBR without Validate", 2, [](EncoderSettings& s) { s.flags = MPEG::kEncVbr; }, true},
        {"L3 defaults", 3, [](EncoderSettings&) {}, true},
        {"L3 8000 Hz", 3,
         [](EncoderSettings& s)
         {
             s.sampleRateIn = 8000;
             s.bitrate = 32;
         },
         true},
        {"L3 three channels", 3, [](EncoderSettings& s) { s.channels = 3; }, false},
        {"L3 negative channels", 3, [](EncoderSettings& s) { s.channels = -1; }, false},
        {"L3 maximum without VBR", 3, [](EncoderSettings& s) { s.maxBitrate = 256; }, false},
        {"L3 negative scale", 3, [](EncoderSettings& s) { s.scale = -0.5; }, false},
        {"L3 rate LAME refuses", 3, [](EncoderSettings& s) { s.sampleRateIn = -5; }, false},
        {"L3 output rate LAME refuses", 3, [](EncoderSettings& s) { s.sampleRateOut = 23456; }, false},
        {"L3 input rate outside MPEG audio", 3, [](EncoderSettings& s) { s.sampleRateIn = 96000; }, true},
        {"layer 1", 1, [](EncoderSettings& s) { s.layer = 1; }, false},
        {"layer 4", 3, [](EncoderSettings& s) { s.layer = 4; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EncoderSettings s;
        // The rows for layers 1 and 4 set the field themselves afterwards, as SetDefaults would
        // not leave layer 1 in it: 1 becomes 2.
        s.SetDefaults(c.layer);
        c.change(s);
        EXPECT_EQ(Encoder::Create(s) != nullptr, c.created);
    }
}

TEST(Mpeg1EncoderTest, InitClampsTheBitRateToTheLayersRange)
{
    struct Case
    {
        std::uint16_t layer;
        std::int32_t rate;
        std::int32_t bitrate;
        std::int32_t expected;
    };
    // The limits follow layer and rate: at 22,050 Hz Layer II goes from 8 to 160, so 400 becomes
    // 160, and at 48,000 Hz from 32 to 384. For Layer III the lower limit is 8 even at 44,100 Hz,
    // where the table used by RoundBitrate starts at 32.
    for (const Case& c : std::vector<Case>{{2, 22050, 4, 8},
                                           {2, 22050, 400, 160},
                                           {2, 48000, 8, 32},
                                           {2, 48000, 500, 384},
                                           {3, 44100, 1, 8},
                                           {3, 44100, 999, 320}})
    {
        SCOPED_TRACE(std::to_string(c.layer) + " " + std::to_string(c.bitrate));
        EncoderSettings s;
        s.SetDefaults(c.layer);
        s.sampleRateIn = c.rate;
        s.bitrate = c.bitrate;
        if (c.layer == 2)
        {
            // Built directly instead of through Create, because a refused set-up would leave no
            // object from which to read the settings.
            MPEG::implEncoderLayer2 e(s);
            e.Init(); // the library may refuse odd combinations; the clamp comes first
            EXPECT_EQ(e.GetSettings().bitrate, c.expected);
        }
        else
        {
            MPEG::implEncoderLayer3 e(s);
            e.Init();
            EXPECT_EQ(e.GetSettings().bitrate, c.expected);
        }
    }
}

// Float samples LAME cannot take (not a number, infinite, or magnitudes its
// psychoacoustic model overflows on, from about 10^6 up) made the library
// assert and end the process. The Layer III wrapper holds them to full
// scale, not-a-number as silence: the stream equals the one of the cleaned
// samples, which the library gets as they are. Layer II takes them as well.
TEST(Mpeg1EncoderTest, SamplesBeyondWhatTheLibraryTakesAreHeldToFullScale)
{
    struct Bad
    {
        const char* name;
        double value;
        // What Layer III is expected to make of value: NaN becomes silence, and the others go to
        // the nearer end of full scale. 1.25 shows that limiting starts at full scale, not at the
        // magnitudes that trouble the library.
        double cleaned;
    };
    const Bad bads[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0.0},
        {"+inf", std::numeric_limits<double>::infinity(), 1.0},
        {"-inf", -std::numeric_limits<double>::infinity(), -1.0},
        {"1e7", 1e7, 1.0},
        {"-1e300", -1e300, -1.0},
        {"just over full scale", 1.25, 1.0},
    };
    for (const EncoderSettings& s : {Layer2Stereo48k(), Layer3Stereo44k(128)})
    {
        for (const std::uint32_t channels : {1u, 2u})
        {
            EncoderSettings settings = s;
            settings.channels = static_cast<std::int32_t>(channels);
            // Mode and channel count must agree, since Validate refuses one Layer III channel
            // without mono mode.
            settings.mode = channels == 1 ? MPEG::kModeMono : MPEG::kModeStereo;
            ASSERT_TRUE(settings.Validate());
            for (const Bad& bad : bads)
            {
                // Every 97th sample of each channel replaced, from the first
                // frame on.
                const auto make = [&](double replacement)
                {
                    // The signal is the same on each call, so the dirty and the clean set differ
                    // just in the replaced samples.
                    Inputs in = MakeInputs(s.layer, channels);
                    const auto put = [&](auto& block, std::size_t i)
                    { block[i] = static_cast<std::decay_t<decltype(block[i])>>(replacement); };
                    // The step counts values, not frames. As 97 is odd, stereo replacements
                    // alternate between the channels: value 0 is channel 0 of frame 0, value 97 is
                    // channel 1 of frame 48, value 194 is channel 0 of frame 97.
                    for (std::size_t i = 0; i < in.f32.inter.size(); i += 97)
                    {
                        put(in.f32.inter, i);
                        put(in.f64.inter, i);
                    }
                    // Here both channels are replaced in the same frames, 0, 97, 194 and on, so in
                    // stereo the separate stream differs from the interleaved one and must be
                    // compared within its own layout.
                    for (std::size_t i = 0; i < in.f32.left.size(); i += 97)
                    {
                        put(in.f32.left, i);
                        put(in.f32.right, i);
                        put(in.f64.left, i);
                        put(in.f64.right, i);
                    }
                    return in;
                };
                const Inputs dirty = make(bad.value);
                const Inputs clean = make(bad.cleaned);
                for (const Kind kind : {Kind::Float, Kind::Double})
                {
                    for (const bool interleaved : {true, false})
                    {
                        SCOPED_TRACE(std::string("layer ") + std::to_string(s.layer) + " " +
                                     std::to_string(channels) + " ch " + bad.name + " " + KindName(kind) +
                                     (interleaved ? " interleaved" : " separate"));
                        auto e = Encoder::Create(settings);
                        ASSERT_NE(e, nullptr);
                        const auto ours = EncodeAllOurs(*e, kind, interleaved, dirty, channels);
                        EXPECT_FALSE(ours.empty());
                        // For Layer III the reference is a second wrapper fed with the cleaned
                        // samples. Layer II only has to get through the calls and give a stream.
                        if (s.layer == 3)
                        {
                            auto reference = Encoder::Create(settings);
                            ASSERT_NE(reference, nullptr);
                            EXPECT_TRUE(ours == EncodeAllOurs(*reference, kind, interleaved, clean, channels));
                        }
                    }
                }
            }
        }
    }
}

// A scale LAME cannot take made the first loud block end the process (an
// assertion in its quantiser or psychoacoustic model from a factor of about
// 3,000 on full-scale noise; always for not a number or infinity). Such a
// scale is refused by Validate and by the encoder's set-up; the largest one
// taken encodes full-scale noise at the lowest bit rates.
TEST(Mpeg1EncoderTest, Layer3ScaleOutsideItsRangeIsRefusedInsteadOfAborting)
{
    struct Case
    {
        const char* name;
        double scale;
        bool validated;
        // Zero is the one row where the two columns differ: Validate refuses it and the set-up
        // takes it.
        bool created; // without Validate
    };
    // nextafter gives the next double above the limit. A check made after narrowing the scale to
    // float could miss so small a step.
    const Case cases[] = {
        {"1", 1.0, true, true},
        {"the largest", MPEG::kMaxLayer3Scale, true, true},
        {"0 (Validate only wants it above 0)", 0.0, false, true},
        {"just above the largest", std::nextafter(MPEG::kMaxLayer3Scale, 1e9), false, false},
        {"10,000", 1e4, false, false},
        {"1e6", 1e6, false, false},
        {"1e30", 1e30, false, false},
        {"infinity", std::numeric_limits<double>::infinity(), false, false},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false, false},
        {"negative", -2.0, false, false},
    };
    struct Stream
    {
        std::int32_t rate;
        std::uint32_t channels;
        std::int32_t kbps;
        std::uint32_t flags;
    };
    // Pairs the low end of the bit rates with the three kinds of rate control: 8 kbit/s at the low
    // sample rates and 32 at 44,100 and 48,000 Hz, where the Layer III table begins.
    const Stream streams[] = {
        {8000, 1, 8, MPEG::kEncCbr},  {8000, 2, 8, MPEG::kEncCbr},   {44100, 2, 32, MPEG::kEncCbr},
        {22050, 2, 8, MPEG::kEncVbr}, {48000, 2, 32, MPEG::kEncAbr},
    };
    for (const Case& c : cases)
    {
        for (const Stream& st : streams)
        {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(st.rate) + " Hz, " + std::to_string(st.kbps) +
                         " kbit/s, flags " + std::to_string(st.flags));
            EncoderSettings s;
            s.SetDefaults(3);
            s.sampleRateIn = st.rate;
            s.channels = static_cast<std::int32_t>(st.channels);
            s.mode = st.channels == 1 ? MPEG::kModeMono : MPEG::kModeJointStereo;
            s.bitrate = st.kbps;
            s.flags = st.flags;
            s.scale = c.scale;
            // Validate works on a copy, so its corrections do not reach Create, which has to judge
            // the scale by itself.
            EncoderSettings validated = s;
            EXPECT_EQ(validated.Validate(), c.validated);
            auto e = Encoder::Create(s);
            ASSERT_EQ(e != nullptr, c.created);
            if (!e)
                continue;
            // Half a second of full-scale noise, both signs at the extremes.
            std::vector<std::int16_t> noise(static_cast<std::size_t>(st.rate / 2) * st.channels);
            // The fixed start value makes the noise the same in each run. The generator wraps at
            // 32 bits, and its top bit picks the sign because the low bits of such generators
            // repeat after short periods.
            std::uint32_t x = 12345;
            for (auto& v : noise)
            {
                x = x * 1103515245u + 12345u;
                v = (x >> 31) != 0 ? std::int16_t{32767} : std::int16_t{-32768};
            }
            // Room is estimated for a full second although half a second is encoded. The bytes are
            // not compared: the point is that both calls return with kEncOk.
            std::vector<std::uint8_t> out(e->GetMaxOutputBytes(static_cast<std::uint32_t>(st.rate)));
            std::uint32_t written = 0;
            EXPECT_EQ(e->EncodeInterleavedInt16(noise.data(), static_cast<std::uint32_t>(st.rate / 2), out.data(),
                                                static_cast<std::uint32_t>(out.size()), written),
                      MPEG::kEncOk);
            EXPECT_EQ(e->Flush(out.data(), static_cast<std::uint32_t>(out.size()), written), MPEG::kEncOk);
        }
    }
}

// Calls that cannot be carried out return kEncFailed, write nothing and
// leave the encoder usable.
TEST(Mpeg1EncoderTest, BadCallsFailWithoutTouchingTheStream)
{
    for (const EncoderSettings& s : {Layer2Stereo48k(), Layer3Stereo44k(128)})
    {
        SCOPED_TRACE(s.layer);
        const Inputs in = MakeInputs(s.layer, 2);
        auto e = Encoder::Create(s);
        ASSERT_NE(e, nullptr);
        std::vector<std::uint8_t> out(1 << 16);
        const auto cap = static_cast<std::uint32_t>(out.size());
        // Starts at 5 so that the reset to 0 by the failed call can be seen.
        std::uint32_t written = 5;
        const std::int16_t* l = in.s16.left.data();
        EXPECT_EQ(e->EncodeInterleavedInt16(nullptr, 10, out.data(), cap, written), MPEG::kEncFailed);
        EXPECT_EQ(written, 0u);
        EXPECT_EQ(e->EncodeInt16(l, nullptr, 10, out.data(), cap, written), MPEG::kEncFailed);
        EXPECT_EQ(e->EncodeDouble(nullptr, nullptr, 10, out.data(), cap, written), MPEG::kEncFailed);
        // 0x80000000 is one more than the largest 32-bit int, the type in which the libraries
        // count samples, and would turn negative there. The call must be refused before the input
        // is read, since the array holds 5289 frames.
        EXPECT_EQ(e->EncodeInterleavedFloat(in.f32.inter.data(), 0x80000000u, out.data(), cap, written),
                  MPEG::kEncFailed);
        // Nothing of that reached the library: the stream equals a fresh one.
        auto fresh = Encoder::Create(s);
        const auto a = EncodeAllOurs(*e, Kind::Int16, true, in, 2);
        // Serves twice: for the encoder that had the failed calls and, further down, for the one
        // reopened after Close.
        const auto b = EncodeAllOurs(*fresh, Kind::Int16, true, in, 2);
        EXPECT_TRUE(a == b);

        // Closed: every call fails; Init makes it usable again, from scratch.
        e->Close();
        e->Close();
        EXPECT_EQ(e->EncodeInterleavedInt16(in.s16.inter.data(), 10, out.data(), cap, written), MPEG::kEncFailed);
        EXPECT_EQ(e->Flush(out.data(), cap, written), MPEG::kEncFailed);
        EXPECT_EQ(written, 0u);
        ASSERT_EQ(e->Init(), MPEG::kEncOk);
        // Init must drop all state of the earlier stream; leftover filter state or pending samples
        // would make the bytes differ from b.
        EXPECT_TRUE(EncodeAllOurs(*e, Kind::Int16, true, in, 2) == b);
    }
}
} // namespace
