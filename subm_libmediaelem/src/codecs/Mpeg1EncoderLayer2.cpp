#include "codecs/Mpeg1EncoderLayer2.h"

#include <twolame.h>

#include <algorithm>
#include <climits>

#include "codecs/Mpeg1EncoderChannels.h"
#include "dsp/SampleConvert.h"

namespace MPEG
{
namespace
{
constexpr std::uint32_t kFrameSamples = 1152;
// Counts beyond this would not fit the library's int arguments (interleaved
// stereo passes twice as many values).
constexpr std::uint32_t kMaxCount = INT_MAX / 2;
// Frame size assumed while TwoLAME has not determined its own.
constexpr std::uint32_t kUnknownFrameBytes = 2048;

// 16-bit samples held in 32-bit integers, limited to the 16-bit range.
void SaturateToInt16(std::int16_t* dst, const std::int32_t* src, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(src[i], INT16_MIN, INT16_MAX));
}

bool IsLayer2InputRate(std::int32_t rate)
{
    return rate == 16000 || rate == 22050 || rate == 24000 || rate == 32000 || rate == 44100 || rate == 48000;
}
} // namespace

implEncoderLayer2::implEncoderLayer2(const EncoderSettings& settings) : m_settings(settings)
{
    impl::AcquireLayer2Tables();
}

implEncoderLayer2::~implEncoderLayer2()
{
    Close();
    impl::ReleaseLayer2Tables();
}

void implEncoderLayer2::Close()
{
    if (m_opened)
    {
        twolame_close(&m_options);
        m_options = nullptr;
    }
    m_opened = false;
    m_channels = 0;
    m_pendingSamples = 0;
    m_out.Clear();
}

std::uint32_t implEncoderLayer2::Init()
{
    Close();
    EncoderSettings& s = m_settings;
    if (s.sampleRateOut != 0 && s.sampleRateOut != s.sampleRateIn)
        return kEncFailed;
    if (!IsLayer2InputRate(s.sampleRateIn) || s.scale < 0.0)
        return kEncFailed;

    s.bitrate = s.sampleRateIn < 32000 ? std::clamp(s.bitrate, 8, 160) : std::clamp(s.bitrate, 32, 384);
    const bool vbr = (s.flags & kEncVbr) != 0;
    // 0 means no maximum and stays so.
    if (vbr && s.maxBitrate != 0 && s.maxBitrate < s.bitrate)
        s.maxBitrate = s.bitrate;
    if ((s.flags & kEncAbr) != 0 || (s.maxBitrate != 0 && !vbr) || s.channels > 2 || s.channels < 0)
        return kEncFailed;
    s.quality = std::min(s.quality, 100);
    s.vbrQuality = std::min(s.vbrQuality, 20);

    m_options = twolame_init();
    if (m_options == nullptr)
        return kEncFailed;
    m_opened = true;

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
    if (s.channels != 0)
        channels = s.channels;
    twolame_set_num_channels(m_options, channels);
    twolame_set_mode(m_options, mode);
    twolame_set_bitrate(m_options, s.bitrate);
    twolame_set_psymodel(m_options, 3);
    if (s.quality != 0)
    {
        twolame_set_quick_mode(m_options, 1);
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
    m_channels = static_cast<std::uint32_t>(twolame_get_num_channels(m_options));
    return kEncOk;
}

std::size_t implEncoderLayer2::MaxFrameBytes() const
{
    // A Layer II frame holds 1,152 samples: 144 x bit rate / rate bytes, at
    // most at the largest bit rate of any table, plus a padding byte.
    const std::int32_t rate = m_settings.sampleRateOut != 0 ? m_settings.sampleRateOut : m_settings.sampleRateIn;
    return static_cast<std::size_t>(144u * 384000u / static_cast<std::uint32_t>(std::max(rate, 8000)) + 1u);
}

std::uint32_t implEncoderLayer2::GetMaxOutputBytes(std::uint32_t samplesPerChannel) const
{
    int frameBytes = m_opened ? twolame_get_framelength(m_options) : 0;
    const std::uint64_t f = frameBytes > 0 ? static_cast<std::uint64_t>(frameBytes) : kUnknownFrameBytes;
    const std::uint64_t frames =
        samplesPerChannel == 0 ? 1 : (std::uint64_t{samplesPerChannel} + kFrameSamples - 1) / kFrameSamples;
    const std::uint64_t total = f * (frames + 4) + m_out.Size();
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
}

template <class Call>
std::uint32_t implEncoderLayer2::Run(std::uint32_t count, bool inputOk, Call&& call, std::uint8_t* output,
                                     std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    if (!m_opened || count > kMaxCount || (count != 0 && !inputOk))
        return kEncFailed;
    if (count != 0)
    {
        // Room for every frame this call completes, and one more.
        const std::uint64_t frames = (std::uint64_t{m_pendingSamples} + count) / kFrameSamples + 1;
        const std::uint64_t room = frames * MaxFrameBytes();
        if (room > INT_MAX)
            return kEncFailed;
        const int r = call(m_out.Reserve(room), static_cast<int>(room), static_cast<int>(count));
        if (r < 0)
            return r == -2 ? kEncOutputTooSmall : kEncFailed;
        m_out.Commit(static_cast<std::size_t>(r));
        m_pendingSamples = static_cast<std::uint32_t>((std::uint64_t{m_pendingSamples} + count) % kFrameSamples);
    }
    return m_out.Deliver(output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeInterleavedDouble(const double* samples, std::uint32_t count,
                                                         std::uint8_t* output, std::uint32_t capacity,
                                                         std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        {
            m_floats.resize(std::size_t{count} * m_channels);
            dsp::ConvertToFloat(m_floats.data(), samples, count, m_channels, 64, true);
            return twolame_encode_buffer_float32_interleaved(m_options, m_floats.data(), n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeInterleavedFloat(const float* samples, std::uint32_t count, std::uint8_t* output,
                                                        std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        { return twolame_encode_buffer_float32_interleaved(m_options, samples, n, dst, room); },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeInterleavedInt32(const std::int32_t* samples, std::uint32_t count,
                                                        std::uint8_t* output, std::uint32_t capacity,
                                                        std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        {
            m_shorts.resize(std::size_t{count} * m_channels);
            SaturateToInt16(m_shorts.data(), samples, m_shorts.size());
            return twolame_encode_buffer_interleaved(m_options, m_shorts.data(), n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeInterleavedInt16(const std::int16_t* samples, std::uint32_t count,
                                                        std::uint8_t* output, std::uint32_t capacity,
                                                        std::uint32_t& written)
{
    return Run(
        count, samples != nullptr,
        [&](unsigned char* dst, int room, int n)
        { return twolame_encode_buffer_interleaved(m_options, samples, n, dst, room); },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeDouble(const double* left, const double* right, std::uint32_t count,
                                              std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::ConvertChannelBlocks(m_floats, left, right, count, m_channels,
                                                           [](float* to, const double* from, std::size_t k)
                                                           { dsp::ConvertToFloat(to, from, k, 1, 64, true); });
            return twolame_encode_buffer_float32(m_options, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeFloat(const float* left, const float* right, std::uint32_t count,
                                             std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::PassChannelBlocks(left, right, m_channels);
            return twolame_encode_buffer_float32(m_options, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeInt32(const std::int32_t* left, const std::int32_t* right, std::uint32_t count,
                                             std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::ConvertChannelBlocks(m_shorts, left, right, count, m_channels, &SaturateToInt16);
            return twolame_encode_buffer(m_options, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::EncodeInt16(const std::int16_t* left, const std::int16_t* right, std::uint32_t count,
                                             std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    return Run(
        count, impl::HasChannelBlocks(left, right, m_channels),
        [&](unsigned char* dst, int room, int n)
        {
            const auto blocks = impl::PassChannelBlocks(left, right, m_channels);
            return twolame_encode_buffer(m_options, blocks.left, blocks.right, n, dst, room);
        },
        output, capacity, written);
}

std::uint32_t implEncoderLayer2::Flush(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written)
{
    written = 0;
    if (!m_opened)
        return kEncFailed;
    // TwoLAME pads what it holds to one whole frame.
    const std::size_t room = 2 * MaxFrameBytes();
    const int r = twolame_encode_flush(m_options, m_out.Reserve(room), static_cast<int>(room));
    if (r < 0)
        return r == -2 ? kEncOutputTooSmall : kEncFailed;
    m_out.Commit(static_cast<std::size_t>(r));
    m_pendingSamples = 0;
    return m_out.Deliver(output, capacity, written);
}
} // namespace MPEG
