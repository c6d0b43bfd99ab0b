// TCP sockets over loopback: send queue chunking, errors of Send and Open,
// refused connects, peers that close mid-stream, and many concurrent
// connections through one manager and through a multi-instance manager with
// every byte checked end to end.

#include "net/INetManagerImpl.h"
#include "net/NetManagerFactory.h"
#include "net/NetTestPeers.h"
#include "net/TcpListenSock.h"
#include "net/TcpSock.h"

#include "LoopbackPorts.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace Network;
using nettest::StreamAcceptor;
using nettest::StreamPeer;

namespace
{
using ManagerPtr = std::unique_ptr<INetManager>;

// The unique_ptr owns the factory's raw result, so a manager is destroyed at the end of its test.
// The fixed true is where the queue test passes false to get a manager that does not serve its
// sockets.
ManagerPtr MakeManager(const wchar_t* name, uint32_t instances = 1, bool postProcessing = false)
{
    return ManagerPtr(CreateNetManager(name, true, instances, postProcessing));
}

// A connected TCP socket that is not served (its manager is stopped), so the
// send queue keeps what Send put there.
class QueueProbeSock : public TcpSock
{
public:
    using TcpSock::TcpSock;
    // Pops until the queue hands out a null packet, so the queue is empty afterwards and a second
    // call returns nothing.
    std::vector<size_t> DrainQueuedSizes()
    {
        std::vector<size_t> sizes;
        for (auto packet = m_sendQueue.PopFront(); packet; packet = m_sendQueue.PopFront())
            sizes.push_back(packet->GetSize());
        return sizes;
    }
};

struct ChunkCase
{
    uint32_t chunkSize;
    size_t bytes;
    // Packet sizes in queue order; they add up to bytes, and only the last one may be smaller than
    // chunkSize.
    std::vector<size_t> expected;
};

class NetTcpSockQueue : public ::testing::TestWithParam<ChunkCase>
{
};

TEST_P(NetTcpSockQueue, SendCutsBytesIntoChunksInOrder)
{
    const ChunkCase& c = GetParam();
    ManagerPtr manager(CreateNetManager(L"queue", false, 1, false));
    // The socket's constructor takes the implementation class, not the interface the factory
    // returns.
    auto* impl = dynamic_cast<INetManagerImpl*>(manager.get());
    ASSERT_NE(impl, nullptr);
    int fds[2];
    // A socket pair is connected from the start, so no listener or handshake is needed. The socket
    // under test gets fds[0]; the test keeps fds[1] and closes it itself.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    TcpSockParams params;
    params.SendChunkSize = c.chunkSize;
    auto sock = std::make_shared<QueueProbeSock>(impl, fds[0], params);
    std::vector<uint8_t> data(c.bytes, 0x5A);
    ErrInfo err = sock->Send(data.data(), data.size());
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    // The count has to be read before DrainQueuedSizes, which empties the queue.
    EXPECT_EQ(sock->GetSendQueueSize(), c.expected.size());
    EXPECT_EQ(sock->DrainQueuedSizes(), c.expected);
    sock->Close();
    ::close(fds[1]);
}

// 20000 bytes at 8192 a chunk give two full chunks and 20000 - 16384 = 3616 bytes. Exactly 8192
// bytes must not leave an empty packet behind, and a send of 0 bytes succeeds but queues nothing.
INSTANTIATE_TEST_SUITE_P(Chunks, NetTcpSockQueue,
                         ::testing::Values(ChunkCase{8192, 0, {}}, ChunkCase{8192, 1, {1}},
                                           ChunkCase{8192, 8192, {8192}},
                                           ChunkCase{8192, 20000, {8192, 8192, 3616}},
                                           ChunkCase{1000, 2500, {1000, 1000, 500}}));

TEST(NetTcpSock, SendAndOpenErrorsAreReported)
{
    ManagerPtr manager = MakeManager(L"errors");
    auto sock = manager->CreateTcpSock();
    ASSERT_TRUE(sock);

    ErrInfo notOpen = sock->Send("x", 1);
    EXPECT_EQ(notOpen.GetText(), L"TCP send failure : Socket is not open");
    // This error comes back already marked as handled, while the errors of Open below are marked
    // by the test once their text is checked.
    EXPECT_TRUE(notOpen.IsHandled());

    TcpSockParams noAddress;
    ErrInfo undefined = sock->Open(noAddress);
    EXPECT_EQ(undefined.GetText(), L"outgoing TCP connection: undefined address");
    undefined.SetHandled();

    // A connect in progress: sending is refused until it completed.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one; getsockname then overwrites this struct with the
    // real port, which the client connects to.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // Nobody calls accept: the kernel completes connections into the backlog by itself, which is
    // enough for the client to count as connected.
    ASSERT_EQ(::listen(listener, 4), 0);

    // With a stream size of 0 the peer sends just its 4-byte seed once it is connected.
    auto peer = StreamPeer::Client(7, 0);
    TcpSockParams params;
    params.RemoteAddr = nettest::LoopbackAddress(ntohs(address.sin_port));
    params.Manager = peer;
    ErrInfo opened = sock->Open(params);
    ASSERT_TRUE(opened.IsOk()) << opened.ToString();
    // The second Open must fail without disturbing the first connect, which is still expected to
    // complete below.
    ErrInfo again = sock->Open(params);
    EXPECT_EQ(again.GetText(), L"outgoing TCP connection: can not open socket");
    again.SetHandled();
    EXPECT_TRUE(testsupport::WaitFor([&] { return peer->connects.load() == 1; }));
    // Checked without another wait, so the state has to be Connected by the time OnConnect runs.
    EXPECT_EQ(sock->GetState(), TcpSockState::Connected);
    sock->Close();
    EXPECT_EQ(sock->GetState(), TcpSockState::Disconnected);
    ::close(listener);
}

TEST(NetTcpSock, RefusedConnectEndsWithOneCloseAndNoConnect)
{
    ManagerPtr manager = MakeManager(L"refused");
    auto peer = StreamPeer::Client(1, 1024);
    auto sock = manager->CreateTcpSock();
    TcpSockParams params;
    const testsupport::RefusingTcpPort refusing;
    params.RemoteAddr = nettest::LoopbackAddress(refusing.Port());
    params.Manager = peer;
    ErrInfo err = sock->Open(params);
    // A refusal may show up at once as the result of Open or later through the owner's OnClose;
    // the test accepts either, but in neither case may OnConnect be called.
    if (err.IsOk())
    {
        // Refused by the peer's reset after the non-blocking connect started.
        ASSERT_TRUE(testsupport::WaitFor([&] { return !sock->IsOpen(); }));
        EXPECT_EQ(sock->GetState(), TcpSockState::Disconnected);
        // Stops the test on a wrong count, because front() on an empty vector of notes is
        // undefined. There is no further wait, so the close has to be reported before IsOpen turns
        // false.
        ASSERT_EQ(peer->closes.load(), 1);
        EXPECT_EQ(peer->Notes().front(), L"close: TCP socket disconnected");
    }
    else
    {
        EXPECT_EQ(err.GetCode(), static_cast<uint32_t>(ECONNREFUSED));
        err.SetHandled();
    }
    EXPECT_EQ(peer->connects.load(), 0);
}

TEST(NetTcpSock, ClosedOwnerGetsNothingAndDataIsDropped)
{
    ManagerPtr manager = MakeManager(L"gone");
    auto acceptor = std::make_shared<StreamAcceptor>(64 * 1024);
    auto listen = manager->CreateTcpListenSock();
    TcpListenSockParams listenParams;
    // Port 0 lets the system choose a free port; BoundPort reads it back for the client.
    listenParams.LocalAddr = nettest::LoopbackAddress(0);
    listenParams.ListenManager = acceptor;
    ASSERT_TRUE(listen->Open(listenParams).IsOk());

    auto peer = StreamPeer::Client(11, 64 * 1024);
    auto sock = manager->CreateTcpSock();
    TcpSockParams params;
    params.RemoteAddr = nettest::LoopbackAddress(nettest::BoundPort(listen));
    params.Manager = peer;
    ASSERT_TRUE(sock->Open(params).IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return peer->connects.load() == 1; }));
    std::weak_ptr<StreamPeer> weakPeer = peer;
    peer.reset(); // the owner goes away while the server's data arrives
    // params.Manager was set from this peer and params is still in scope, so the wait can only
    // succeed if neither params nor the socket owns the peer. Owners must therefore be kept alive
    // by whoever creates them.
    ASSERT_TRUE(testsupport::WaitFor([&] { return weakPeer.expired(); })); // a callback may still hold it
    // The server gets the full 64 KiB although the client's owner is gone, so data already handed
    // to Send must still go out.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        auto peers = acceptor->Peers();
        return peers.size() == 1 && peers[0]->ReceivedAll();
    }));
    EXPECT_EQ(acceptor->Peers()[0]->mismatches.load(), 0u);
    // Losing its owner does not close a socket; that still takes an explicit Close.
    EXPECT_TRUE(sock->IsOpen());
    sock->Close();
    listen->Close();
    acceptor->CloseAll();
}

// ---- many connections, checked end to end --------------------------------

struct LoopbackCase
{
    const char* name;
    uint32_t instances;
    bool postProcessing;
    int connections;
    // Stream bytes in each direction, without the client's 4-byte seed, which the server takes off
    // before it counts.
    size_t bytesEachWay;
};

class NetTcpLoopback : public ::testing::TestWithParam<LoopbackCase>
{
};

TEST_P(NetTcpLoopback, EveryByteArrivesInOrderBothWays)
{
    const LoopbackCase& c = GetParam();
    ManagerPtr server = MakeManager(L"server", c.instances, c.postProcessing);
    ManagerPtr client = MakeManager(L"client", c.instances, c.postProcessing);
    auto acceptor = std::make_shared<StreamAcceptor>(c.bytesEachWay);
    auto listen = server->CreateTcpListenSock();
    TcpListenSockParams listenParams;
    listenParams.LocalAddr = nettest::LoopbackAddress(0);
    listenParams.ListenManager = acceptor;
    ASSERT_TRUE(listen->Open(listenParams).IsOk());
    const uint16_t port = nettest::BoundPort(listen);
    // BoundPort returns 0 when it can't read the port.
    ASSERT_NE(port, 0);

    // Holds the only lasting references to the client peers; without it each peer would go away
    // after its loop turn and its callbacks with it.
    std::vector<std::shared_ptr<StreamPeer>> peers;
    std::vector<std::shared_ptr<ITcpSock>> socks;
    for (int i = 0; i < c.connections; ++i)
    {
        // Each connection has its own seed, so bytes that end up on the wrong connection show as
        // mismatches.
        auto peer = StreamPeer::Client(1000u + static_cast<uint32_t>(i), c.bytesEachWay);
        auto sock = client->CreateTcpSock();
        ASSERT_TRUE(sock);
        TcpSockParams params;
        params.RemoteAddr = nettest::LoopbackAddress(port);
        params.Manager = peer;
        ErrInfo err = sock->Open(params);
        ASSERT_TRUE(err.IsOk()) << err.ToString();
        peers.push_back(peer);
        socks.push_back(sock);
    }

    const auto timeout = std::chrono::seconds(60);
    // A time-out does not stop the test, so the checks below still tell which connection fell
    // short and by how much.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            for (auto& peer : peers)
                if (!peer->ReceivedAll())
                    return false;
            // Accepting runs alongside this check, so the list may still be short. Without the
            // size comparison, an empty list would pass as finished.
            auto serverPeers = acceptor->Peers();
            if (serverPeers.size() != peers.size())
                return false;
            for (auto& peer : serverPeers)
                if (!peer->ReceivedAll())
                    return false;
            return true;
        },
        timeout));

    for (auto& peer : peers)
    {
        EXPECT_EQ(peer->received.load(), c.bytesEachWay);
        EXPECT_EQ(peer->mismatches.load(), 0u);
        EXPECT_EQ(peer->connects.load(), 1);
        // Nothing has been closed yet, so any close or error here means that a connection broke on
        // its own.
        EXPECT_EQ(peer->closes.load() + peer->errors.load(), 0);
        EXPECT_EQ(peer->sendFailures.load(), 0);
    }
    for (auto& peer : acceptor->Peers())
    {
        EXPECT_EQ(peer->received.load(), c.bytesEachWay);
        EXPECT_EQ(peer->mismatches.load(), 0u);
    }
    EXPECT_EQ(acceptor->accepts.load(), c.connections);

    for (auto& sock : socks)
        sock->Close();
    listen->Close();
    acceptor->CloseAll();
}

// OneManager and MultiManager each move 16 x 2 MiB = 32 MiB in either direction, PostProcessing 16
// MiB. The name field becomes the test's suffix, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Managers, NetTcpLoopback,
                         ::testing::Values(LoopbackCase{"OneManager", 1, false, 16, 2 * 1024 * 1024},
                                           LoopbackCase{"MultiManager", 4, false, 16, 2 * 1024 * 1024},
                                           LoopbackCase{"PostProcessing", 2, true, 8, 2 * 1024 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetTcpLoopback, PeerClosingMidStreamGivesOneTerminalCallback)
{
    ManagerPtr manager = MakeManager(L"midstream");
    // The server closes each connection on its first received chunk.
    class ClosingAcceptor : public StreamAcceptor
    {
    public:
        ClosingAcceptor() : StreamAcceptor(0) {}
        std::weak_ptr<ITcpSockManager> OnAccept(ITcpListenSock* listen, std::shared_ptr<ITcpSock> sock) override
        {
            // The base class counts the connection and keeps the socket for CloseAll. The peer it
            // returns is ignored here, as the closer takes the callbacks instead.
            StreamAcceptor::OnAccept(listen, sock);
            auto closer = StreamPeer::Server(0);
            closer->CloseOnFirstData();
            std::lock_guard<std::mutex> lock(m_mutex);
            // The caller gets only a weak pointer, so this list is what keeps the closer alive
            // until its first chunk arrives.
            m_closers.push_back(closer);
            return closer;
        }

    private:
        std::mutex m_mutex;
        std::vector<std::shared_ptr<StreamPeer>> m_closers;
    };
    auto acceptor = std::make_shared<ClosingAcceptor>();
    auto listen = manager->CreateTcpListenSock();
    TcpListenSockParams listenParams;
    listenParams.LocalAddr = nettest::LoopbackAddress(0);
    listenParams.ListenManager = acceptor;
    ASSERT_TRUE(listen->Open(listenParams).IsOk());

    std::vector<std::shared_ptr<StreamPeer>> peers;
    std::vector<std::shared_ptr<ITcpSock>> socks;
    for (int i = 0; i < 4; ++i)
    {
        // 8 MiB go out in 32 pieces, while the server closes on the first chunk it sees, possibly
        // just the seed. Pieces sent after that may be refused, so sendFailures is not checked.
        auto peer = StreamPeer::Client(50u + static_cast<uint32_t>(i), 8 * 1024 * 1024);
        auto sock = manager->CreateTcpSock();
        TcpSockParams params;
        params.RemoteAddr = nettest::LoopbackAddress(nettest::BoundPort(listen));
        params.Manager = peer;
        ASSERT_TRUE(sock->Open(params).IsOk());
        peers.push_back(peer);
        socks.push_back(sock);
    }
    for (size_t i = 0; i < peers.size(); ++i)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] { return !socks[i]->IsOpen(); }));
        // Reset while sending, or an orderly shutdown seen by the receive:
        // exactly one callback either way, and the socket is closed.
        EXPECT_EQ(peers[i]->closes.load() + peers[i]->errors.load(), 1);
        EXPECT_EQ(socks[i]->GetState(), TcpSockState::Disconnected);
        // Whatever part of the 8 MiB was still waiting must be dropped when the socket closes.
        EXPECT_EQ(socks[i]->GetSendQueueSize(), 0u);
    }
    listen->Close();
    acceptor->CloseAll();
}
} // namespace
