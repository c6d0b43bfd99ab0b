/*
 * Encodes PCM into Layer II frames through a TwoLAME handle. Open checks and clamps the settings
 * and builds the handle, which Encode and Flush then pass on, so it must succeed first. An
 * encoding call converts its blocks where needed and picks the entry point by sample type. The
 * count of samples left in an unfinished frame links the calls: Encode updates it, CallRoom sizes
 * the next output from it, and Flush and Close reset it.
 */
#include "codecs/Mpeg1EncoderLayer2.h"

#include <twolame.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <tuple>
#include <vector>

#include "codecs/Mpeg1EncoderLibrary.h"
#include "dsp/SampleConvert.h"

namespace MPEG
{
namespace
{
constexpr std::uint32_t kFrameSamples = 1152;
// Frame size assumed while TwoLAME has not determined its own.
constexpr std::uint32_t kUnknownFrameBytes = 2048;

// 16-bit samples held in 32-bit integers, limited to the 16-bit range.
void SaturateToInt16(std::int16_t* dst, const std::int32_t* src, std::size_t n)
{
    // Clamping comes before the narrowing cast: 40000 becomes 32767, where the cast alone would
    // wrap it to -25536.
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(src[i], INT16_MIN, INT16_MAX));
}

bool IsLayer2InputRate(std::int32_t rate)
{
    // The lower three are the MPEG-2 rates and the upper three the MPEG-1 rates; Open splits its
    // bit rate limits at the same border.
    return rate == 16000 || rate == 22050 || rate == 24000 || rate == 32000 || rate == 44100 || rate == 48000;
}

// A Layer II frame holds 1,152 samples: 144 x bit rate / rate bytes, at most
// at the largest bit rate of any table, plus a padding byte.
std::size_t MaxFrameBytes(const EncoderSettings& settings)
{
    const std::int32_t rate = settings.sampleRateOut != 0 ? settings.sampleRateOut : settings.sampleRateIn;
    // At 44100 Hz this is 55296000 / 44100 = 1253, plus 1, so 1254 bytes. The floor of 8000 keeps
    // a zero or negative rate from reaching the division.
    return static_cast<std::size_t>(144u * 384000u / static_cast<std::uint32_t>(std::max(rate, 8000)) + 1u);
}

// TwoLAME's entry points by the sample types they take: 16-bit integers and
// 32-bit floats only.
constexpr std::tuple kTwoLameInterleaved{&twolame_encode_buffer_interleaved,
                                         &twolame_encode_buffer_float32_interleaved};
constexpr std::tuple kTwoLamePlanar{&twolame_encode_buffer, &twolame_encode_buffer_float32};

// The base calls Convert, Interleaved and Planar through a static_cast to this class, so they are
// not virtual but must stay public and keep their signatures.
class TwoLame final : public impl::EncoderLibrary<TwoLame>
{
public:
    ~TwoLame() override { Close(); }

    std::uint32_t Open(EncoderSettings& s, std::uint32_t& channelsOut) override;

    void Close() override
    {
        // The null check lets Close run repeatedly, for example after a failed Open and again from
        // the destructor.
        if (m_options != nullptr)
            twolame_close(&m_options);
        m_options = nullptr;
        m_pendingSamples = 0;
    }

    std::uint64_t MaxOutputBytes(const EncoderSettings& /*settings*/, std::uint32_t samplesPerChannel) const override
    {
        int frameBytes = m_options != nullptr ? twolame_get_framelength(m_options) : 0;
        const std::uint64_t f = frameBytes > 0 ? static_cast<std::uint64_t>(frameBytes) : kUnknownFrameBytes;
        const std::uint64_t frames =
            samplesPerChannel == 0 ? 1 : (std::uint64_t{samplesPerChannel} + kFrameSamples - 1) / kFrameSamples;
        // Before Open, 1153 samples round up to 2 frames, giving 2048 x (2 + 4) = 12288 bytes; a
        // count of 0 is sized as one frame.
        return f * (frames + 4);
    }

    // Room for every frame this call completes, and one more.
    std::uint64_t CallRoom(const EncoderSettings& settings, std::uint32_t count) const override
    {
        // With 1000 samples pending and 200 new ones, 1200 / 1152 completes 1 frame, so room for 2
        // is reserved. The sum is 64-bit so that a large count cannot wrap.
        const std::uint64_t frames = (std::uint64_t{m_pendingSamples} + count) / kFrameSamples + 1;
        return frames * MaxFrameBytes(settings);
    }

    int Encode(const impl::CallSamples& samples, std::uint32_t count, std::uint32_t channels, int n,
               unsigned char* dst, int room) override
    {
        // The qualified name runs the base's conversion and dispatch; an unqualified call would
        // recurse into this override.
        const int r = EncoderLibrary::Encode(samples, count, channels, n, dst, room);
        // Only the remainder of a frame stays pending: 1000 + 200 leaves 48. A failed call leaves
        // the count as it was.
        if (r >= 0)
            m_pendingSamples = static_cast<std::uint32_t>((std::uint64_t{m_pendingSamples} + count) % kFrameSamples);
        return r;
    }

    // TwoLAME pads what it holds to one whole frame.
    std::size_t FlushRoom(const EncoderSettings& settings) const override { return 2 * MaxFrameBytes(settings); }

    int Flush(unsigned char* dst, int room) override
    {
        const int r = twolame_encode_flush(m_options, dst, room);
        if (r >= 0)
            m_pendingSamples = 0;
        return r;
    }

    std::uint32_t Failure(int error) const override { return error == -2 ? kEncOutputTooSmall : kEncFailed; }

    // Doubles become floats, 32-bit integers (16-bit samples) 16-bit with
    // saturation.
    const float* Convert(const double* src, std::size_t n, std::size_t block)
    {
        // Left and right need separate copies because both pointers are in use during one library
        // call. The next conversion into the same block overwrites the data.
        return impl::ConvertedCopy(m_floats[block], src, n, [](float* to, const double* from, std::size_t k)
                                   { dsp::ConvertToFloat(to, from, k, 1, 64, true); });
    }
    const std::int16_t* Convert(const std::int32_t* src, std::size_t n, std::size_t block)
    {
        return impl::ConvertedCopy(m_shorts[block], src, n, &SaturateToInt16);
    }
    // Overload resolution prefers the two non-template versions for double and 32-bit input, so
    // 16-bit and float blocks land here and are passed on without a copy.
    template <class T> static const T* Convert(const T* src, std::size_t /*n*/, std::size_t /*block*/) { return src; }

    template <class T>
    int Interleaved(const T* samples, std::uint32_t /*channels*/, int n, unsigned char* dst, int room)
    {
        // The entry is chosen at compile time by pointer type; a type that neither entry takes
        // fails to compile. The channel count is not passed because TwoLAME got it in Open.
        return impl::CallEntry(kTwoLameInterleaved, m_options, samples, n, dst, room);
    }
    template <class T> int Planar(const T* left, const T* right, int n, unsigned char* dst, int room)
    {
        return impl::CallEntry(kTwoLamePlanar, m_options, left, right, n, dst, room);
    }

private:
    twolame_options_struct* m_options = nullptr;
    std::uint32_t m_pendingSamples = 0; // input samples per channel TwoLAME holds
    // Converted copies of the interleaved or left block, and of the right one.
    std::array<std::vector<float>, 2> m_floats;
    std::array<std::vector<std::int16_t>, 2> m_shorts;
};
} // namespace

implEncoderLayer2::implEncoderLayer2(const EncoderSettings& settings)
    : impl::EncoderLayer(settings, std::make_shared<TwoLame>())
{
    impl::AcquireLayer2Tables();
}

implEncoderLayer2::~implEncoderLayer2()
{
    // The handle is closed before the tables are released; the base destructor would run only
    // after this body.
    Close();
    impl::ReleaseLayer2Tables();
}

// Expects a closed object, since m_options is overwritten. The settings are adjusted in place, and
// channelsOut is written only on success.
std::uint32_t TwoLame::Open(EncoderSettings& s, std::uint32_t& channelsOut)
{
    // No resampling is offered: the output rate must be 0, meaning the input rate, or equal to it.
    if (s.sampleRateOut != 0 && s.sampleRateOut != s.sampleRateIn)
        return kEncFailed;
    if (!IsLayer2InputRate(s.sampleRateIn) || s.scale < 0.0)
        return kEncFailed;

    // At 22050 Hz a request for 256 becomes 160; at 44100 Hz a request for 8 becomes 32.
    s.bitrate = s.sampleRateIn < 32000 ? std::clamp(s.bitrate, 8, 160) : std::clamp(s.bitrate, 32, 384);
    const bool vbr = (s.flags & kEncVbr) != 0;
    // 0 means no maximum and stays so.
    if (vbr && s.maxBitrate != 0 && s.maxBitrate < s.bitrate)
        s.maxBitrate = s.bitrate;
    // Average bit rate is refused, as is a maximum without variable bit rate. A channel count of 0
    // is accepted and leaves the choice to the mode.
    if ((s.flags & kEncAbr) != 0 || (s.maxBitrate != 0 && !vbr) || s.channels > 2 || s.channels < 0)
        return kEncFailed;
    s.quality = std::min(s.quality, 100);
    s.vbrQuality = std::min(s.vbrQuality, 20);

    m_options = twolame_init();
    if (m_options == nullptr)
        return kEncFailed;

    // The library reports through stderr otherwise; results come back as codes.
    twolame_set_verbosity(m_options, 0);
    twolame_set_in_samplerate(m_options, s.sampleRateIn);
    twolame_set_out_samplerate(m_options, s.sampleRateOut != 0 ? s.sampleRateOut : s.sampleRateIn);
    int channels = 2;
    TWOLAME_MPEG_mode mode = TWOLAME_STEREO;
    switch (s.mode)
    {
    case kModeJointStereo:
        mode = TWOLAME_JOINT_STEREO;
        break;
    case kModeDualChannel:
        mode = TWOLAME_DUAL_CHANNEL;
        break;
    case kModeMono:
        mode = TWOLAME_MONO;
        channels = 1;
        break;
    default:
        break;
    }
    // An explicit count overrides the one implied by the mode, so mono mode can still take
    // two-channel input.
    if (s.channels != 0)
        channels = s.channels;
    twolame_set_num_channels(m_options, channels);
    twolame_set_mode(m_options, mode);
    twolame_set_bitrate(m_options, s.bitrate);
    twolame_set_psymodel(m_options, 3);
    if (s.quality != 0)
    {
        twolame_set_quick_mode(m_options, 1);
        // Quick mode reuses psychoacoustic results across frames. Quality 4 gives a count of 5,
        // and the upper limit of 100 gives 101; quality 0 turns the shortcut off.
        twolame_set_quick_count(m_options, s.quality + 1);
    }
    else
    {
        twolame_set_quick_mode(m_options, 0);
    }
    twolame_set_padding(m_options, TWOLAME_PAD_NO);
    if (vbr)
    {
        twolame_set_VBR(m_options, 1);
        if (s.maxBitrate != 0)
            twolame_set_VBR_max_bitrate_kbps(m_options, s.maxBitrate);
        twolame_set_VBR_level(m_options, static_cast<float>(s.vbrQuality));
    }
    else
    {
        twolame_set_VBR(m_options, 0);
    }
    twolame_set_copyright(m_options, (s.flags & kEncCopyright) != 0 ? 1 : 0);
    twolame_set_original(m_options, (s.flags & kEncOriginal) != 0 ? 1 : 0);
    twolame_set_error_protection(m_options, (s.flags & kEncErrorProtection) != 0 ? 1 : 0);
    twolame_set_scale(m_options, static_cast<float>(s.scale));
    twolame_set_emphasis(m_options, TWOLAME_EMPHASIS_N);
    if (twolame_init_params(m_options) != 0)
    {
        // Encoding with refused parameters is undefined in the library.
        Close();
        return kEncFailed;
    }
    // Read back from the library because this count decides how many interleaved values are
    // converted: 1152 samples per channel in stereo are 2304 values.
    channelsOut = static_cast<std::uint32_t>(twolame_get_num_channels(m_options));
    return kEncOk;
}
} // namespace MPEG
