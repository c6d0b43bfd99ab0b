// The poll layer's translation of socket states into the network events a
// socket manager expects, and its wait.

#include "os/PollSet.h"

#include "LoopbackPorts.h"
#include "net/NetLoopback.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/eventfd.h>

using namespace nettest;
using os::NetworkEvents;
using os::PollSet;

namespace
{
constexpr uint32_t kStreamEvents = os::kFdRead | os::kFdWrite | os::kFdOob | os::kFdClose;

struct Ctx
{
    PollSet poll;
    UniqueFd socket; // the socket under test
    UniqueFd peer;
    UniqueFd listener;
    std::optional<testsupport::RefusingTcpPort> refusing;
};

// Enumerates until every bit of `want` was reported (the reports are OR-ed,
// so once-only events reported on the way are not missed); errors of the
// reports are kept.
NetworkEvents CollectUntil(Ctx& ctx, uint32_t want)
{
    NetworkEvents all;
    testsupport::WaitFor([&] {
        NetworkEvents now;
        EXPECT_EQ(0, ctx.poll.EnumNetworkEvents(ctx.socket.Get(), now));
        all.events |= now.events;
        if (now.connectError != 0)
            all.connectError = now.connectError;
        if (now.closeError != 0)
            all.closeError = now.closeError;
        return (all.events & want) == want;
    });
    return all;
}

uint32_t EnumOnce(Ctx& ctx)
{
    NetworkEvents now;
    EXPECT_EQ(0, ctx.poll.EnumNetworkEvents(ctx.socket.Get(), now));
    return now.events;
}

void ConnectTo(Ctx& ctx, uint16_t port, uint32_t events)
{
    ctx.socket.Reset(::socket(AF_INET, SOCK_STREAM, 0));
    // Bound before the connect starts, as a socket does it.
    ASSERT_EQ(0, ctx.poll.EventSelect(ctx.socket.Get(), events));
    const int rc = StartConnect(ctx.socket.Get(), port);
    ASSERT_TRUE(rc == 0 || rc == EINPROGRESS || rc == ECONNREFUSED) << rc;
}

void ConnectedPair(Ctx& ctx)
{
    ASSERT_TRUE(TcpPair(ctx.socket, ctx.peer));
    ASSERT_EQ(0, ctx.poll.EventSelect(ctx.socket.Get(), kStreamEvents));
}

void ReadAll(int fd)
{
    char buffer[256];
    while (::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT) > 0)
    {
    }
}

struct Scenario
{
    const char* name;
    std::function<void(Ctx&)> setup;
    uint32_t expect;       // reported (possibly over several enumerations)
    uint32_t forbid;       // never reported on the way
    int connectError;
    int closeError;
    std::function<void(Ctx&)> then; // afterwards (may be empty)
    uint32_t expectAfter;  // reported after `then`
    uint32_t forbidAfter;  // not reported after `then`
};
} // namespace

TEST(NetPollEvents, TranslatesSocketStatesLikeEventSelection)
{
    const std::vector<Scenario> scenarios = {
        {"connect succeeds: Connect once, with the first Write",
         [](Ctx& ctx) {
             uint16_t port = 0;
             ctx.listener = Listen(port);
             ConnectTo(ctx, port, kStreamEvents | os::kFdConnect);
         },
         os::kFdConnect | os::kFdWrite, os::kFdClose | os::kFdRead, 0, 0, nullptr, 0,
         os::kFdConnect | os::kFdWrite},
        {"connect refused: Connect alone, with the error",
         [](Ctx& ctx) { ConnectTo(ctx, ctx.refusing.emplace().Port(), kStreamEvents | os::kFdConnect); },
         os::kFdConnect, os::kFdRead | os::kFdWrite | os::kFdClose, ECONNREFUSED, 0, nullptr, 0,
         os::kFdConnect | os::kFdClose | os::kFdWrite | os::kFdRead},
        {"peer closes: Close once",
         [](Ctx& ctx) {
             ConnectedPair(ctx);
             ctx.peer.Reset();
         },
         os::kFdClose, os::kFdRead, 0, 0, nullptr, 0, os::kFdClose},
        {"peer closes with data unread: Read first, Close once the data is read",
         [](Ctx& ctx) {
             ConnectedPair(ctx);
             ASSERT_EQ(3, ::send(ctx.peer.Get(), "abc", 3, 0));
             ctx.peer.Reset();
         },
         os::kFdRead, os::kFdClose, 0, 0, [](Ctx& ctx) { ReadAll(ctx.socket.Get()); }, os::kFdClose, os::kFdRead},
        {"data waits: Read while unread, none after reading",
         [](Ctx& ctx) {
             ConnectedPair(ctx);
             ASSERT_EQ(3, ::send(ctx.peer.Get(), "abc", 3, 0));
         },
         os::kFdRead, os::kFdClose, 0, 0, [](Ctx& ctx) { ReadAll(ctx.socket.Get()); }, 0,
         os::kFdRead | os::kFdClose},
        {"connection reset: Close with the error",
         [](Ctx& ctx) {
             ConnectedPair(ctx);
             linger hard{1, 0};
             ::setsockopt(ctx.peer.Get(), SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
             ctx.peer.Reset();
         },
         os::kFdClose, os::kFdRead, 0, ECONNRESET, nullptr, 0, os::kFdClose | os::kFdWrite},
        {"listening socket: Accept while a connection waits",
         [](Ctx& ctx) {
             uint16_t port = 0;
             ctx.socket = Listen(port);
             ASSERT_EQ(0, ctx.poll.EventSelect(ctx.socket.Get(), os::kFdAccept));
             ctx.peer.Reset(::socket(AF_INET, SOCK_STREAM, 0));
             StartConnect(ctx.peer.Get(), port);
         },
         os::kFdAccept, os::kFdRead | os::kFdClose | os::kFdConnect,
         0, 0, [](Ctx& ctx) { UniqueFd accepted(::accept(ctx.socket.Get(), nullptr, nullptr)); }, 0,
         os::kFdAccept},
        {"datagram waits: Read",
         [](Ctx& ctx) {
             int fds[2];
             ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_DGRAM, 0, fds));
             ctx.socket.Reset(fds[0]);
             ctx.peer.Reset(fds[1]);
             ASSERT_EQ(0, ctx.poll.EventSelect(ctx.socket.Get(), os::kFdRead | os::kFdWrite));
             ASSERT_EQ(1, ::send(ctx.peer.Get(), "x", 1, 0));
         },
         os::kFdRead | os::kFdWrite, os::kFdClose, 0, 0, [](Ctx& ctx) { ReadAll(ctx.socket.Get()); }, 0,
         os::kFdRead},
        {"events not asked for are not reported",
         [](Ctx& ctx) {
             ASSERT_TRUE(TcpPair(ctx.socket, ctx.peer));
             ASSERT_EQ(0, ctx.poll.EventSelect(ctx.socket.Get(), os::kFdRead));
             ASSERT_EQ(1, ::send(ctx.peer.Get(), "x", 1, 0));
             ctx.peer.Reset();
         },
         os::kFdRead, os::kFdWrite | os::kFdClose, 0, 0, [](Ctx& ctx) { ReadAll(ctx.socket.Get()); }, 0,
         os::kFdClose | os::kFdWrite},
    };

    for (const Scenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.name);
        Ctx ctx;
        ASSERT_TRUE(ctx.poll.IsValid());
        scenario.setup(ctx);
        if (HasFatalFailure())
            return;
        const NetworkEvents seen = CollectUntil(ctx, scenario.expect);
        EXPECT_EQ(scenario.expect, seen.events & scenario.expect);
        EXPECT_EQ(0u, seen.events & scenario.forbid);
        EXPECT_EQ(scenario.connectError, seen.connectError);
        EXPECT_EQ(scenario.closeError, seen.closeError);
        if (scenario.then)
            scenario.then(ctx);
        if (scenario.expectAfter != 0)
        {
            EXPECT_EQ(scenario.expectAfter, CollectUntil(ctx, scenario.expectAfter).events & scenario.expectAfter);
        }
        EXPECT_EQ(0u, EnumOnce(ctx) & scenario.forbidAfter);
    }
}

TEST(NetPollEvents, WriteIsReportedAgainOnlyAfterASendWouldBlock)
{
    Ctx ctx;
    ConnectedPair(ctx);
    // The first report after binding says the socket can write.
    EXPECT_NE(0u, CollectUntil(ctx, os::kFdWrite).events & os::kFdWrite);
    EXPECT_EQ(0u, EnumOnce(ctx) & os::kFdWrite);

    // Fill the connection until a send would block.
    std::vector<char> block(64 * 1024, 'x');
    size_t sent = 0;
    for (;;)
    {
        const ssize_t n = ::send(ctx.socket.Get(), block.data(), block.size(), MSG_DONTWAIT);
        if (n < 0)
        {
            ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
            break;
        }
        sent += static_cast<size_t>(n);
    }
    ctx.poll.NoteSendBlocked(ctx.socket.Get());
    EXPECT_EQ(0u, EnumOnce(ctx) & os::kFdWrite);

    // The peer drains it: Write comes once, and the wait is woken for it.
    size_t drained = 0;
    std::vector<char> sink(256 * 1024);
    bool woken = false;
    const bool writable = testsupport::WaitFor([&] {
        const ssize_t n = ::recv(ctx.peer.Get(), sink.data(), sink.size(), MSG_DONTWAIT);
        if (n > 0)
            drained += static_cast<size_t>(n);
        if (ctx.poll.Wait(0) == PollSet::WaitResult::Service)
            woken = true;
        return (EnumOnce(ctx) & os::kFdWrite) != 0;
    });
    EXPECT_TRUE(writable);
    EXPECT_TRUE(woken);
    EXPECT_GT(drained, 0u);
    EXPECT_LE(drained, sent);
    EXPECT_EQ(0u, EnumOnce(ctx) & os::kFdWrite);
}

TEST(NetPollEvents, UnboundAndInvalidHandles)
{
    PollSet poll;
    UniqueFd client, server;
    ASSERT_TRUE(TcpPair(client, server));
    ASSERT_EQ(1, ::send(server.Get(), "x", 1, 0));

    // A socket that is not bound reports nothing.
    NetworkEvents events;
    EXPECT_EQ(0, poll.EnumNetworkEvents(client.Get(), events));
    EXPECT_EQ(0u, events.events);

    // Bound then unbound: nothing either.
    ASSERT_EQ(0, poll.EventSelect(client.Get(), kStreamEvents));
    ASSERT_EQ(0, poll.EventSelect(client.Get(), 0));
    EXPECT_EQ(0, poll.EnumNetworkEvents(client.Get(), events));
    EXPECT_EQ(0u, events.events);

    // Binding makes the socket non-blocking.
    ASSERT_EQ(0, poll.EventSelect(client.Get(), kStreamEvents));
    EXPECT_NE(0, ::fcntl(client.Get(), F_GETFL) & O_NONBLOCK);

    // A handle that is no socket, and one that is closed, are errors.
    UniqueFd notSocket(::eventfd(0, 0));
    EXPECT_EQ(ENOTSOCK, poll.EnumNetworkEvents(notSocket.Get(), events));
    EXPECT_EQ(ENOTSOCK, poll.EventSelect(notSocket.Get(), kStreamEvents));
    EXPECT_EQ(EBADF, poll.EventSelect(-1, kStreamEvents));
    EXPECT_EQ(EBADF, poll.EnumNetworkEvents(-1, events));
}

TEST(NetPollWait, ReportsWhatWokeIt)
{
    PollSet poll;
    ASSERT_TRUE(poll.IsValid());
    // A shared signal left by an earlier test is taken first.
    while (poll.Wait(0) != PollSet::WaitResult::Timeout)
    {
    }

    // The wake-up event is auto-reset: one signal, one wake-up.
    poll.Signal();
    poll.Signal();
    EXPECT_EQ(PollSet::WaitResult::Service, poll.Wait(1000));
    EXPECT_EQ(PollSet::WaitResult::Timeout, poll.Wait(0));

    // The shared event alone.
    PollSet::SignalSharedEvent();
    EXPECT_EQ(PollSet::WaitResult::Shared, poll.Wait(1000));
    EXPECT_EQ(PollSet::WaitResult::Timeout, poll.Wait(0));

    // Both: the set's own event wins and the shared one stays for the next
    // wait, as with a wait-any on the two events in this order.
    PollSet::SignalSharedEvent();
    poll.Signal();
    EXPECT_EQ(PollSet::WaitResult::Service, poll.Wait(1000));
    EXPECT_EQ(PollSet::WaitResult::Shared, poll.Wait(1000));
    EXPECT_EQ(PollSet::WaitResult::Timeout, poll.Wait(0));

    // A bound socket with news wakes it.
    UniqueFd client, server;
    ASSERT_TRUE(TcpPair(client, server));
    ASSERT_EQ(0, poll.EventSelect(client.Get(), kStreamEvents));
    while (poll.Wait(0) != PollSet::WaitResult::Timeout)
    {
    }
    ASSERT_EQ(1, ::send(server.Get(), "x", 1, 0));
    EXPECT_EQ(PollSet::WaitResult::Service, poll.Wait(5000));
}

TEST(NetPollWait, SharedEventWakesOneOfSeveralSetsOnce)
{
    PollSet first;
    PollSet second;
    while (first.Wait(0) != PollSet::WaitResult::Timeout)
    {
    }
    PollSet::SignalSharedEvent();
    // Whichever set takes it, it is taken once.
    const auto a = first.Wait(1000);
    EXPECT_EQ(PollSet::WaitResult::Shared, a);
    EXPECT_EQ(PollSet::WaitResult::Timeout, first.Wait(0));
    EXPECT_EQ(PollSet::WaitResult::Timeout, second.Wait(0));
}
