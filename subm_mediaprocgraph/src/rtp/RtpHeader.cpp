/*
 * Reads and writes RTP header fields in place, with two helpers doing the byte order conversion so
 * that the result does not depend on the host's own order.
 */
#include "rtp/RtpHeader.h"

#include <cstring>

#include "net/Packet.h"

namespace Network
{
namespace
{
// The result has 32 bits, so count may be at most 4. Bytes 0x12 0x34 give 0x1234.
std::uint32_t ReadBigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void WriteBigEndian(std::uint8_t* bytes, int count, std::uint32_t value)
{
    // Fills from the last byte backwards, lowest bits first; bits above count bytes are dropped.
    for (int i = count - 1; i >= 0; --i)
    {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFFu);
        value >>= 8;
    }
}
} // namespace

// The view keeps a raw pointer into the packet, so it must not outlive the packet's data.
std::optional<RtpHeader> RtpHeader::FromPacket(Packet& packet)
{
    if (packet.GetSize() < kRtpHeaderSize || packet.GetData() == nullptr)
        return std::nullopt;
    return RtpHeader(packet.GetData());
}

void RtpHeader::Init(std::uint8_t version)
{
    // Clears every field, so it has to run before the setters. Version 2 makes byte 0 equal 0x80.
    std::memset(m_bytes, 0, kRtpHeaderSize);
    m_bytes[0] = static_cast<std::uint8_t>(version << 6);
}

void RtpHeader::SetExtension(bool extension)
{
    // Only bit 4 changes: 0x80 becomes 0x90 when set.
    m_bytes[0] = static_cast<std::uint8_t>((m_bytes[0] & ~0x10u) | (extension ? 0x10u : 0u));
}

void RtpHeader::SetPayloadType(std::uint8_t type)
{
    m_bytes[1] = static_cast<std::uint8_t>((m_bytes[1] & 0x80u) | (type & 0x7Fu));
}

std::uint16_t RtpHeader::GetSequenceNumber() const
{
    return static_cast<std::uint16_t>(ReadBigEndian(m_bytes + 2, 2));
}

void RtpHeader::SetSequenceNumber(std::uint16_t sequence)
{
    WriteBigEndian(m_bytes + 2, 2, sequence);
}

std::uint32_t RtpHeader::GetTimestamp() const
{
    return ReadBigEndian(m_bytes + 4, 4);
}

void RtpHeader::SetTimestamp(std::uint32_t timestamp)
{
    WriteBigEndian(m_bytes + 4, 4, timestamp);
}

std::uint32_t RtpHeader::GetSsrc() const
{
    return ReadBigEndian(m_bytes + 8, 4);
}

void RtpHeader::SetSsrc(std::uint32_t ssrc)
{
    WriteBigEndian(m_bytes + 8, 4, ssrc);
}

std::uint8_t GetRtpPayloadType(std::span<const std::uint8_t> datagram)
{
    // A result of 0 can also be a real type 0, so it does not prove the datagram was short.
    if (datagram.size() < kRtpHeaderSize)
        return 0;
    return datagram[1] & 0x7Fu;
}
} // namespace Network
