// The base socket: closing its handle, the event texts of its log lines and
// the short wait of the socket layer.

#include "net/BaseSock.h"

#include "EnvTestDebugLog.h"
#include "net/NetLoopback.h"
#include "net/NetManager.h"
#include "net/NetManagerTestSock.h"
#include "core/FormatWString.h"
#include "core/PerfCounter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/socket.h>

using namespace nettest;
using Network::SockEvent;

namespace
{
// A log at level 4 with the "NetManager" stream on: managers log in detail.
class DetailedLog : public envtest::RecordingDebugLog
{
public:
    DetailedLog() { SetLoggingLevel(4); }
    bool IsLogEnabled(const std::wstring& id) const override { return id == L"NetManager"; }
};

size_t CountRecords(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    size_t count = 0;
    for (const auto& record : log.Records())
        if (record.text.find(part) != std::wstring::npos)
            ++count;
    return count;
}
} // namespace

TEST(NetBaseSockText, NamesTheSetBitsInFixedOrder)
{
    // The names do not follow the bit values. Rows 0x8013 and 0x0022 share just bit 0x02 and the
    // name FD_READ, so FD_ACCEPT is 0x20 and is still written first. A space follows each name,
    // the last one included.
    const struct
    {
        uint32_t bits;
        const wchar_t* text;
    } cases[] = {
        {0x0000, L""},
        {0x8013, L"IDLE FD_READ FD_CLOSE SOCK_ERR "},
        {0x007F, L"IDLE FD_ACCEPT FD_READ FD_WRITE FD_CONNECT FD_CLOSE FD_OOB "},
        {0x0022, L"FD_ACCEPT FD_READ "},
        {0x0048, L"FD_CONNECT FD_OOB "},
        {0x0100, L""}, // no name for an unknown bit
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.text), Network::BaseSock::EventsToText(Network::ToSockEvent(c.bits))) << c.bits;
}

TEST(NetBaseSockText, EventLinesOnlyWithSocketLogging)
{
    auto log = std::make_shared<DetailedLog>();
    envtest::ScopedProcessDebugLog guard(log);
    {
        // The manager lives in its own block so that its destruction falls within the guard's
        // lifetime and the line it writes then can be counted below.
        Network::NetManager detailed(L"Detailed", false, false);
        ASSERT_TRUE(detailed.IsSocketLogging());
        auto sock = TestSock::Create(detailed);
        sock->LogSocketEvents(L"TCP", SockEvent::Read | SockEvent::Idle);
        // The socket was never opened, so its handle prints as -1. Read was passed before Idle,
        // but the text puts IDLE first.
        const std::wstring expected = L"Detailed: TCP socket -1 (" + FormatWString(L"%08X", sock->GetObjectId()) +
                                      L"): handle events = IDLE FD_READ ";
        EXPECT_EQ(1u, CountRecords(*log, expected));
        sock.reset(); // the manager holds the last reference until it is destroyed
    }
    EXPECT_EQ(1u, CountRecords(*log, L"Detailed: destroy basic socket object -1 ("));
    // The stream stays on, so level 3 alone must keep the second manager quiet.
    log->SetLoggingLevel(3);
    {
        Network::NetManager quiet(L"Quiet", false, false);
        EXPECT_FALSE(quiet.IsSocketLogging());
        auto sock = TestSock::Create(quiet);
        sock->LogSocketEvents(L"TCP", SockEvent::Read);
        sock.reset();
    }
    EXPECT_EQ(0u, CountRecords(*log, L"Quiet: TCP socket"));
    EXPECT_EQ(0u, CountRecords(*log, L"Quiet: destroy basic socket object"));
}

TEST(NetBaseSockClose, NeverOpenedSocketClosesNothing)
{
    auto log = std::make_shared<DetailedLog>();
    envtest::ScopedProcessDebugLog guard(log);
    Network::NetManager manager(L"Never", false, false);
    auto sock = TestSock::Create(manager);
    // False means there was no open handle to close.
    EXPECT_FALSE(sock->CloseHandle());
    EXPECT_FALSE(sock->CloseHandle());
    // Still in service: the manager was not asked to uninstall anything.
    EXPECT_EQ(3, sock->GetServiceIndex());
    EXPECT_EQ(1u, manager.GetNumSockets());
    EXPECT_EQ(0u, CountRecords(*log, L"close socket handle"));
    EXPECT_EQ(0u, CountRecords(*log, L"Clear TLS timeout"));

    // The same socket once opened: one close line, and closing again
    // writes nothing more.
    int fds[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
    UniqueFd peer(fds[1]);
    // The socket takes over fds[0], so that end gets no UniqueFd here, while the peer end does.
    ASSERT_TRUE(sock->Open(fds[0]));
    EXPECT_TRUE(sock->CloseHandle());
    EXPECT_FALSE(sock->CloseHandle());
    // The handle is closed by now; its number serves just as text to find the line.
    EXPECT_EQ(1u, CountRecords(*log, L"Never: socket " + std::to_wstring(fds[0]) + L" ("));
    EXPECT_EQ(1u, CountRecords(*log, L"close socket handle"));
}

TEST(NetBaseSockClose, StreamKindsShutDownBeforeClosing)
{
    const struct
    {
        uint32_t type;
        bool peerSeesEnd;
    } cases[] = {
        {Network::kSockTypeTcp, true},
        {Network::kSockTypeTls, true},
        {Network::kSockTypeUdp, false},
        {Network::kSockTypeTcpListen, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Network::NetManager manager(L"Shutdown", false, false);
        // The type given here is what selects the closing behaviour: the UDP and listening rows
        // get a connected TCP handle too.
        auto sock = TestSock::Create(manager, 1000, SockEvent::Read, c.type);
        UniqueFd client, server;
        ASSERT_TRUE(TcpPair(client, server));
        // A second handle keeps the connection open after the close, so only
        // a shutdown can end it.
        UniqueFd keep(::dup(client.Get()));
        // Release gives up ownership, so client does not close the descriptor a second time after
        // the socket has closed it.
        ASSERT_TRUE(sock->Open(client.Release()));
        EXPECT_TRUE(sock->CloseHandle());
        EXPECT_FALSE(sock->IsHandleValid());
        EXPECT_EQ(-1, sock->GetServiceIndex());
        EXPECT_EQ(0u, manager.GetNumSockets());

        char byte = 0;
        // MSG_DONTWAIT keeps the rows without a shutdown from blocking: keep still holds their
        // connection, so neither data nor an end arrives and recv fails with EAGAIN. A return of 0
        // is the end of the stream.
        const ssize_t n = ::recv(server.Get(), &byte, 1, MSG_DONTWAIT);
        if (c.peerSeesEnd)
            EXPECT_EQ(0, n);
        else
            EXPECT_TRUE(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
    }
}

TEST(NetBaseSockSleep, SplitsTheTimeoutIntoSecondsAndMicroseconds)
{
    const struct
    {
        uint64_t micros;
        int64_t seconds;
        int64_t rest;
    } cases[] = {{0, 0, 0}, {10, 0, 10}, {999999, 0, 999999}, {1000000, 1, 0}, {2500000, 2, 500000}};
    for (const auto& c : cases)
    {
        // The rest stays below one million: 999999 is still all rest, 1000000 is one second with
        // rest 0, and 2500000 is 2 seconds with rest 500000.
        const Network::SleepTimeout split = Network::SplitSleepMicroseconds(c.micros);
        EXPECT_EQ(c.seconds, split.seconds) << c.micros;
        EXPECT_EQ(c.rest, split.microseconds) << c.micros;
    }
    // The wait itself returns after its time.
    const uint64_t start = GetPerfCounter();
    // The waits ask for 20 microseconds together, but the check wants 10, which leaves room for
    // rounding in the tick conversion. There is no upper bound, since the scheduler may delay the
    // thread.
    Network::SleepMicroseconds(10);
    Network::SleepMicroseconds(10);
    EXPECT_GE(PerfTicksToMicroseconds(GetPerfCounter() - start), 10u);
}
