/*
 * Generates and checks traffic entirely inside the socket callbacks: a client peer starts sending
 * in OnConnect, a server peer in OnDataReceived once the seed is complete, and both compare
 * incoming bytes with a generator of their own. Tests watch from their own thread through the
 * atomic counters and the locked notes. Sockets are given weak references to their owners, so a
 * test must hold its client peers, while StreamAcceptor holds the server peers and their sockets.
 */
#pragma once
// Owners for the loopback socket tests: peers that exchange a checked stream
// of pseudo-random bytes, and a listen manager that gives every accepted
// connection such a peer.
//
// The stream of a connection: the client sends a 4-byte seed followed by
// `size` bytes generated from it; the server, once it has the seed, sends
// `size` bytes generated from a seed derived from it. Each side compares every
// received byte with what the other side must have generated, so lost,
// duplicated, reordered or mixed-up data shows as a mismatch.

#include "net/INetManager.h"
#include "net/BaseSock.h"
#include "net/ITcpListenSock.h"
#include "net/ITcpSock.h"
#include "net/NetLoopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nettest
{
// xorshift32: cheap, deterministic bytes.
class ByteStream
{
public:
    // A state of 0 would stay 0 through every shift and xor and yield only zero bytes, so it is
    // replaced.
    explicit ByteStream(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    uint8_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Takes the top byte of the new state. Seed 1 gives the states 0x00042021 and 0x04080601,
        // so its first two bytes are 0 and 4.
        return static_cast<uint8_t>(m_state >> 24);
    }

private:
    uint32_t m_state;
};

inline uint32_t ServerSeed(uint32_t clientSeed)
{
    // Unsigned arithmetic wraps, so both sides get the same value. The multiplier is odd, so
    // different client seeds give different server seeds.
    return clientSeed * 2654435761u + 12345u;
}

class StreamPeer : public Network::ITcpSockManager
{
public:
    // Client: sends `seed` and its stream when connected.
    static std::shared_ptr<StreamPeer> Client(uint32_t seed, size_t size)
    {
        auto peer = std::make_shared<StreamPeer>();
        peer->m_isServer = false;
        peer->m_size = size;
        peer->m_seed = seed;
        // The server sends no seed of its own, so a client checks incoming bytes from the first
        // one.
        peer->m_seedKnown = true;
        peer->m_inStream = ByteStream(ServerSeed(seed));
        return peer;
    }
    static std::shared_ptr<StreamPeer> Server(size_t size)
    {
        auto peer = std::make_shared<StreamPeer>();
        peer->m_isServer = true;
        peer->m_size = size;
        return peer;
    }

    // Close the connection on the first received chunk.
    void CloseOnFirstData() { m_closeOnFirstData = true; }

    void OnConnect(Network::ITcpSock* sock) override
    {
        // Counted before the stream is sent, so a test that sees 1 here may find the peer still
        // sending.
        ++connects;
        if (!m_isServer)
            SendStream(sock, m_seed);
    }

    void OnDataReceived(Network::ITcpSock* sock, std::shared_ptr<Network::Packet>& packet) override
    {
        const uint8_t* data = packet->GetData();
        size_t size = packet->GetSize();
        if (m_closeOnFirstData)
        {
            received += size;
            sock->Close();
            return;
        }
        // The seed may be split over packets, so m_seedCount carries over. With packets of 3 and
        // 10 bytes, the second completes the seed and its other 9 bytes are checked below.
        while (!m_seedKnown && size > 0)
        {
            m_seedBytes[m_seedCount++] = *data++;
            --size;
            if (m_seedCount == 4)
            {
                uint32_t seed = 0;
                for (int i = 0; i < 4; ++i)
                    seed = (seed << 8) | m_seedBytes[i];
                m_seed = seed;
                m_seedKnown = true;
                m_inStream = ByteStream(seed);
                SendStream(sock, ServerSeed(seed));
            }
        }
        size_t bad = 0;
        for (size_t i = 0; i < size; ++i)
            if (data[i] != m_inStream.Next())
                ++bad;
        // Added before received, so once ReceivedAll is true the mismatches of those bytes are
        // already counted.
        mismatches += bad;
        received += size;
    }

    void OnError(Network::ITcpSock*, const ErrInfo& err) override
    {
        ++errors;
        Note(L"error: " + err.GetText());
    }

    void OnClose(Network::ITcpSock*, const ErrInfo& err) override
    {
        ++closes;
        Note(L"close: " + err.GetText());
    }

    // Surplus bytes make this false again; with a size of 0 it is true from the start.
    bool ReceivedAll() const { return received.load() == m_size; }
    size_t Size() const { return m_size; }
    std::vector<std::wstring> Notes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notes;
    }

    std::atomic<int> connects{0};
    std::atomic<int> errors{0};
    std::atomic<int> closes{0};
    std::atomic<size_t> received{0};
    std::atomic<size_t> mismatches{0};
    std::atomic<int> sendFailures{0};

private:
    void SendStream(Network::ITcpSock* sock, uint32_t seed)
    {
        if (!m_isServer)
        {
            const uint8_t header[4] = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                       static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed)};
            if (!sock->Send(header, sizeof(header)).IsOk())
                ++sendFailures;
        }
        ByteStream out(seed);
        std::vector<uint8_t> chunk(256 * 1024);
        // 2 MiB go out as 8 pieces. The buffer is refilled for each piece, so Send must be done
        // with the bytes when it returns.
        for (size_t offset = 0; offset < m_size; offset += chunk.size())
        {
            const size_t length = std::min(chunk.size(), m_size - offset);
            for (size_t i = 0; i < length; ++i)
                chunk[i] = out.Next();
            if (!sock->Send(chunk.data(), length).IsOk())
                ++sendFailures;
        }
    }

    void Note(std::wstring text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notes.push_back(std::move(text));
    }

    bool m_isServer = false;
    bool m_closeOnFirstData = false;
    size_t m_size = 0;
    uint32_t m_seed = 0;
    // The seed and stream fields have no lock, so the callbacks of one peer must not overlap.
    bool m_seedKnown = false;
    uint8_t m_seedBytes[4] = {};
    int m_seedCount = 0;
    ByteStream m_inStream{1};
    mutable std::mutex m_mutex;
    std::vector<std::wstring> m_notes;
};

// Gives every accepted connection a server StreamPeer (or refuses it).
class StreamAcceptor : public Network::ITcpListenSockManager
{
public:
    explicit StreamAcceptor(size_t size, bool refuse = false) : m_size(size), m_refuse(refuse) {}

    std::weak_ptr<Network::ITcpSockManager> OnAccept(Network::ITcpListenSock*,
                                                     std::shared_ptr<Network::ITcpSock> sock) override
    {
        ++accepts;
        // A refused connection is counted but not recorded, and the empty pointer means it has no
        // owner.
        if (m_refuse)
            return {};
        auto peer = StreamPeer::Server(m_size);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_peers.push_back(peer);
        m_socks.push_back(std::move(sock));
        return peer;
    }

    void OnError(Network::ITcpListenSock*, const ErrInfo&) override { ++errors; }

    std::vector<std::shared_ptr<StreamPeer>> Peers() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_peers;
    }
    std::vector<std::shared_ptr<Network::ITcpSock>> Socks() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_socks;
    }
    void CloseAll()
    {
        // Socks returns a copy, so m_mutex is not held while the sockets close.
        for (auto& sock : Socks())
            sock->Close();
    }

    std::atomic<int> accepts{0};
    std::atomic<int> errors{0};

private:
    size_t m_size;
    bool m_refuse;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<StreamPeer>> m_peers;
    std::vector<std::shared_ptr<Network::ITcpSock>> m_socks;
};

// The port a listening socket is bound to.
inline uint16_t BoundPort(const std::shared_ptr<Network::ITcpListenSock>& listen)
{
    // The handle is reached through BaseSock; a null or unrelated socket ends up as port 0.
    auto base = std::dynamic_pointer_cast<Network::BaseSock>(listen);
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (!base || ::getsockname(base->GetHandle(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

inline Network::SockAddr LoopbackAddress(uint16_t port)
{
    return Network::SockAddr(L"127.0.0.1", port);
}
} // namespace nettest
