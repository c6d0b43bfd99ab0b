#include "rest_client/ServerPortProbe.h"

#include "core/StringConvert.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>

namespace Web
{
namespace
{
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The host (brackets of an IPv6 address taken off) and the port of
// "scheme://host:port"; false for anything else.
bool SplitBaseUri(const std::string& uri, std::string& host, std::string& port)
{
    const std::size_t scheme = uri.find("://");
    if (scheme == std::string::npos)
        return false;
    const std::string rest = uri.substr(scheme + 3);
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size())
        return false;
    port = rest.substr(colon + 1);
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    host = rest.substr(0, colon);
    if (host.front() == '[')
    {
        if (host.size() < 3 || host.back() != ']')
            return false;
        host = host.substr(1, host.size() - 2);
    }
    return true;
}
} // namespace

PortProbe ProbeServerPort(const std::wstring& baseUri, std::chrono::milliseconds timeout,
                          const RestApi::CancelToken* token)
{
    PortProbe probe;
    std::string host;
    std::string port;
    if (!SplitBaseUri(WideToUtf8(baseUri), host, port))
        return probe;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
        return probe;
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> address(found, &::freeaddrinfo);

    // A cancel writes to this counter, which the wait below watches beside
    // the socket; a cancel before the wait leaves it readable, so none is
    // missed. Declared before the registration, which ends first.
    const Descriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    const Descriptor socket(::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                     address->ai_protocol));
    if (wake.Get() < 0 || socket.Get() < 0)
    {
        // Without descriptors nothing is known of the port: the caller goes on as without a probe.
        return probe;
    }
    const int wakeFd = wake.Get();
    const RestApi::CancelToken::Registration cancelled =
        token ? token->Register([wakeFd] {
            const std::uint64_t one = 1;
            // A full counter is readable already; nothing else can fail here.
            (void)!::write(wakeFd, &one, sizeof one);
        })
              : RestApi::CancelToken::Registration();

    if (::connect(socket.Get(), address->ai_addr, address->ai_addrlen) == 0)
    {
        probe.result = PortProbe::Result::Open;
        return probe;
    }
    if (errno != EINPROGRESS)
    {
        probe.result = PortProbe::Result::Failed;
        probe.error = errno;
        return probe;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            probe.result = PortProbe::Result::TimedOut;
            return probe;
        }
        pollfd watched[2] = {{socket.Get(), POLLOUT, 0}, {wakeFd, POLLIN, 0}};
        // Rounded up, so that the last wait does not end just short of the deadline.
        const int waitMs =
            static_cast<int>(std::min<std::int64_t>(left.count() + 1, std::numeric_limits<int>::max()));
        const int ready = ::poll(watched, 2, waitMs);
        if (ready < 0)
        {
            if (errno == EINTR)
                continue;
            probe.result = PortProbe::Result::Failed;
            probe.error = errno;
            return probe;
        }
        if (watched[1].revents != 0)
        {
            probe.result = PortProbe::Result::Cancelled;
            return probe;
        }
        if (watched[0].revents != 0)
        {
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
            probe.result = error == 0 ? PortProbe::Result::Open : PortProbe::Result::Failed;
            probe.error = error;
            return probe;
        }
    }
}
} // namespace Web
