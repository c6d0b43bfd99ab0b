/*
 * Forwards sample operations to the PCM payload functions, testing for a missing packet first
 * because those functions take a reference.
 */
#include "rtp/RtpPacket.h"

#include "rtp/RtpPcmPayload.h"

namespace Network
{
RtpPacket RtpPacket::Create(std::uint8_t payloadType, std::uint32_t frames)
{
    return RtpPacket(CreateRtpPcmPacket(payloadType, frames));
}

std::uint64_t RtpPacket::GetSampleCount() const
{
    return m_packet ? GetRtpPcmFrameCount(*m_packet) : 0;
}

// Covers the whole packet from frame 0, so source must supply GetSampleCount() values spaced
// stride apart.
std::uint64_t RtpPacket::WriteSamples(const float* source, std::uint32_t channel, std::uint32_t stride)
{
    return m_packet ? WriteRtpPcmSamples(*m_packet, source, channel, stride, 0, GetSampleCount()) : 0;
}

// Unlike WriteSamples, the caller picks the frame range.
std::uint64_t RtpPacket::WriteSilence(std::uint32_t channel, std::uint64_t first, std::uint64_t count)
{
    return m_packet ? WriteRtpPcmSilence(*m_packet, channel, first, count) : 0;
}

std::uint64_t RtpPacket::ReadSamples(float* destination, std::uint32_t channel, std::uint32_t stride,
                                     std::uint64_t first, std::uint64_t count) const
{
    return m_packet ? ReadRtpPcmSamples(*m_packet, destination, channel, stride, first, count) : 0;
}
} // namespace Network
