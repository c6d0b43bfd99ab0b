#pragma once
// Large encoded frames travel over UDP in fragments: a frame whose packet
// would exceed 1472 bytes is cut into pieces of at most 1452 payload bytes,
// each carried with the extension flag set and an 8-byte extension (profile
// identifier 1, length 0, fragment index and fragment count, big-endian),
// the payload from byte 20. A TCP audio pipe carries every frame whole.
//
// The packets come with a version-2 header and nothing else set: the sender
// writes payload type, sequence number, timestamp (the same for every
// fragment of a frame) and SSRC when it sends each one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Network
{
class Packet;

// The largest UDP packet of a stream and the payload of a full fragment.
inline constexpr std::size_t kRtpMaxUdpPacketSize = 1472;
inline constexpr std::size_t kRtpMaxFragmentPayload = kRtpMaxUdpPacketSize - 20;

// The packets that carry `frame`: one packet of frame size + 12 when it fits
// 1472 bytes or `viaPipe` is set; otherwise floor(L / 1452) + 1 fragments
// (the last one without payload when L is a multiple of 1452), none when
// that count does not fit 16 bits.
std::vector<std::unique_ptr<Packet>> MakeRtpFramePackets(std::span<const std::uint8_t> frame, bool viaPipe);
} // namespace Network
