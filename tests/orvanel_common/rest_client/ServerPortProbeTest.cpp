// The TCP probe of a server's port: a listening port is open, a closed one
// fails with the system's refusal, a connect that never completes ends at
// the time allowed or at a cancel (also one that came before the wait), and
// a host name or a malformed base URI is not probed at all. Loopback only;
// the listeners never accept: the kernel completes the handshake by itself,
// or drops it while the listener's queue is full.

#include "rest_client/ServerPortProbe.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace
{
using Web::PortProbe;
using Web::ProbeServerPort;

// A loopback listener that never accepts, with room for `backlog` waiting
// connections.
class PortProbeListener
{
public:
    explicit PortProbeListener(int backlog)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_fd, backlog) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~PortProbeListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PortProbeListener(const PortProbeListener&) = delete;
    PortProbeListener& operator=(const PortProbeListener&) = delete;

    int Port() const { return m_port; }
    std::wstring Uri() const { return L"https://127.0.0.1:" + std::to_wstring(m_port); }

    // Connections completed and waiting to be accepted.
    unsigned Queued() const
    {
        tcp_info info{};
        socklen_t length = sizeof info;
        return ::getsockopt(m_fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 ? info.tcpi_unacked : 0;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A listener whose queue is full: a further connect is never answered.
class PortProbeFullListener
{
public:
    PortProbeFullListener() : m_listener(0)
    {
        m_client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_listener.Port()));
        m_filled = m_client >= 0 && ::connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                   testsupport::WaitFor([this] { return m_listener.Queued() >= 1; });
    }
    ~PortProbeFullListener()
    {
        if (m_client >= 0)
            ::close(m_client);
    }
    PortProbeFullListener(const PortProbeFullListener&) = delete;
    PortProbeFullListener& operator=(const PortProbeFullListener&) = delete;

    bool Filled() const { return m_filled; }
    std::wstring Uri() const { return m_listener.Uri(); }

private:
    PortProbeListener m_listener;
    int m_client = -1;
    bool m_filled = false;
};

constexpr std::chrono::minutes kPortProbeLong{30};

TEST(ServerPortProbeTest, AListeningPortIsOpenAndAClosedOneRefuses)
{
    int closedPort = 0;
    {
        const PortProbeListener listener(8);
        ASSERT_NE(listener.Port(), 0);
        for (const std::wstring& uri : {listener.Uri(), L"http://127.0.0.1:" + std::to_wstring(listener.Port())})
            EXPECT_EQ(ProbeServerPort(uri, kPortProbeLong, nullptr).result, PortProbe::Result::Open)
                << std::string(uri.begin(), uri.end());
        closedPort = listener.Port();
    }
    const PortProbe refused = ProbeServerPort(L"https://127.0.0.1:" + std::to_wstring(closedPort), kPortProbeLong,
                                              nullptr);
    EXPECT_EQ(refused.result, PortProbe::Result::Failed);
    EXPECT_EQ(refused.error, ECONNREFUSED);
}

TEST(ServerPortProbeTest, NamesAndMalformedUrisAreNotProbed)
{
    for (const wchar_t* uri : {L"https://localhost:8443", L"https://server.example:8443", L"127.0.0.1:8443",
                               L"https://127.0.0.1", L"https://127.0.0.1:", L"https://127.0.0.1:84x3",
                               L"https://[::1:8443", L"https://:8443", L""})
        EXPECT_EQ(ProbeServerPort(uri, kPortProbeLong, nullptr).result, PortProbe::Result::NotProbed)
            << std::wstring(uri).size();
}

TEST(ServerPortProbeTest, AConnectThatIsNeverAnsweredEndsAtTheTimeAllowed)
{
    const PortProbeFullListener listener;
    ASSERT_TRUE(listener.Filled());
    EXPECT_EQ(ProbeServerPort(listener.Uri(), std::chrono::milliseconds(50), nullptr).result,
              PortProbe::Result::TimedOut);
}

// Far longer than any test runs: only the cancel can end these waits.
TEST(ServerPortProbeTest, ACancelEndsTheWaitAlsoWhenItCameBefore)
{
    const PortProbeFullListener listener;
    ASSERT_TRUE(listener.Filled());
    {
        RestApi::CancelToken token;
        token.Cancel();
        EXPECT_EQ(ProbeServerPort(listener.Uri(), kPortProbeLong, &token).result, PortProbe::Result::Cancelled);
    }
    RestApi::CancelToken token;
    std::atomic<bool> ended{false};
    PortProbe::Result result = PortProbe::Result::Open;
    std::thread probing([&] {
        result = ProbeServerPort(listener.Uri(), kPortProbeLong, &token).result;
        ended = true;
    });
    token.Cancel();
    EXPECT_TRUE(testsupport::WaitFor([&] { return ended.load(); })) << "the cancel did not end the wait";
    probing.join();
    EXPECT_EQ(result, PortProbe::Result::Cancelled);
}
} // namespace
