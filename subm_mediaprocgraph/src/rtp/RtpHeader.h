#pragma once
// The 12-byte header of an RTP packet (version, extension flag, payload type,
// sequence number, timestamp, SSRC; multi-byte fields big-endian) as a view
// on the first bytes of a packet. The view writes and reads those bytes in
// place; it neither owns nor checks them, so it is made only over a packet
// known to hold a whole header (FromPacket checks that).
//
// The free readers at the end take a received packet of any size and give 0
// when it is too short to hold the field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Network
{
class Packet;

inline constexpr std::size_t kRtpHeaderSize = 12;
// With the extension flag set, a fragment's index and count follow the header
// and its payload starts here.
inline constexpr std::size_t kRtpFragmentHeaderSize = 20;
inline constexpr std::uint8_t kRtpVersion = 2;

class RtpHeader
{
public:
    // `bytes` must hold at least kRtpHeaderSize bytes.
    explicit RtpHeader(std::uint8_t* bytes) : m_bytes(bytes) {}

    // A view on the packet's header; empty when the packet is shorter.
    static std::optional<RtpHeader> FromPacket(Packet& packet);

    // Zeroes the header and stores the version in bits 7-6 of byte 0.
    void Init(std::uint8_t version);

    std::uint8_t GetVersion() const { return m_bytes[0] >> 6; }
    bool GetExtension() const { return (m_bytes[0] & 0x10u) != 0; }
    void SetExtension(bool extension);
    bool GetMarker() const { return (m_bytes[1] & 0x80u) != 0; }
    // The 7-bit payload type; the marker bit is not part of it.
    std::uint8_t GetPayloadType() const { return m_bytes[1] & 0x7Fu; }
    // Replaces bits 6-0 of byte 1; the marker bit stays.
    void SetPayloadType(std::uint8_t type);
    std::uint16_t GetSequenceNumber() const;
    void SetSequenceNumber(std::uint16_t sequence);
    std::uint32_t GetTimestamp() const;
    void SetTimestamp(std::uint32_t timestamp);
    std::uint32_t GetSsrc() const;
    void SetSsrc(std::uint32_t ssrc);

    std::uint8_t* GetBytes() const { return m_bytes; }

private:
    std::uint8_t* m_bytes;
};

// The payload type of a received datagram; 0 when it is shorter than a
// header.
std::uint8_t GetRtpPayloadType(std::span<const std::uint8_t> datagram);
} // namespace Network
