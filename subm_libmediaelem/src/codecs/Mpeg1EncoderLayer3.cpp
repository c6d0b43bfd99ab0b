#include "codecs/Mpeg1EncoderLayer3.h"

#include <lame.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>

#include "codecs/Mpeg1EncoderChannels.h"

namespace MPEG
{
namespace
{
// Counts beyond this would not fit the library's int arguments (interleaved
// stereo passes twice as many values).
constexpr std::uint32_t kMaxCount = INT_MAX / 2;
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
} // namespace

implEncoderLayer3::implEncoderLayer3(const EncoderSettings& settings) : m_settings(settings)
{
    impl::AcquireLayer3Tables();
}

implEncoderLayer3::~implEncoderLayer3()
{
    Close();
    impl::ReleaseLayer3Tables();
}

void implEncoderLayer3::Close()
{
    if (m_opened)
    {
        lame_close(m_flags);
        m_flags = nullptr;
    }
    m_opened = false;
    m_channels = 0;
    m_out.Clear();
}

std::uint32_t implEncoderLayer3::Init()
{
    Close();
    EncoderSettings& s = m_settings;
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
    m_opened = true;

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
    m_channels = static_cast<std::uint32_t>(lame_get_num_channels(m_flags));
    return kEncOk;
}

std::uint32_t implEncoderLayer3::GetMaxOutputBytes(std::uint32_t samplesPerChannel) const
{
    const EncoderSettings& s = m_settings;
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
    total += m_out.Size();
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
}

template <class Call>
std::uint32_t implEncoderLayer3::Run(std::uint32_t count, bool inputOk, Call&& call, std::uint8_t* output,
                                     std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    if (!m_opened || count > kMaxCount || (count != 0 && !inputOk))
        return kEncFailed;
    if (count != 0)
    {
        // LAME's worst case: 1.25 bytes per input sample at the output rate
        // plus its slack.
        const std::int32_t in = m_settings.sampleRateIn;
        const std::int32_t out = m_settings.sampleRateOut != 0 ? m_settings.sampleRateOut : in;
        const std::uint64_t perChannel =
            in > 0 && out > in
                ? (std::uint64_t{count} * static_cast<std::uint32_t>(out) + static_cast<std::uint32_t>(in) - 1) /
                      static_cast<std::uint32_t>(in)
                : count;
        const std::uint64_t room = (perChannel * 5 + 3) / 4 + kLameSlackBytes;
        if (room > INT_MAX)
            return kEncFailed;
        const int r = call(m_out.Reserve(room), static_cast<int>(room), static_cast<int>(count));
        if (r < 0)
            return MapResult(r);
        m_out.Commit(static_cast<std::size_t>(r));
    }
    return m_out.Deliver(output, capacity, written);
}

// A single channel goes to the per-channel entry points: LAME's interleaved
// ones read a pair of samples per frame whatever the channel count.

std::uint32_t implEncoderLayer3::EncodeInterleavedDouble(const double* samples, std::uint32_t count,
                                                         std::uint8_t* output, std::uint32_t capacity,
                                                         std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        {
            const double* in = FullScaleBlock(samples, std::size_t{count} * m_channels, m_doubles);
            if (m_channels == 1)
                return lame_encode_buffer_ieee_double(m_flags, in, in, n, dst, room);
            return lame_encode_buffer_interleaved_ieee_double(m_flags, in, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeInterleavedFloat(const float* samples, std::uint32_t count, std::uint8_t* output,
                                                        std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        {
            const float* in = FullScaleBlock(samples, std::size_t{count} * m_channels, m_floats);
            if (m_channels == 1)
                return lame_encode_buffer_ieee_float(m_flags, in, in, n, dst, room);
            return lame_encode_buffer_interleaved_ieee_float(m_flags, in, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeInterleavedInt32(const std::int32_t* samples, std::uint32_t count,
                                                        std::uint8_t* output, std::uint32_t capacity,
                                                        std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        {
            m_ints.resize(std::size_t{count} * m_channels);
            ShiftToFullScale(m_ints.data(), samples, m_ints.size());
            if (m_channels == 1)
                return lame_encode_buffer_int(m_flags, m_ints.data(), m_ints.data(), n, dst, room);
            return lame_encode_buffer_interleaved_int(m_flags, m_ints.data(), n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeInterleavedInt16(const std::int16_t* samples, std::uint32_t count,
                                                        std::uint8_t* output, std::uint32_t capacity,
                                                        std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        {
            if (m_channels == 1)
                return lame_encode_buffer(m_flags, samples, samples, n, dst, room);
            // The library takes the block as non-const but only reads it.
            return lame_encode_buffer_interleaved(m_flags, const_cast<std::int16_t*>(samples), n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeDouble(const double* left, const double* right, std::uint32_t count,
                                              std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::PassChannelBlocks(FullScaleBlock(left, count, m_doubles),
                                                        FullScaleBlock(right, count, m_doublesRight), m_channels);
            return lame_encode_buffer_ieee_double(m_flags, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeFloat(const float* left, const float* right, std::uint32_t count,
                                             std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::PassChannelBlocks(FullScaleBlock(left, count, m_floats),
                                                        FullScaleBlock(right, count, m_floatsRight), m_channels);
            return lame_encode_buffer_ieee_float(m_flags, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeInt32(const std::int32_t* left, const std::int32_t* right, std::uint32_t count,
                                             std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::ConvertChannelBlocks(m_ints, left, right, count, m_channels, &ShiftToFullScale);
            return lame_encode_buffer_int(m_flags, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::EncodeInt16(const std::int16_t* left, const std::int16_t* right, std::uint32_t count,
                                             std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::PassChannelBlocks(left, right, m_channels);
            return lame_encode_buffer(m_flags, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer3::Flush(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    if (!m_opened)
        return kEncFailed;
    // What LAME still holds: its unsent bytes plus the padded last frames.
    const std::uint64_t held = static_cast<std::uint64_t>(std::max(0, lame_get_size_mp3buffer(m_flags)));
    const std::uint64_t pending = static_cast<std::uint64_t>(std::max(0, lame_get_mf_samples_to_encode(m_flags)));
    const std::size_t room = static_cast<std::size_t>(held + (pending + 2 * 1152) * 5 / 4 + 4 * kLameSlackBytes);
    const int r = lame_encode_flush(m_flags, m_out.Reserve(room), static_cast<int>(room));
    if (r < 0)
        return MapResult(r);
    m_out.Commit(static_cast<std::size_t>(r));
    return m_out.Deliver(output, capacity, written);
}
} // namespace MPEG
