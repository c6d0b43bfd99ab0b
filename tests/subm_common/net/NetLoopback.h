#pragma once
// Loopback sockets for the socket-manager tests: TCP listeners and
// connections on 127.0.0.1 and connected socket pairs. Every handle is
// closed by its owner (UniqueFd).

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace nettest
{

class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    ~UniqueFd() { Reset(); }
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

inline sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// A listening TCP socket on an ephemeral loopback port.
inline UniqueFd Listen(uint16_t& port)
{
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in addr = Loopback(0);
    if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd.Get(), 16) != 0)
        return UniqueFd();
    socklen_t length = sizeof(addr);
    ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&addr), &length);
    port = ntohs(addr.sin_port);
    return fd;
}

// A loopback TCP port that was free a moment ago (bound, then let go), for a
// test that listens on it at once; a port that must refuse connections is a
// held testsupport::RefusingTcpPort.
inline uint16_t FreeTcpPort()
{
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in addr = Loopback(0);
    ::bind(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t length = sizeof(addr);
    ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&addr), &length);
    return ntohs(addr.sin_port);
}

inline void SetNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Starts a non-blocking connect; returns the result code of connect (0 or
// the errno, EINPROGRESS while it runs).
inline int StartConnect(int fd, uint16_t port)
{
    SetNonBlocking(fd);
    sockaddr_in addr = Loopback(port);
    return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 ? 0 : errno;
}

// A connected pair of loopback TCP sockets (client, server side).
inline bool TcpPair(UniqueFd& client, UniqueFd& server)
{
    uint16_t port = 0;
    UniqueFd listener = Listen(port);
    if (listener.Get() < 0)
        return false;
    client.Reset(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in addr = Loopback(port);
    if (::connect(client.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
        return false;
    server.Reset(::accept(listener.Get(), nullptr, nullptr));
    return server.Get() >= 0;
}

} // namespace nettest
