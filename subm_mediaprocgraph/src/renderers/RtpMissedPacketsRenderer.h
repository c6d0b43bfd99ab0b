#pragma once
// Fills the gaps of a compressed-PCM stream: when a packet's timestamp is
// ahead of the one expected, silence frames (of at most one packet's
// samples each) go to the decoder first, up to twice the receiver's packet
// queue in packets; a larger gap, or a late packet, is reported and not
// filled. The packet itself is always delivered.

#include <cstdint>
#include <memory>

#include "renderers/IRtpAudioPacketRenderer.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
class RtpMissedPacketsRenderer final : public IRtpAudioPacketRenderer
{
public:
    RtpMissedPacketsRenderer(const RtpTransportContext& context, std::uint32_t packetQueueSize);
    ~RtpMissedPacketsRenderer() override;

    void Reset() override;
    [[nodiscard]] ErrInfo Init(RtpRenderedPacketCallback callback) override;
    [[nodiscard]] ErrInfo Process(std::unique_ptr<Packet> packet) override;

private:
    std::unique_ptr<Packet> MakeFiller(std::uint16_t samples) const;

    RtpTransportContext m_context;
    RtpRenderedPacketCallback m_callback;
    std::uint32_t m_expected = 0;
    bool m_haveExpected = false;
    std::uint64_t m_gapLimitFrames = 0;
};
} // namespace Network
