// The socket manager: its slot collection, the service thread's event
// delivery, the lock order, and start, stop and destruction with sockets.

#include "net/NetManager.h"

#include "EnvTestDebugLog.h"
#include "LoopbackPorts.h"
#include "net/NetLoopback.h"
#include "net/NetManagerTestSock.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <future>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace nettest;
using Network::NetManager;
using Network::SockEvent;

namespace
{
// A connected stream pair: the first end for the socket under test, the
// second for the test's peer.
bool StreamPair(UniqueFd& mine, UniqueFd& peer)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return false;
    mine.Reset(fds[0]);
    peer.Reset(fds[1]);
    return true;
}

// Opens `sock` on the first end of a new pair and returns the peer end.
UniqueFd OpenOnPair(TestSock& sock)
{
    UniqueFd mine, peer;
    EXPECT_TRUE(StreamPair(mine, peer));
    EXPECT_TRUE(sock.Open(mine.Release()));
    return peer;
}

size_t CountLogRecords(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    size_t count = 0;
    for (const auto& record : log.Records())
        if (record.text.find(part) != std::wstring::npos)
            ++count;
    return count;
}
} // namespace

TEST(NetManagerSlots, PlacesGrowsAndShrinksTheCollection)
{
    NetManager manager(L"Slots", false, false);
    std::vector<std::shared_ptr<TestSock>> socks;

    // Slots are probed from three past the one filled last.
    for (int expected : {3, 6, 9, 12})
    {
        socks.push_back(TestSock::Create(manager, 10));
        EXPECT_EQ(expected, socks.back()->GetServiceIndex());
    }
    EXPECT_EQ(128u, manager.GetSlotCount());
    EXPECT_EQ(4u, manager.GetNumSockets());
    EXPECT_EQ(40u, manager.GetLoad());

    // 85 in 128 slots leaves 43 free: the next add grows to 256.
    while (socks.size() < 85)
        socks.push_back(TestSock::Create(manager, 10));
    EXPECT_EQ(128u, manager.GetSlotCount());
    EXPECT_EQ(43u, manager.GetFreeCount());
    socks.push_back(TestSock::Create(manager, 10));
    EXPECT_EQ(256u, manager.GetSlotCount());
    EXPECT_EQ(86u, manager.GetNumSockets());
    EXPECT_EQ(860u, manager.GetLoad());

    // Every socket has its own slot.
    std::vector<bool> used(256, false);
    for (const auto& sock : socks)
    {
        const int index = sock->GetServiceIndex();
        ASSERT_GE(index, 0);
        EXPECT_FALSE(used[static_cast<size_t>(index)]) << index;
        used[static_cast<size_t>(index)] = true;
    }
}

// The load falls back by what a socket added when it joined, also when its
// weight changed in between.
TEST(NetManagerSlots, LoadDropsByTheWeightCountedAtJoining)
{
    NetManager manager(L"Weights", false, false);
    auto sock = TestSock::Create(manager, 1000);
    UniqueFd peer = OpenOnPair(*sock);
    EXPECT_EQ(1000u, manager.GetLoad());
    sock->SetLoadWeight(7);
    sock->Close();
    EXPECT_EQ(0u, manager.GetLoad());
}

TEST(NetManagerSlots, RemovingTheLastSocketShrinksAndTheNextAddGrowsAgain)
{
    NetManager manager(L"Shrink", false, false);
    auto sock = TestSock::Create(manager, 7);
    UniqueFd peer = OpenOnPair(*sock);
    EXPECT_EQ(128u, manager.GetSlotCount());

    sock->Close();
    EXPECT_EQ(-1, sock->GetServiceIndex());
    EXPECT_FALSE(sock->IsHandleValid());
    // Trailing empty slots are dropped while 44 or more are free.
    EXPECT_EQ(43u, manager.GetSlotCount());
    EXPECT_EQ(43u, manager.GetFreeCount());
    EXPECT_EQ(0u, manager.GetNumSockets());
    EXPECT_EQ(0u, manager.GetLoad());

    auto next = TestSock::Create(manager);
    EXPECT_EQ(128u, manager.GetSlotCount());
    EXPECT_EQ(1u, manager.GetNumSockets());
}

TEST(NetManagerSlots, RefusedAddsAndRemovesAreLogged)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog guard(log);
    {
        NetManager manager(L"Refuse", false, false);
        EXPECT_EQ(1u, CountLogRecords(*log, L"NetManager \"Refuse\" created; statistic is ON; logging is OFF"));

        auto sock = TestSock::Create(manager);
        manager.AddSocketToService(sock);
        EXPECT_EQ(1u, CountLogRecords(*log, L"Refuse: Error: Socket  -1 (" ));
        EXPECT_EQ(1u, CountLogRecords(*log, L") alredy added to service as 3"));
        EXPECT_EQ(1u, manager.GetNumSockets());

        manager.AddSocketToService(nullptr);
        EXPECT_EQ(1u, CountLogRecords(*log, L"Refuse: Error: Attempt to add <null> socket to service"));
        EXPECT_EQ(1u, manager.GetNumSockets());

        // Closed after the manager's cleanup emptied the collection: no
        // error line.
        UniqueFd peer = OpenOnPair(*sock);
        ASSERT_TRUE(manager.Start());
        manager.Stop();
        EXPECT_FALSE(sock->IsHandleValid());
        auto late = TestSock::Create(manager);
        sock->Close();
        EXPECT_EQ(0u, CountLogRecords(*log, L"attempt to remove"));
    }
    EXPECT_EQ(1u, CountLogRecords(*log, L"NetManager \"Refuse\" destroyed"));
}

TEST(NetManagerService, DeliversReadAndCloseOnTheServiceThread)
{
    NetManager manager(L"Deliver", true, false);
    auto sock = TestSock::Create(manager);
    std::atomic<size_t> received{0};
    sock->SetHandler([&](TestSock& self, SockEvent events) {
        if (HasAny(events, SockEvent::Read))
        {
            char buffer[64];
            ssize_t n;
            while ((n = ::recv(self.GetHandle(), buffer, sizeof(buffer), 0)) > 0)
                received += static_cast<size_t>(n);
        }
        if (HasAny(events, SockEvent::Close))
            self.Close();
    });
    sock->probeLockFor = Network::ToBits(SockEvent::Read);
    UniqueFd peer = OpenOnPair(*sock);

    ASSERT_EQ(5, ::send(peer.Get(), "hello", 5, 0));
    EXPECT_TRUE(testsupport::WaitFor([&] { return received.load() == 5; }));
    // Ordinary events are delivered after the manager released the lock.
    EXPECT_EQ(1, sock->lockFreeOnProbe.load());
    peer.Reset();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !sock->IsHandleValid(); }));
    EXPECT_EQ(1u, sock->CountWith(SockEvent::Close));
    EXPECT_EQ(0u, manager.GetNumSockets());

    // Every call came from one thread, the service thread.
    const auto calls = sock->Calls();
    ASSERT_FALSE(calls.empty());
    for (const auto& call : calls)
    {
        EXPECT_EQ(calls.front().thread, call.thread);
        EXPECT_NE(std::this_thread::get_id(), call.thread);
    }
}

TEST(NetManagerService, ConnectIsDeliveredOnceUnderTheSocketLock)
{
    uint16_t port = 0;
    UniqueFd listener = Listen(port);
    NetManager manager(L"Connect", true, false);
    auto sock = TestSock::Create(manager, 1000,
                                 SockEvent::Read | SockEvent::Write | SockEvent::Close | SockEvent::Connect);
    sock->probeLockFor = Network::ToBits(SockEvent::Connect);
    sock->SetHandler([&](TestSock& self, SockEvent events) {
        if (HasAny(events, SockEvent::Connect))
            self.connecting = false;
    });
    sock->connecting = true;
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
    const int handle = fd.Release();
    ASSERT_TRUE(sock->Open(handle));
    const int rc = StartConnect(handle, port);
    ASSERT_TRUE(rc == 0 || rc == EINPROGRESS);

    EXPECT_TRUE(testsupport::WaitFor([&] { return sock->lockFreeOnProbe.load() != -1; }));
    EXPECT_EQ(0, sock->lockFreeOnProbe.load());
    // A wake-up later: still one Connect, and the first Write was reported.
    manager.WakeUp();
    EXPECT_TRUE(testsupport::WaitFor([&] { return sock->CountWith(SockEvent::Write) >= 1; }));
    EXPECT_EQ(1u, sock->CountWith(SockEvent::Connect));
    sock->Close();
}

TEST(NetManagerService, FailedConnectIsASingleClose)
{
    NetManager manager(L"Refused", true, false);
    auto sock = TestSock::Create(manager, 1000,
                                 SockEvent::Read | SockEvent::Write | SockEvent::Close | SockEvent::Connect);
    sock->SetHandler([](TestSock& self, SockEvent events) {
        if (HasAny(events, SockEvent::Close))
        {
            self.connecting = false;
            self.Close();
        }
    });
    sock->connecting = true;
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
    const int handle = fd.Release();
    ASSERT_TRUE(sock->Open(handle));
    const testsupport::RefusingTcpPort refusing;
    StartConnect(handle, refusing.Port());

    EXPECT_TRUE(testsupport::WaitFor([&] { return !sock->IsHandleValid(); }));
    const auto calls = sock->Calls();
    size_t closes = 0;
    for (const auto& call : calls)
    {
        EXPECT_FALSE(HasAny(call.events, SockEvent::Connect | SockEvent::Read | SockEvent::Write));
        if (HasAny(call.events, SockEvent::Close))
        {
            EXPECT_EQ(SockEvent::Close, call.events);
            ++closes;
        }
    }
    EXPECT_EQ(1u, closes);
    EXPECT_EQ(0u, manager.GetNumSockets());
}

TEST(NetManagerService, PendingConnectAndPendingOutput)
{
    NetManager manager(L"Pending", true, false);
    auto sock = TestSock::Create(manager);
    UniqueFd peer = OpenOnPair(*sock);

    // A connect that completed at once: Connect on the next pass, once,
    // and only while the socket says it is connecting.
    sock->connecting = true;
    manager.SetConnectPending(*sock);
    // The manager clears the pending flag after the socket's handler ran,
    // so wait for both.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return sock->CountWith(SockEvent::Connect) == 1 && !sock->IsConnectPending(); }));
    EXPECT_EQ(1u, sock->CountWith(SockEvent::Connect));
    sock->connecting = false;
    manager.SetConnectPending(*sock);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !sock->IsConnectPending(); }));
    EXPECT_EQ(1u, sock->CountWith(SockEvent::Connect));

    // Queued output: Idle once service is requested.
    sock->pendingOutput = true;
    manager.RequestService(*sock);
    EXPECT_TRUE(testsupport::WaitFor([&] { return sock->CountWith(SockEvent::Idle) >= 1; }));
    sock->pendingOutput = false;
    sock->Close();
}

TEST(NetManagerService, EverySocketWithAHandleGetsOneCallPerPass)
{
    NetManager manager(L"Pass", true, false);
    auto first = TestSock::Create(manager);
    auto second = TestSock::Create(manager);
    auto unopened = TestSock::Create(manager);
    UniqueFd peer1 = OpenOnPair(*first);
    UniqueFd peer2 = OpenOnPair(*second);
    ASSERT_TRUE(testsupport::WaitFor([&] { return first->CallCount() > 0 && second->CallCount() > 0; }));

    for (int round = 0; round < 3; ++round)
    {
        const size_t before1 = first->CallCount();
        const size_t before2 = second->CallCount();
        manager.WakeUp();
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return first->CallCount() > before1 && second->CallCount() > before2; }));
    }
    // Passes without events call with no bits; the socket without a handle
    // is not called at all.
    EXPECT_GE(first->CountWith(~SockEvent::None), 1u);
    bool sawEmpty = false;
    for (const auto& call : first->Calls())
        sawEmpty = sawEmpty || IsEmpty(call.events);
    EXPECT_TRUE(sawEmpty);
    EXPECT_EQ(0u, unopened->CallCount());
    first->Close();
    second->Close();
}

TEST(NetManagerService, SocketsComeAndGoFromInsideCallbacks)
{
    NetManager manager(L"Callbacks", true, false);
    auto parent = TestSock::Create(manager);
    std::shared_ptr<TestSock> child;
    UniqueFd childPeer;
    std::atomic<bool> spawned{false};
    parent->SetHandler([&](TestSock& self, SockEvent events) {
        if (!HasAny(events, SockEvent::Read) || spawned)
            return;
        // From the service thread: create, add and open another socket,
        // then close this one.
        child = TestSock::Create(manager);
        childPeer = OpenOnPair(*child);
        self.Close();
        spawned = true;
    });
    UniqueFd peer = OpenOnPair(*parent);
    ASSERT_EQ(1, ::send(peer.Get(), "x", 1, 0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return spawned.load(); }));
    EXPECT_FALSE(parent->IsHandleValid());
    EXPECT_EQ(-1, parent->GetServiceIndex());

    // The new socket is served.
    ASSERT_EQ(1, ::send(childPeer.Get(), "y", 1, 0));
    EXPECT_TRUE(testsupport::WaitFor([&] { return child->CountWith(SockEvent::Read) >= 1; }));
    EXPECT_EQ(1u, manager.GetNumSockets());
    child->Close();
}

TEST(NetManagerService, HandshakeTimeoutFiresOnceOnTheServiceThread)
{
    NetManager manager(L"Tls", true, false);
    auto cleared = TestSock::Create(manager);
    auto expiring = TestSock::Create(manager);
    UniqueFd peer1 = OpenOnPair(*cleared);
    UniqueFd peer2 = OpenOnPair(*expiring);
    EXPECT_FALSE(manager.SetTlsTimeout(*TestSock::Create(manager), 10)); // no handle

    ASSERT_TRUE(manager.SetTlsTimeout(*cleared, 10));
    ASSERT_TRUE(manager.ClearSocketTlsTimeout(*cleared));
    ASSERT_TRUE(manager.SetTlsTimeout(*expiring, 40));

    // The handler closes the socket: it leaves the service.
    EXPECT_TRUE(testsupport::WaitFor([&] { return !expiring->IsHandleValid(); }));
    EXPECT_EQ(1, expiring->handshakeTimeouts.load());
    EXPECT_EQ(0, cleared->handshakeTimeouts.load());
    EXPECT_TRUE(cleared->IsHandleValid());
    cleared->Close();
}

TEST(NetManagerLifecycle, StartStopRestartAndDestroyWithOpenSockets)
{
    auto manager = std::make_unique<NetManager>(L"Life", false, false);
    EXPECT_FALSE(manager->IsStarted());
    manager->Stop(); // nothing to stop
    ASSERT_TRUE(manager->Start());
    EXPECT_TRUE(manager->Start()); // already running
    EXPECT_TRUE(manager->IsStarted());

    auto sock = TestSock::Create(*manager);
    UniqueFd peer = OpenOnPair(*sock);
    manager->Stop();
    // The service thread closed every socket still in service.
    EXPECT_FALSE(manager->IsStarted());
    EXPECT_FALSE(sock->IsHandleValid());
    EXPECT_EQ(0u, manager->GetNumSockets());
    EXPECT_EQ(0u, manager->GetLoad());
    EXPECT_EQ(-1, sock->GetServiceIndex());

    // Started again: new sockets are served.
    ASSERT_TRUE(manager->Start());
    auto again = TestSock::Create(*manager);
    UniqueFd peerAgain = OpenOnPair(*again);
    ASSERT_EQ(1, ::send(peerAgain.Get(), "z", 1, 0));
    EXPECT_TRUE(testsupport::WaitFor([&] { return again->CountWith(SockEvent::Read) >= 1; }));

    // Destroyed while running, and a stopped manager destroyed with open
    // sockets that were added while it was stopped.
    manager.reset();
    EXPECT_FALSE(again->IsHandleValid());

    auto stopped = std::make_unique<NetManager>(L"Stopped", false, false);
    auto idle = TestSock::Create(*stopped);
    UniqueFd idlePeer = OpenOnPair(*idle);
    stopped.reset();
    EXPECT_FALSE(idle->IsHandleValid());
}

TEST(NetManagerConcurrency, ThreadsOpenSendAndCloseWhileTheServiceRuns)
{
    NetManager manager(L"Busy", true, false);
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    std::atomic<size_t> received{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
            {
                auto sock = TestSock::Create(manager);
                sock->SetHandler([&](TestSock& self, SockEvent events) {
                    if (!HasAny(events, SockEvent::Read))
                        return;
                    char buffer[16];
                    while (::recv(self.GetHandle(), buffer, sizeof(buffer), 0) > 0)
                        ++received;
                    // Half of them close themselves from the handler.
                    if (round % 2 == 0)
                        self.Close();
                });
                UniqueFd peer = OpenOnPair(*sock);
                ::send(peer.Get(), "x", 1, 0);
                if (round % 2 == 1)
                    sock->Close();
                else
                    testsupport::WaitFor([&] { return !sock->IsHandleValid(); });
                sock->Close();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(0u, manager.GetNumSockets());
    EXPECT_EQ(0u, manager.GetLoad());
    EXPECT_GE(received.load(), static_cast<size_t>(kThreads * kRounds / 2));
}
