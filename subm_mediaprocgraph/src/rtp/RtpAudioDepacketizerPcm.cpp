/*
 * Reads one received PCM packet as floats or copies it into another audio buffer. The constructor
 * only marks 24-bit samples of the old protocols as pending; the bytes stay as they arrived. A
 * direct interleaved float read converts them in that order, while the other read paths have the
 * swap run first, through GetView or EnsurePlainByteOrder. The reads can therefore come in any
 * order.
 */
#include "rtp/RtpAudioDepacketizerPcm.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpOldOrderPcm24.h"
#include "rtp/RtpPayloadTypes.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
namespace
{
// The largest sample reaches full scale: 32767 x 32769 = 2^30 - 1, which rounds to 1.0 as a float.
// At the other end -32768 gives about -1.00003.
constexpr float kScale16 = 32769.0f / 1073741824.0f; // 32769 x 2^-30
constexpr float kScale24 = 1.0f / 8388608.0f;        // 2^-23
constexpr float kScale32 = 1.0f / 2147483648.0f;     // 2^-31

// `in` points at the channel's first sample and `step` is the size of a whole frame: channel 1 of
// 16-bit stereo reads from bytes 2, 6, 10 of the payload. With n = 10 the first loop converts 8
// samples, the second the last 2.
template <class Convert>
void ConvertChannel(float* out, const std::uint8_t* in, std::uint64_t n, std::uint64_t step, Convert convert)
{
    std::uint64_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        out[i] = convert(in + i * step);
        out[i + 1] = convert(in + (i + 1) * step);
        out[i + 2] = convert(in + (i + 2) * step);
        out[i + 3] = convert(in + (i + 3) * step);
    }
    for (; i < n; ++i)
        out[i] = convert(in + i * step);
}
} // namespace

RtpAudioDepacketizerPcm::RtpAudioDepacketizerPcm(Packet* packet, const RtpTransportContext& descriptor)
    : RtpAudioPacketView(packet, descriptor)
{
    if (descriptor.PayloadProtocolVersion < 2)
        DeferOldProtocolByteOrder();
}

RtpAudioDepacketizerPcm::~RtpAudioDepacketizerPcm() = default;

std::uint32_t RtpAudioDepacketizerPcm::GetNumChannels() const
{
    return GetViewChannels();
}

std::uint64_t RtpAudioDepacketizerPcm::GetNumSamples() const
{
    return media::IsPcmCodecType(GetViewCodecType()) ? GetViewSamples() : 0;
}

std::uint64_t RtpAudioDepacketizerPcm::ReadFloat(float* destination, bool planar, std::uint64_t count,
                                                 std::uint64_t start)
{
    if (destination == nullptr || !IsValid() || !media::IsLsbFirstPcmCodecType(GetViewCodecType()))
        return 0;
    if (!planar && IsDirectInterleaved())
    {
        // Straight from the payload bytes: no audio buffer needed.
        const std::uint64_t n = ViewSamplesFrom(start, count);
        if (n == 0)
            return 0;
        const std::uint8_t* from = ViewData() + start * ViewFrameBytes();
        // The mark stays set, because this path leaves the payload unchanged and the next read
        // must still know its order.
        if (IsOldByteOrderPending())
        {
            detail::ConvertMsbFirst24ToFloat(destination, from, n * GetViewChannels());
            return n;
        }
        const media::PcmSampleInfo& info = media::GetPcmSampleInfo(GetViewCodecType());
        if (!dsp::ConvertToFloat(destination, from, n, GetViewChannels(), static_cast<int>(info.Bits), info.IsFloat))
            return 0;
        return n;
    }
    // Planar output and view types without a direct kernel go through the buffer; GetView swaps
    // pending samples first.
    if (!GetView())
        return 0;
    return ReadFloatFrom(*GetView(), destination, planar, count, start);
}

std::uint64_t RtpAudioDepacketizerPcm::CopyTo(media::AudioBuffer& destination, std::uint64_t count,
                                              std::uint64_t start, std::uint64_t destinationOffset)
{
    if (!IsValid() || !media::IsPcmCodecType(GetViewCodecType()) || !GetView())
        return 0;
    const std::uint64_t n = ViewSamplesFrom(start, count);
    if (n == 0)
        return 0;
    const media::SampleCounter copied =
        destination.CopySamplesFrom(*GetView(), static_cast<std::int64_t>(destinationOffset),
                                    static_cast<std::int64_t>(start), static_cast<std::int64_t>(n));
    // A negative count must not reach the cast, which would make it a huge number.
    return copied.Get() > 0 ? static_cast<std::uint64_t>(copied.Get()) : 0;
}

// `start` comes before `count` here, the reverse of ReadFloat and CopyTo, and a mix-up still
// compiles. A count of 0 means everything from `start`, where those two return 0.
std::uint64_t RtpAudioDepacketizerPcm::ReadChannelFloat(float* destination, std::uint32_t channel,
                                                        std::uint64_t start, std::uint64_t count)
{
    if (destination == nullptr || !IsValid() || m_packet == nullptr)
        return 0;
    // The conversions below read least significant byte first. The swap stays done even if a later
    // check rejects the call.
    EnsurePlainByteOrder();
    if (!IsKnownRtpPayloadType(GetRtpPayloadType(std::span<const std::uint8_t>(m_packet->GetData(), m_packet->GetSize()))))
        return 0;
    const media::CodecType type = GetViewCodecType();
    // ViewBytes is rounded down to whole frames, so leftover bytes make the sizes differ: 962
    // payload bytes of 16-bit stereo give a view of 960, and 974 != 972.
    if (!media::IsPcmCodecType(type) || media::IsPlanarPcmCodecType(type) ||
        m_packet->GetSize() != ViewBytes() + kRtpHeaderSize)
        return 0;
    const std::uint32_t channels = GetViewChannels();
    const std::uint64_t samples = GetViewSamples();
    if (channel >= channels || start >= samples)
        return 0;
    std::uint64_t n = count;
    if (n == 0 || n > samples - start)
        n = samples - start;

    const media::PcmSampleInfo& info = media::GetPcmSampleInfo(type);
    const std::uint64_t b = info.BytesPerSample;
    const std::uint64_t step = channels * b;
    // Channel 1 of 24-bit stereo from sample 10 begins at byte (1 + 10 x 2) x 3 = 63.
    const std::uint8_t* in = ViewData() + (channel + start * channels) * b;
    if (info.IsFloat && b == 4)
    {
        ConvertChannel(destination, in, n, step, [](const std::uint8_t* p) {
            float x;
            std::memcpy(&x, p, sizeof x);
            return x;
        });
    }
    else if (!info.IsFloat && b == 2)
    {
        ConvertChannel(destination, in, n, step, [](const std::uint8_t* p) {
            const auto x = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
            return static_cast<float>(x) * kScale16;
        });
    }
    else if (!info.IsFloat && b == 3)
    {
        ConvertChannel(destination, in, n, step, [](const std::uint8_t* p) {
            const std::uint32_t u = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
            // Shifting up by 8 brings the sign bit to bit 31, and shifting back copies it down: FF
            // FF FF becomes -1, not 16777215.
            return static_cast<float>(static_cast<std::int32_t>(u << 8) >> 8) * kScale24;
        });
    }
    else if (!info.IsFloat && b == 4)
    {
        ConvertChannel(destination, in, n, step, [](const std::uint8_t* p) {
            std::int32_t x;
            std::memcpy(&x, p, sizeof x);
            return static_cast<float>(x) * kScale32;
        });
    }
    else
    {
        return 0;
    }
    return n;
}
} // namespace Network
