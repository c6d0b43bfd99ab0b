/*
 * Gives UDP tests two ends to work with: a receiver that stores what a socket under test reports,
 * and a plain kernel socket to exchange datagrams with it. Callbacks append to lists in the
 * receiver under one mutex, and the accessors take the same mutex, so a test can poll from another
 * thread. The raw peer binds to loopback in its constructor and learns its real port there, so its
 * port and address can be handed out at once.
 */
#pragma once
// Owners and raw peers for the UDP socket tests: a receiver that records
// every callback, and plain loopback datagram sockets to talk to.

#include "net/NetLoopback.h"
#include "net/IUdpSock.h"

#include "LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nettest
{
// shared_from_this() yields a pointer to the interface and works only while a shared_ptr owns the
// receiver.
class RecordingUdpReceiver : public Network::IUdpReceiver, public std::enable_shared_from_this<Network::IUdpReceiver>
{
public:
    struct Datagram
    {
        std::string bytes;
        Network::SockAddr from;
    };
    struct Failure
    {
        std::wstring text;
        uint32_t code = 0;
    };

    void OnDatagramReceived(Network::IUdpSock* /*sock*/, std::unique_ptr<Network::Packet>& packet,
                            const Network::SockAddr& from) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The explicit size keeps zero bytes inside the payload. The packet is copied, not moved
        // from, so it stays with the caller.
        m_datagrams.push_back({std::string(reinterpret_cast<const char*>(packet->GetData()), packet->GetSize()), from});
    }
    void OnSockError(Network::IUdpSock* /*sock*/, const ErrInfo& err) override
    {
        ErrInfo copy(err);
        copy.SetHandled();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back({err.GetText(), err.GetCode()});
    }
    void OnSockClosed(Network::IUdpSock* /*sock*/, const ErrInfo& err) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closes.push_back({err.GetText(), err.GetCode()});
    }

    // Returns a copy made under the lock, so the caller can walk it while further callbacks
    // append.
    std::vector<Datagram> Datagrams() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_datagrams;
    }
    std::vector<Failure> Errors() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }
    size_t DatagramCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_datagrams.size();
    }
    size_t ErrorCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Datagram> m_datagrams;
    std::vector<Failure> m_errors;
    std::vector<Failure> m_closes;
};

// A plain datagram socket on 127.0.0.1 (port 0: an ephemeral one) whose
// receives wait at most two seconds.
class RawUdpPeer
{
public:
    explicit RawUdpPeer(uint16_t port = 0) : m_fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in addr = Loopback(port);
        // A failed bind does not throw; it shows only in IsBound().
        m_bound = ::bind(m_fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        // getsockname overwrites addr with the bound address, which is how the port the kernel
        // chose for port 0 gets into m_port.
        socklen_t length = sizeof(addr);
        ::getsockname(m_fd.Get(), reinterpret_cast<sockaddr*>(&addr), &length);
        m_port = ntohs(addr.sin_port);
        timeval timeout{2, 0};
        ::setsockopt(m_fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }

    bool IsBound() const { return m_bound; }
    uint16_t GetPort() const { return m_port; }
    Network::SockAddr GetAddr() const { return Network::SockAddr(Loopback(m_port)); }
    // m_port survives, so GetAddr() still names the port after the socket is gone.
    void Close() { m_fd.Reset(); }

    bool SendTo(uint16_t port, const std::string& bytes) const
    {
        sockaddr_in addr = Loopback(port);
        // A datagram goes out whole or not at all, so any other count is a failure. An empty
        // string counts as sent, since 0 == 0.
        return ::sendto(m_fd.Get(), bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) ==
               static_cast<ssize_t>(bytes.size());
    }
    // One datagram (at most 64 KiB); false on time-out.
    bool Receive(std::string& bytes, uint16_t* fromPort = nullptr) const
    {
        // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut
        // short.
        std::vector<char> buffer(65536);
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t n =
            ::recvfrom(m_fd.Get(), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Zero is an empty datagram, not an end of stream, and returns true. On false, bytes and
        // *fromPort are left untouched.
        if (n < 0)
            return false;
        bytes.assign(buffer.data(), static_cast<size_t>(n));
        if (fromPort != nullptr)
            *fromPort = ntohs(from.sin_port);
        return true;
    }

private:
    UniqueFd m_fd;
    bool m_bound = false;
    uint16_t m_port = 0;
};

using testsupport::FreeUdpPort;
using testsupport::FreeUdpPorts;

inline Network::SockAddr LoopbackAddr(uint16_t port)
{
    return Network::SockAddr(Loopback(port));
}
} // namespace nettest
