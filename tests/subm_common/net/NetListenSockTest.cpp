// Listening sockets: open errors, refused connections, and the placement of
// accepted connections on the least-loaded instance of a multi-instance
// manager.

#include "net/NetManagerFactory.h"
#include "net/NetTestPeers.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Network;
using nettest::StreamAcceptor;
using nettest::StreamPeer;

namespace
{
using ManagerPtr = std::unique_ptr<INetManager>;

// Listens on loopback port 0, so the system picks a free port and tests read the real one back
// with BoundPort. A failed create or open yields null, so callers assert on the result before they
// use it.
std::shared_ptr<ITcpListenSock> OpenListener(INetManager& manager, const std::shared_ptr<StreamAcceptor>& acceptor)
{
    auto listen = manager.CreateTcpListenSock();
    if (!listen)
        return nullptr;
    TcpListenSockParams params;
    params.LocalAddr = nettest::LoopbackAddress(0);
    params.ListenManager = acceptor;
    ErrInfo err = listen->Open(params);
    if (!err.IsOk())
        return nullptr;
    return listen;
}

// Checks only that Open reports no error. The socket is returned even when that check fails, and
// perhaps before the connection is up, so callers wait on its state or on the accept count.
std::shared_ptr<ITcpSock> Connect(INetManager& manager, uint16_t port, const std::shared_ptr<StreamPeer>& peer)
{
    auto sock = manager.CreateTcpSock();
    TcpSockParams params;
    params.RemoteAddr = nettest::LoopbackAddress(port);
    params.Manager = peer;
    ErrInfo err = sock->Open(params);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    return sock;
}

TEST(NetListenSock, OpenErrors)
{
    ManagerPtr manager(CreateNetManager(L"listen", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(0);

    auto noAddress = manager->CreateTcpListenSock();
    ErrInfo err = noAddress->Open(TcpListenSockParams());
    EXPECT_EQ(err.GetText(), L"server socket: undefined local address for listening");
    err.SetHandled();

    auto first = OpenListener(*manager, acceptor);
    ASSERT_TRUE(first);
    auto second = manager->CreateTcpListenSock();
    TcpListenSockParams params;
    // The first listener still holds this port, so binding it a second time has to fail with
    // EADDRINUSE.
    params.LocalAddr = nettest::LoopbackAddress(nettest::BoundPort(first));
    params.ListenManager = acceptor;
    ErrInfo busy = second->Open(params);
    EXPECT_EQ(busy.GetCode(), static_cast<uint32_t>(EADDRINUSE));
    EXPECT_NE(busy.GetText().find(L"bind() has failed"), std::wstring::npos) << busy.GetText();
    busy.SetHandled();
    // A failed open must not leave a handle behind.
    EXPECT_FALSE(std::dynamic_pointer_cast<BaseSock>(second)->IsHandleValid());

    // Opening a listener that is already open must fail and not replace its socket; only the
    // failure is checked, not its code or text.
    ErrInfo twice = first->Open(params);
    EXPECT_FALSE(twice.IsOk());
    twice.SetHandled();
    first->Close();
}

TEST(NetListenSock, RefusedConnectionIsClosedForThePeer)
{
    ManagerPtr manager(CreateNetManager(L"refuse", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(0, true);
    auto listen = OpenListener(*manager, acceptor);
    ASSERT_TRUE(listen);
    auto peer = StreamPeer::Client(3, 0);
    auto sock = Connect(*manager, nettest::BoundPort(listen), peer);
    // The system completes the TCP handshake before the application decides on the connection, so
    // Open succeeds in Connect and the refusal shows up only later, as a disconnect.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sock->GetState() == TcpSockState::Disconnected; }));
    EXPECT_EQ(acceptor->accepts.load(), 1);
    // The refusal may reach the peer as a close or as an error; the sum demands exactly one
    // notification of either kind.
    EXPECT_EQ(peer->closes.load() + peer->errors.load(), 1);
    listen->Close();
}

TEST(NetListenSock, ClosedListenerAcceptsNothingMore)
{
    ManagerPtr manager(CreateNetManager(L"closed", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(0);
    auto listen = OpenListener(*manager, acceptor);
    ASSERT_TRUE(listen);
    // Read while the listener is open, since after Close no bound socket is left to ask.
    const uint16_t port = nettest::BoundPort(listen);
    listen->Close();
    auto peer = StreamPeer::Client(4, 0);
    auto sock = manager->CreateTcpSock();
    TcpSockParams params;
    params.RemoteAddr = nettest::LoopbackAddress(port);
    params.Manager = peer;
    ErrInfo err = sock->Open(params);
    // A refusal on loopback may surface in Open itself or afterwards, so its result is left
    // unchecked and the final state decides. The Connect helper would not fit here, because it
    // expects Open to succeed.
    err.SetHandled();
    EXPECT_TRUE(testsupport::WaitFor([&] { return sock->GetState() == TcpSockState::Disconnected; }));
    EXPECT_EQ(peer->connects.load(), 0);
    EXPECT_EQ(acceptor->accepts.load(), 0);
}

TEST(NetListenSock, AcceptedConnectionsGoToTheLeastLoadedInstance)
{
    // The listener sits on the first instance with weight 1000; each accepted
    // connection adds 1000 to the instance that takes it.
    ManagerPtr server(CreateNetManager(L"spread", true, 3, false));
    // The clients get their own manager, so their sockets affect neither the server's loads nor
    // its socket count.
    ManagerPtr client(CreateNetManager(L"spread-client", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(0);
    auto listen = OpenListener(*server, acceptor);
    ASSERT_TRUE(listen);
    INetManager* listenInstance = listen->GetNetManager();

    std::vector<std::shared_ptr<StreamPeer>> peers;
    std::vector<std::shared_ptr<ITcpSock>> socks;
    for (int i = 0; i < 6; ++i)
    {
        peers.push_back(StreamPeer::Client(static_cast<uint32_t>(i + 1), 0));
        socks.push_back(Connect(*client, nettest::BoundPort(listen), peers.back()));
        // One at a time, so every placement sees the loads of the ones before.
        ASSERT_TRUE(testsupport::WaitFor([&] { return acceptor->Socks().size() == socks.size(); }));
    }
    // With the listener on A, loads start at 1000, 0, 0. Connections one and two fill B and C,
    // giving 1000 each; the third goes to A on a tie. Four and five raise B and C to 2000, and the
    // sixth tie must go to A again for two connections each.
    std::map<INetManager*, int> placed;
    std::vector<INetManager*> order;
    for (auto& sock : acceptor->Socks())
    {
        ++placed[sock->GetNetManager()];
        order.push_back(sock->GetNetManager());
    }
    // Three distinct instances also mean at least three entries in order, so the indexing below
    // stays in range.
    ASSERT_EQ(placed.size(), 3u);
    for (auto& [instance, count] : placed)
        EXPECT_EQ(count, 2);
    // The first two avoid the listener's instance, which carries its weight.
    EXPECT_NE(order[0], listenInstance);
    EXPECT_NE(order[1], listenInstance);
    EXPECT_NE(order[0], order[1]);
    EXPECT_EQ(order[2], listenInstance);
    // Six accepted connections plus the listener itself.
    EXPECT_EQ(server->GetNumSockets(), 7u);

    for (auto& sock : socks)
        sock->Close();
    acceptor->CloseAll();
    listen->Close();
}
} // namespace
