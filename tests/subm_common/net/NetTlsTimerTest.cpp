// The TLS handshake time-out table, on an injected clock.

#include "net/TlsTimers.h"

#include "net/NetLoopback.h"
#include "net/NetManagerTestSock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>

using namespace nettest;
using Network::TlsTimerManagerImpl;

namespace
{
constexpr int64_t kTicksPerMs = 10000;

class NetTlsTimerTable : public ::testing::Test
{
protected:
    // A socket of its own with an open handle (no manager).
    std::shared_ptr<TestSock> OpenSock()
    {
        int fds[2];
        EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
        m_peers.emplace_back(fds[1]);
        auto sock = std::make_shared<TestSock>(nullptr);
        sock->AdoptHandle(fds[0]);
        return sock;
    }

    void AtMs(int64_t ms) { m_now = ms * kTicksPerMs; }
    void AtTicks(int64_t ticks) { m_now = ticks; }

    std::atomic<int64_t> m_now{0};
    TlsTimerManagerImpl m_table{[this] { return m_now.load(); }};
    std::vector<UniqueFd> m_peers;
};
} // namespace

TEST_F(NetTlsTimerTable, ReturnsTheRemainingTimeThenFiresOnce)
{
    auto sock = OpenSock();
    AtMs(1000);
    ASSERT_TRUE(m_table.SetTlsTimeout(*sock, 3000));

    const struct
    {
        int64_t ticks; // after arming
        int32_t expected;
    } checks[] = {
        {0, 3000},
        {1 * kTicksPerMs, 2999},
        {2999 * kTicksPerMs, 1},
        {3000 * kTicksPerMs - 1, 1}, // never 0 while running
    };
    for (const auto& check : checks)
    {
        AtTicks(1000 * kTicksPerMs + check.ticks);
        EXPECT_EQ(check.expected, m_table.CheckTlsTimeouts()) << check.ticks;
        EXPECT_EQ(0, sock->handshakeTimeouts.load());
    }

    AtMs(4000);
    EXPECT_EQ(-1, m_table.CheckTlsTimeouts());
    EXPECT_EQ(1, sock->handshakeTimeouts.load());
    EXPECT_EQ(0u, m_table.GetEntryCount());
    AtMs(9000);
    EXPECT_EQ(-1, m_table.CheckTlsTimeouts());
    EXPECT_EQ(1, sock->handshakeTimeouts.load());
}

TEST_F(NetTlsTimerTable, ClearedOrClosedSocketsNeverFire)
{
    auto cleared = OpenSock();
    auto closed = OpenSock();
    ASSERT_TRUE(m_table.SetTlsTimeout(*cleared, 100));
    ASSERT_TRUE(m_table.SetTlsTimeout(*closed, 100));
    EXPECT_TRUE(m_table.ClearTlsTimeout(*cleared));
    closed->CloseHandle(); // no manager: nothing clears its entry
    EXPECT_FALSE(m_table.ClearTlsTimeout(*closed)); // no handle any more

    AtMs(500);
    EXPECT_EQ(-1, m_table.CheckTlsTimeouts());
    EXPECT_EQ(0, cleared->handshakeTimeouts.load());
    EXPECT_EQ(0, closed->handshakeTimeouts.load());
    EXPECT_EQ(0u, m_table.GetEntryCount());
    // Cleared and erased: clearing again finds nothing.
    EXPECT_FALSE(m_table.ClearTlsTimeout(*cleared));
}

TEST_F(NetTlsTimerTable, SocketsWithoutHandleAreRefused)
{
    TestSock sock(nullptr);
    EXPECT_FALSE(m_table.SetTlsTimeout(sock, 100));
    EXPECT_FALSE(m_table.ClearTlsTimeout(sock));
    EXPECT_EQ(0u, m_table.GetEntryCount());
}

TEST_F(NetTlsTimerTable, ArmingAgainRestartsAndTheNearestDeadlineWins)
{
    auto first = OpenSock();
    auto second = OpenSock();
    ASSERT_TRUE(m_table.SetTlsTimeout(*first, 1000));
    AtMs(800);
    ASSERT_TRUE(m_table.SetTlsTimeout(*first, 1000)); // restarts at 800
    ASSERT_TRUE(m_table.SetTlsTimeout(*second, 500)); // due at 1300
    AtMs(1100);
    EXPECT_EQ(200, m_table.CheckTlsTimeouts());
    AtMs(1500);
    EXPECT_EQ(300, m_table.CheckTlsTimeouts());
    EXPECT_EQ(0, first->handshakeTimeouts.load());
    EXPECT_EQ(1, second->handshakeTimeouts.load());
    AtMs(1800);
    EXPECT_EQ(-1, m_table.CheckTlsTimeouts());
    EXPECT_EQ(1, first->handshakeTimeouts.load());
}

TEST_F(NetTlsTimerTable, AReusedHandleNumberGetsItsOwnTimeout)
{
    auto old = OpenSock();
    const int handle = old->GetHandle();
    ASSERT_TRUE(m_table.SetTlsTimeout(*old, 100));
    old->CloseHandle();

    // A new socket gets the same handle number before the table's next
    // check erased the old entry.
    int fds[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
    m_peers.emplace_back(fds[1]);
    ASSERT_EQ(handle, ::dup2(fds[0], handle));
    ::close(fds[0]);
    auto reused = std::make_shared<TestSock>(nullptr);
    reused->AdoptHandle(handle);

    ASSERT_TRUE(m_table.SetTlsTimeout(*reused, 100));
    AtMs(200);
    EXPECT_EQ(-1, m_table.CheckTlsTimeouts());
    EXPECT_EQ(1, reused->handshakeTimeouts.load());
    EXPECT_EQ(0, old->handshakeTimeouts.load());
}

TEST_F(NetTlsTimerTable, ReleasesTheLastSocketReferenceOutsideTheTable)
{
    // The table may hold the last reference of a socket; destroying the
    // socket takes the socket's lock, which comes before the table's mutex
    // (a TLS socket arms its time-out holding its lock). The thread
    // sanitizer reports a lock-order inversion if the release happens under
    // the table's mutex.
    for (bool expire : {false, true})
    {
        auto sock = OpenSock();
        {
            NamedMutexLock lock(sock->GetMutex(), kLockThresholdMs);
            ASSERT_TRUE(m_table.SetTlsTimeout(*sock, 100));
        }
        if (!expire)
        {
            ASSERT_TRUE(m_table.ClearTlsTimeout(*sock));
        }
        std::weak_ptr<TestSock> watch = sock;
        sock.reset();
        ASSERT_FALSE(watch.expired());
        AtMs(m_now / kTicksPerMs + 1000);
        EXPECT_EQ(-1, m_table.CheckTlsTimeouts());
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(0u, m_table.GetEntryCount());
    }
}
