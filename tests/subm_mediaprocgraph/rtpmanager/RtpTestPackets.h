#pragma once
// RTP packets and a plain loopback UDP endpoint for the RTP manager tests.

#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPcmPayload.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rtptest
{
// A stereo fixed-layout packet whose left channel holds `left` and right
// channel `right` in every frame.
inline std::unique_ptr<Network::Packet> StereoPacket(std::uint8_t type, std::uint16_t seq, std::uint32_t ts,
                                                     std::uint32_t frames, float left, float right)
{
    std::unique_ptr<Network::Packet> packet = Network::CreateRtpPcmPacket(type, frames);
    const std::vector<float> l(frames, left);
    const std::vector<float> r(frames, right);
    Network::WriteRtpPcmSamples(*packet, l.data(), 0, 1, 0, frames);
    Network::WriteRtpPcmSamples(*packet, r.data(), 1, 1, 0, frames);
    Network::RtpHeader header(packet->GetData());
    header.SetSequenceNumber(seq);
    header.SetTimestamp(ts);
    return packet;
}

// A datagram socket bound to `ip`:`port` (port 0: an ephemeral one) whose
// receives wait at most two seconds.
class UdpEndpoint
{
public:
    UdpEndpoint(const char* ip, std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = inet_addr(ip);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        socklen_t length = sizeof(addr);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &length);
        m_port = ntohs(addr.sin_port);
        timeval timeout{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~UdpEndpoint() { ::close(m_fd); }
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    bool IsBound() const { return m_bound; }
    std::uint16_t GetPort() const { return m_port; }

    bool SendTo(const char* ip, std::uint16_t port, const Network::Packet& packet) const
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = inet_addr(ip);
        return ::sendto(m_fd, packet.GetData(), packet.GetSize(), 0, reinterpret_cast<sockaddr*>(&addr),
                        sizeof(addr)) == static_cast<ssize_t>(packet.GetSize());
    }
    // One datagram; null on time-out.
    std::unique_ptr<Network::Packet> Receive() const
    {
        std::vector<std::uint8_t> buffer(65536);
        const ssize_t n = ::recv(m_fd, buffer.data(), buffer.size(), 0);
        if (n < 0)
            return nullptr;
        auto packet = std::make_unique<Network::Packet>(static_cast<size_t>(n));
        packet->Append(buffer.data(), static_cast<size_t>(n));
        return packet;
    }

private:
    int m_fd;
    bool m_bound = false;
    std::uint16_t m_port = 0;
};
} // namespace rtptest
