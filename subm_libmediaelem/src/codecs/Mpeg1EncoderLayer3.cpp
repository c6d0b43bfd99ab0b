#include "codecs/Mpeg1EncoderLayer3.h"

#include <lame.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <memory>
#include <tuple>
#include <vector>

#include "codecs/Mpeg1EncoderLibrary.h"

namespace MPEG
{
namespace
{
// LAME's own figure for the bytes a flush, or any call, may add on top of
// the frames of its input.
constexpr std::uint64_t kLameSlackBytes = 7200;

// 24-bit samples held in 32-bit integers onto LAME's 32-bit full scale,
// limited to the 32-bit range.
void ShiftToFullScale(std::int32_t* dst, const std::int32_t* src, std::size_t n)
{
    constexpr std::int32_t kMax24 = (1 << 23) - 1;
    constexpr std::int32_t kMin24 = -(1 << 23);
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::int32_t v = src[i];
        dst[i] = v > kMax24   ? INT32_MAX
                 : v < kMin24 ? INT32_MIN
                              : static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 8);
    }
}

// LAME's psychoacoustic model asserts on samples that are not numbers, and
// on magnitudes far beyond full scale (about 10^6 times it), and so ends the
// process. Float input is held to full scale (+-1.0) as the integer inputs
// are; a sample that is not a number becomes silence. Blocks within full
// scale, the normal case, go to the library as they are.
template <class T>
bool WithinFullScale(const T* src, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (!(src[i] >= T(-1) && src[i] <= T(1))) // false for NaN
            return false;
    return true;
}

template <class T>
const T* FullScaleBlock(const T* src, std::size_t n, std::vector<T>& copy)
{
    if (src == nullptr || WithinFullScale(src, n))
        return src;
    copy.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        copy[i] = std::isnan(src[i]) ? T(0) : std::clamp(src[i], T(-1), T(1));
    return copy.data();
}

// LAME prints to stderr unless given its own report functions.
void Quiet(const char* /*format*/, va_list /*args*/) {}

std::uint32_t MapResult(int r)
{
    if (r == -1)
        return kEncOutputTooSmall;
    if (r == -2)
        return kEncOutOfMemory;
    return kEncFailed;
}

// The library takes the interleaved 16-bit block as non-const but only reads
// it.
int EncodeInterleavedShorts(lame_t flags, const short* pcm, int n, unsigned char* dst, int room)
{
    return lame_encode_buffer_interleaved(flags, const_cast<short*>(pcm), n, dst, room);
}

// LAME's entry points by the sample types they take.
constexpr std::tuple kLameInterleaved{&lame_encode_buffer_interleaved_ieee_double,
                                      &lame_encode_buffer_interleaved_ieee_float, &lame_encode_buffer_interleaved_int,
                                      &EncodeInterleavedShorts};
constexpr std::tuple kLamePlanar{&lame_encode_buffer_ieee_double, &lame_encode_buffer_ieee_float,
                                 &lame_encode_buffer_int, &lame_encode_buffer};

class Lame final : public impl::EncoderLibrary<Lame>
{
public:
    ~Lame() override { Close(); }

    std::uint32_t Open(EncoderSettings& s, std::uint32_t& channelsOut) override;

    void Close() override
    {
        if (m_flags != nullptr)
            lame_close(m_flags);
        m_flags = nullptr;
    }

    std::uint64_t MaxOutputBytes(const EncoderSettings& s, std::uint32_t samplesPerChannel) const override;

    // LAME's worst case: 1.25 bytes per input sample at the output rate plus
    // its slack.
    std::uint64_t CallRoom(const EncoderSettings& settings, std::uint32_t count) const override
    {
        const std::int32_t in = settings.sampleRateIn;
        const std::int32_t out = settings.sampleRateOut != 0 ? settings.sampleRateOut : in;
        const std::uint64_t perChannel =
            in > 0 && out > in
                ? (std::uint64_t{count} * static_cast<std::uint32_t>(out) + static_cast<std::uint32_t>(in) - 1) /
                      static_cast<std::uint32_t>(in)
                : count;
        return (perChannel * 5 + 3) / 4 + kLameSlackBytes;
    }

    // What LAME still holds: its unsent bytes plus the padded last frames.
    std::size_t FlushRoom(const EncoderSettings& /*settings*/) const override
    {
        const std::uint64_t held = static_cast<std::uint64_t>(std::max(0, lame_get_size_mp3buffer(m_flags)));
        const std::uint64_t pending = static_cast<std::uint64_t>(std::max(0, lame_get_mf_samples_to_encode(m_flags)));
        return static_cast<std::size_t>(held + (pending + 2 * 1152) * 5 / 4 + 4 * kLameSlackBytes);
    }

    int Flush(unsigned char* dst, int room) override { return lame_encode_flush(m_flags, dst, room); }

    std::uint32_t Failure(int error) const override { return MapResult(error); }

    // 32-bit integers (24-bit samples) are shifted to LAME's full scale,
    // floats held to it.
    const double* Convert(const double* src, std::size_t n, std::size_t block)
    {
        return FullScaleBlock(src, n, m_doubles[block]);
    }
    const float* Convert(const float* src, std::size_t n, std::size_t block)
    {
        return FullScaleBlock(src, n, m_floats[block]);
    }
    const std::int32_t* Convert(const std::int32_t* src, std::size_t n, std::size_t block)
    {
        return impl::ConvertedCopy(m_ints[block], src, n, &ShiftToFullScale);
    }
    static const std::int16_t* Convert(const std::int16_t* src, std::size_t /*n*/, std::size_t /*block*/)
    {
        return src;
    }

    // A single channel goes to the per-channel entry points: LAME's
    // interleaved ones read a pair of samples per frame whatever the channel
    // count.
    template <class T> int Interleaved(const T* samples, std::uint32_t channels, int n, unsigned char* dst, int room)
    {
        if (channels == 1)
            return Planar(samples, samples, n, dst, room);
        return impl::CallEntry(kLameInterleaved, m_flags, samples, n, dst, room);
    }
    template <class T> int Planar(const T* left, const T* right, int n, unsigned char* dst, int room)
    {
        return impl::CallEntry(kLamePlanar, m_flags, left, right, n, dst, room);
    }

private:
    lame_global_struct* m_flags = nullptr;
    // Copies of the interleaved or left block, and of the right one: the
    // full-scale copies of 24-bit input, and of float input that left full
    // scale.
    std::array<std::vector<std::int32_t>, 2> m_ints;
    std::array<std::vector<float>, 2> m_floats;
    std::array<std::vector<double>, 2> m_doubles;
};
} // namespace

implEncoderLayer3::implEncoderLayer3(const EncoderSettings& settings)
    : impl::EncoderLayer(settings, std::make_shared<Lame>())
{
    impl::AcquireLayer3Tables();
}

implEncoderLayer3::~implEncoderLayer3()
{
    Close();
    impl::ReleaseLayer3Tables();
}

std::uint32_t Lame::Open(EncoderSettings& s, std::uint32_t& channelsOut)
{
    const bool vbr = (s.flags & kEncVbr) != 0;
    // A scale the library cannot take would end the process at the first
    // loud block: refused here (false for not a number, too).
    const bool scaleUsable = s.scale >= 0.0 && s.scale <= kMaxLayer3Scale;
    if (s.channels > 2 || s.channels < 0 || (s.maxBitrate != 0 && !vbr) || !scaleUsable)
        return kEncFailed;
    s.bitrate = std::clamp(s.bitrate, 8, 320);
    // 0 means no maximum and stays so.
    if (vbr && s.maxBitrate != 0 && s.maxBitrate < s.bitrate)
        s.maxBitrate = s.bitrate;
    s.quality = std::min(s.quality, 9);
    s.vbrQuality = std::min(s.vbrQuality, 9);

    m_flags = lame_init();
    if (m_flags == nullptr)
        return kEncFailed;

    lame_set_errorf(m_flags, &Quiet);
    lame_set_debugf(m_flags, &Quiet);
    lame_set_msgf(m_flags, &Quiet);
    // A rate the setter refuses would leave LAME's default in place and
    // encode at a rate nobody asked for. Without a chosen output rate, an
    // input rate that MPEG audio lacks leaves LAME to pick the output rate.
    const bool inRefused = lame_set_in_samplerate(m_flags, s.sampleRateIn) != 0;
    const bool outRefused =
        lame_set_out_samplerate(m_flags, s.sampleRateOut != 0 ? s.sampleRateOut : s.sampleRateIn) != 0;
    if (inRefused || (outRefused && s.sampleRateOut != 0))
    {
        Close();
        return kEncFailed;
    }
    int channels = 2;
    MPEG_mode mode = STEREO;
    switch (s.mode)
    {
    case kModeJointStereo:
        mode = JOINT_STEREO;
        break;
    case kModeDualChannel:
        // LAME has no dual-channel coding; forced mid/side stands in.
        lame_set_force_ms(m_flags, 1);
        break;
    case kModeMono:
        mode = MONO;
        channels = 1;
        break;
    default:
        break;
    }
    if (s.channels != 0)
        channels = s.channels;
    lame_set_num_channels(m_flags, channels);
    lame_set_mode(m_flags, mode);
    lame_set_brate(m_flags, s.bitrate);
    lame_set_quality(m_flags, s.quality);
    if (vbr)
    {
        lame_set_VBR_q(m_flags, s.vbrQuality);
        lame_set_VBR(m_flags, (s.flags & kEncVbrOld) != 0 ? vbr_rh : vbr_mtrh);
        if (s.maxBitrate != 0)
            lame_set_VBR_max_bitrate_kbps(m_flags, s.maxBitrate);
        lame_set_VBR_min_bitrate_kbps(m_flags, s.bitrate);
        lame_set_disable_reservoir(m_flags, (s.flags & kEncNoBitReservoir) != 0 ? 1 : 0);
        lame_set_VBR_hard_min(m_flags, (s.flags & kEncVbrHardMin) != 0 ? 1 : 0);
    }
    else if ((s.flags & kEncAbr) != 0)
    {
        lame_set_VBR(m_flags, vbr_abr);
        lame_set_VBR_mean_bitrate_kbps(m_flags, s.bitrate);
    }
    else
    {
        lame_set_VBR(m_flags, vbr_off);
    }
    lame_set_strict_ISO(m_flags, (s.flags & kEncStrictIso) != 0 ? 1 : 0);
    lame_set_copyright(m_flags, (s.flags & kEncCopyright) != 0 ? 1 : 0);
    lame_set_original(m_flags, (s.flags & kEncOriginal) != 0 ? 1 : 0);
    lame_set_extension(m_flags, (s.flags & kEncPrivateExtension) != 0 ? 1 : 0);
    lame_set_error_protection(m_flags, (s.flags & kEncErrorProtection) != 0 ? 1 : 0);
    lame_set_bWriteVbrTag(m_flags, (s.flags & kEncWriteVbrTag) != 0 ? 1 : 0);
    lame_set_write_id3tag_automatic(m_flags, (s.flags & kEncWriteId3Auto) != 0 ? 1 : 0);
    lame_set_scale(m_flags, static_cast<float>(s.scale));
    lame_set_emphasis(m_flags, 0);
    if (lame_init_params(m_flags) < 0)
    {
        // Encoding with refused parameters is undefined in the library.
        Close();
        return kEncFailed;
    }
    channelsOut = static_cast<std::uint32_t>(lame_get_num_channels(m_flags));
    return kEncOk;
}

std::uint64_t Lame::MaxOutputBytes(const EncoderSettings& s, std::uint32_t samplesPerChannel) const
{
    std::uint64_t total = kLameSlackBytes;
    if (samplesPerChannel != 0)
    {
        std::int64_t rate = s.sampleRateOut != 0 ? s.sampleRateOut : s.sampleRateIn != 0 ? s.sampleRateIn : 8000;
        std::int64_t k = (s.flags & kEncVbr) != 0   ? s.maxBitrate
                         : (s.flags & kEncAbr) != 0 ? std::int64_t{s.bitrate} * 2
                                                    : s.bitrate;
        if (k <= 0)
            k = rate <= 24000 ? 160 : 320;
        if (rate <= 0)
            rate = 8000;
        total += std::uint64_t{samplesPerChannel} * static_cast<std::uint64_t>(k) * 1000 /
                 static_cast<std::uint64_t>(rate) / 8;
    }
    return total;
}
} // namespace MPEG
