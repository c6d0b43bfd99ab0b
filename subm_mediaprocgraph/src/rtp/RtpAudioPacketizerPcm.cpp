/*
 * Writes samples into one outgoing PCM packet, call after call, from audio buffers or floats. Room
 * limits each call to the frames after m_written, and Advance moves that position once the samples
 * are in place. Advance also swaps the new 24-bit samples for the old protocols, so a path that
 * already writes the old order has to move the position itself. A failed or empty write returns 0
 * and leaves the position alone.
 */
#include "rtp/RtpAudioPacketizerPcm.h"

#include <algorithm>
#include <vector>

#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "rtp/RtpOldOrderPcm24.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
RtpAudioPacketizerPcm::RtpAudioPacketizerPcm(Packet* packet, const RtpTransportContext& descriptor)
    : RtpAudioPacketView(packet, descriptor)
{
}

RtpAudioPacketizerPcm::~RtpAudioPacketizerPcm() = default;

std::uint64_t RtpAudioPacketizerPcm::Room() const
{
    if (!IsValid() || !media::IsPcmCodecType(GetViewCodecType()))
        return 0;
    const std::uint64_t samples = GetViewSamples();
    return samples > m_written ? samples - m_written : 0;
}

// The swap takes m_written as its first frame, so it must come before the addition. With m_written
// = 160 and written = 80 it swaps frames 160 to 239, then the position becomes 240.
std::uint64_t RtpAudioPacketizerPcm::Advance(std::uint64_t written)
{
    if (written != 0 && NeedsOldByteOrder())
        SwapSampleBytes(m_written, written);
    m_written += written;
    return written;
}

std::uint64_t RtpAudioPacketizerPcm::AppendSamples(const media::AudioBuffer& source, std::uint64_t count,
                                                   std::uint64_t sourceOffset)
{
    if (!IsValid() || !media::IsLsbFirstPcmCodecType(GetViewCodecType()))
        return 0;
    const std::uint64_t n = std::min(count, Room());
    if (n == 0 || !GetView())
        return 0;
    const media::SampleCounter copied =
        GetView()->CopySamplesFrom(source, static_cast<std::int64_t>(m_written), static_cast<std::int64_t>(sourceOffset),
                                static_cast<std::int64_t>(n));
    return Advance(copied.Get() > 0 ? static_cast<std::uint64_t>(copied.Get()) : 0);
}

std::uint64_t RtpAudioPacketizerPcm::AppendBuffer(const media::AudioBuffer& source)
{
    // There is no test for a least-significant-byte-first type as in AppendSamples; coded views
    // are turned away by Room, which gives 0 for them.
    if (!IsValid() || !source.IsValid() || source.GetNumChans() != GetViewChannels() || !GetView())
        return 0;
    // Bounded by the room left after the write position, not by the whole
    // packet: a second call must not run past the packet's frames.
    const std::uint64_t n = std::min(source.GetNumSamples(), Room());
    if (n == 0)
        return 0;
    const media::SampleCounter copied =
        GetView()->CopySamplesFrom(source, static_cast<std::int64_t>(m_written), 0, static_cast<std::int64_t>(n));
    return Advance(copied.Get() > 0 ? static_cast<std::uint64_t>(copied.Get()) : 0);
}

std::uint64_t RtpAudioPacketizerPcm::AppendFloat(const float* data, std::uint32_t channels, std::uint64_t count,
                                                 bool planar)
{
    if (data == nullptr || !IsValid() || channels != GetViewChannels() ||
        channels != m_descriptor.AudioFormat.GetNumChans() || !media::IsLsbFirstPcmCodecType(GetViewCodecType()))
        return 0;
    const std::uint64_t n = std::min(count, Room());
    if (n == 0)
        return 0;
    const media::PcmSampleInfo& info = media::GetPcmSampleInfo(GetViewCodecType());
    // Bypasses Advance on purpose of order: its swap would turn these samples back.
    if (!planar && NeedsOldByteOrder())
    {
        // Straight into the old protocols' byte order: no swap pass.
        detail::ConvertFloatToMsbFirst24(ViewData() + m_written * ViewFrameBytes(), data, n * channels);
        m_written += n;
        return n;
    }
    if (!planar && IsDirectInterleaved())
    {
        // Straight into the payload bytes: no audio buffer needed.
        std::uint8_t* to = ViewData() + m_written * ViewFrameBytes();
        // A failed conversion returns before Advance, so the next call writes over the same
        // frames.
        if (!dsp::ConvertFromFloat(to, static_cast<int>(info.Bits), info.IsFloat, data, n, channels))
            return 0;
        return Advance(n);
    }
    // The buffer converts the layout; its channel arrays are the source's
    // planes (`count` long), or planes made from interleaved input.
    std::vector<float> scratch;
    // Points into `data` or `scratch`; `scratch` is declared outside the branch so that it is
    // still alive when WriteSamples reads through these pointers.
    std::vector<const void*> planes(channels);
    std::uint64_t srcOffset = 0;
    if (planar)
    {
        // Spaced by the caller's `count`, even when the packet takes fewer: with count = 480 and
        // room for 100, channel 1 still starts at data + 480.
        for (std::uint32_t c = 0; c < channels; ++c)
            planes[c] = data + c * count;
    }
    else
    {
        scratch.resize(n * channels);
        // Splits frames into planes of n samples: for stereo and n = 100, frame 3 of channel 1
        // moves from data[7] to scratch[103].
        for (std::uint64_t f = 0; f < n; ++f)
            for (std::uint32_t c = 0; c < channels; ++c)
                scratch[c * n + f] = data[f * channels + c];
        for (std::uint32_t c = 0; c < channels; ++c)
            planes[c] = scratch.data() + c * n;
    }
    if (!GetView())
        return 0;
    const media::SampleCounter written =
        GetView()->WriteSamples(static_cast<std::int64_t>(m_written), planes.data(), 32, true,
                             static_cast<std::int64_t>(srcOffset), static_cast<std::int64_t>(n));
    // Planar 24-bit input for the old protocols gets its swap here, since the buffer wrote it
    // least significant byte first.
    return Advance(written.Get() > 0 ? static_cast<std::uint64_t>(written.Get()) : 0);
}
} // namespace Network
