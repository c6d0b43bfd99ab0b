/*
 * Builds the RTP packets for one encoded frame, either a single whole packet or a series of
 * numbered fragments. Both paths start from NewPacket, which prepares the header, and then append
 * what follows it in wire order.
 */
#include "rtp/RtpFragments.h"

#include <algorithm>

#include "net/Packet.h"
#include "rtp/RtpHeader.h"

namespace Network
{
namespace
{
// Takes the final packet size but leaves only the header in use, so the first Append lands right
// behind it.
std::unique_ptr<Packet> NewPacket(std::size_t size)
{
    auto packet = Packet::Create(size);
    packet->Resize(kRtpHeaderSize);
    RtpHeader(packet->GetData()).Init(kRtpVersion);
    return packet;
}

void PutBigEndian16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value & 0xFF);
}
} // namespace

std::vector<std::unique_ptr<Packet>> MakeRtpFramePackets(std::span<const std::uint8_t> frame, bool viaPipe)
{
    std::vector<std::unique_ptr<Packet>> packets;
    const std::size_t length = frame.size();
    // A 1460-byte frame makes exactly 1472 bytes and goes whole; 1461 bytes are split into 1452
    // and 9.
    if (length + kRtpHeaderSize <= kRtpMaxUdpPacketSize || viaPipe)
    {
        auto packet = NewPacket(kRtpHeaderSize + length);
        packet->Append(frame.data(), length);
        packets.push_back(std::move(packet));
        return packets;
    }
    // For 3000 bytes, 3000 / 1452 + 1 gives 3 fragments, with payloads of 1452, 1452 and 96.
    const auto count = static_cast<std::uint16_t>(length / kRtpMaxFragmentPayload + 1);
    if (count == 0)
        return packets;
    packets.reserve(count);
    std::size_t sent = 0;
    for (std::uint16_t index = 0; index < count; ++index)
    {
        // The remainder limits the last fragment; it is 0 when earlier ones took the whole frame.
        const std::size_t payload = std::min(kRtpMaxFragmentPayload, length - sent);
        auto packet = NewPacket(kRtpFragmentHeaderSize + payload);
        RtpHeader(packet->GetData()).SetExtension(true);
        std::uint8_t extension[8] = {0x00, 0x01, 0x00, 0x00, 0, 0, 0, 0};
        PutBigEndian16(extension + 4, index);
        PutBigEndian16(extension + 6, count);
        packet->Append(extension, sizeof extension);
        packet->Append(frame.data() + sent, payload);
        sent += payload;
        packets.push_back(std::move(packet));
    }
    return packets;
}
} // namespace Network
