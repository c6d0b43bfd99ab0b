#include "LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport
{
std::vector<std::uint16_t> FreeUdpPorts(std::size_t count)
{
    std::vector<int> held;
    std::vector<std::uint16_t> ports;
    const auto release = [&held] {
        for (const int fd : held)
            ::close(fd);
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
        {
            release();
            throw std::runtime_error("no UDP socket for a free port");
        }
        held.push_back(fd);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        {
            release();
            throw std::runtime_error("no free loopback UDP port");
        }
        ports.push_back(ntohs(addr.sin_port));
    }
    release();
    return ports;
}

RefusingTcpPort::RefusingTcpPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        throw std::runtime_error("no loopback TCP port to hold");
    }
    m_port = ntohs(addr.sin_port);
}

RefusingTcpPort::~RefusingTcpPort()
{
    ::close(m_fd);
}
} // namespace testsupport
