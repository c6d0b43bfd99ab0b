#pragma once
// One fixed-layout PCM packet as the RTP manager passes it between its
// channels and the audio thread: an owned Network::Packet with the sample
// operations of RtpPcmPayload.h. Without a packet every query gives 0 and
// every change does nothing.

#include <cstdint>
#include <memory>

#include "net/Packet.h"

namespace Network
{
class RtpPacket
{
public:
    RtpPacket() = default;
    explicit RtpPacket(std::unique_ptr<Packet> packet) : m_packet(std::move(packet)) {}

    // A new zero-filled packet of the type with room for `frames` frames.
    static RtpPacket Create(std::uint8_t payloadType, std::uint32_t frames);

    Packet* GetPacket() const { return m_packet.get(); }
    std::unique_ptr<Packet> Release() { return std::move(m_packet); }
    std::uint8_t* GetData() const { return m_packet ? m_packet->GetData() : nullptr; }
    std::uint64_t GetSize() const { return m_packet ? m_packet->GetSize() : 0; }

    std::uint64_t GetSampleCount() const;
    // Every frame of one channel from source[i x stride].
    std::uint64_t WriteSamples(const float* source, std::uint32_t channel, std::uint32_t stride);
    std::uint64_t WriteSilence(std::uint32_t channel, std::uint64_t first, std::uint64_t count);
    std::uint64_t ReadSamples(float* destination, std::uint32_t channel, std::uint32_t stride, std::uint64_t first,
                              std::uint64_t count) const;

private:
    std::unique_ptr<Packet> m_packet;
};
} // namespace Network
