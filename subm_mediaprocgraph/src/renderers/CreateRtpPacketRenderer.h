#pragma once
// The packet renderer a received stream needs, by its codec: Opus, G.726
// and other compressed codecs get fragment reassembly, compressed PCM gap
// filling, every other codec none.

#include <cstdint>
#include <memory>

#include "renderers/IRtpAudioPacketRenderer.h"

namespace Network
{
class RtpTransportContext;

// `packetQueueSize`: the receiver's reorder queue in packets.
std::unique_ptr<IRtpAudioPacketRenderer> CreateRtpPacketRenderer(const RtpTransportContext& context,
                                                                 std::uint32_t packetQueueSize);
} // namespace Network
