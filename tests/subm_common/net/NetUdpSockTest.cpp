// UDP sockets over loopback: delivery in both send modes with and without a
// post-processing thread, send errors and their context line, sockets that
// must not read, datagrams longer than the receive packet, refused peers, the
// bounded asynchronous queue, failed binds and multicast setup.

#include "net/INetManagerImpl.h"
#include "net/INetManagerMulti.h"
#include "net/NetManager.h"
#include "net/NetManagerFactory.h"
#include "net/NetUdpTestPeers.h"
#include "core/OsUtils.h"
#include "net/UdpSock.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Network;
using nettest::FreeUdpPort;
using nettest::LoopbackAddr;
using nettest::RawUdpPeer;
using nettest::RecordingUdpReceiver;

namespace
{
using ManagerPtr = std::unique_ptr<INetManager>;

ManagerPtr MakeUdpManager(const wchar_t* name, bool start = true, bool postProcessing = false)
{
    return ManagerPtr(CreateNetManager(name, start, 1, postProcessing));
}

SockHandle HandleOf(const std::shared_ptr<IUdpSock>& sock)
{
    auto* base = dynamic_cast<BaseSock*>(sock.get());
    return base != nullptr ? base->GetHandle() : kInvalidSocket;
}

uint16_t BoundPort(const std::shared_ptr<IUdpSock>& sock)
{
    sockaddr_in addr{};
    socklen_t length = sizeof(addr);
    ::getsockname(HandleOf(sock), reinterpret_cast<sockaddr*>(&addr), &length);
    return ntohs(addr.sin_port);
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A socket bound to a free loopback port with `receiver` as its owner.
std::shared_ptr<IUdpSock> OpenBound(INetManager& manager, const std::shared_ptr<RecordingUdpReceiver>& receiver,
                                    UdpSockParams params = UdpSockParams())
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        auto sock = manager.CreateUdpSock();
        params.RecvAddr = LoopbackAddr(FreeUdpPort());
        params.Receiver = receiver;
        ErrInfo err = sock->Open(params);
        if (err.IsOk())
            return sock;
        err.SetHandled(); // the port was taken in between: try another
    }
    return nullptr;
}

struct ModeCase
{
    const char* name;
    bool syncMode;
    bool postProcessing;
};

class NetUdpSockDelivery : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(NetUdpSockDelivery, DatagramsTravelBothWaysInOrder)
{
    const ModeCase& c = GetParam();
    ManagerPtr manager = MakeUdpManager(L"udp-delivery", true, c.postProcessing);
    auto receiver = std::make_shared<RecordingUdpReceiver>();
    RawUdpPeer peer;
    ASSERT_TRUE(peer.IsBound());
    UdpSockParams params;
    params.SyncMode = c.syncMode;
    params.SendAddr = peer.GetAddr();
    auto sock = OpenBound(*manager, receiver, params);
    ASSERT_TRUE(sock);
    const uint16_t port = sock->GetRecvAddr().GetPort();
    EXPECT_EQ(BoundPort(sock), port);

    // Incoming: an empty datagram is read but never delivered.
    const std::vector<std::string> incoming = {"first", "", std::string(1472, 'x'), "last"};
    for (const auto& bytes : incoming)
        ASSERT_TRUE(peer.SendTo(port, bytes));
    ASSERT_TRUE(testsupport::WaitFor([&] { return receiver->DatagramCount() >= 3; }));
    const auto got = receiver->Datagrams();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].bytes, "first");
    EXPECT_EQ(got[1].bytes, incoming[2]);
    EXPECT_EQ(got[2].bytes, "last");
    for (const auto& datagram : got)
        EXPECT_EQ(datagram.from, peer.GetAddr());
    EXPECT_EQ(receiver->ErrorCount(), 0u);

    // Outgoing through all three overloads, to SendAddr and to an explicit
    // destination.
    auto owned = std::make_unique<Packet>(3);
    owned->Append("own", 3);
    auto shared = std::make_shared<Packet>(6);
    shared->Append("shared", 6);
    EXPECT_TRUE(sock->Send(std::move(owned), SockAddr()).IsOk());
    EXPECT_TRUE(sock->Send(shared, peer.GetAddr()).IsOk());
    EXPECT_TRUE(sock->Send("bytes", 5, SockAddr()).IsOk());
    // Synchronous mode sends an empty datagram; asynchronous mode drops it.
    EXPECT_TRUE(sock->Send("", 0, SockAddr()).IsOk());
    EXPECT_TRUE(sock->Send("end", 3, SockAddr()).IsOk());

    std::vector<std::string> expected = {"own", "shared", "bytes"};
    if (c.syncMode)
        expected.push_back("");
    expected.push_back("end");
    for (const auto& bytes : expected)
    {
        std::string received;
        uint16_t from = 0;
        ASSERT_TRUE(peer.Receive(received, &from));
        EXPECT_EQ(received, bytes);
        EXPECT_EQ(from, port);
    }
    sock->Close();
}

INSTANTIATE_TEST_SUITE_P(NetUdpModes, NetUdpSockDelivery,
                         ::testing::Values(ModeCase{"SyncDirect", true, false}, ModeCase{"AsyncDirect", false, false},
                                           ModeCase{"SyncPostProcessed", true, true},
                                           ModeCase{"AsyncPostProcessed", false, true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST(NetUdpSock, ReceiverMayReplyFromItsCallback)
{
    // The callback runs under the socket's lock, which is recursive: a
    // synchronous reply from inside it must not deadlock.
    class EchoReceiver : public RecordingUdpReceiver
    {
    public:
        void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr& from) override
        {
            RecordingUdpReceiver::OnDatagramReceived(sock, packet, from);
            ErrInfo err = sock->Send(std::move(packet), from);
            err.SetHandled();
        }
    };
    for (bool postProcessing : {false, true})
    {
        ManagerPtr manager = MakeUdpManager(L"udp-echo", true, postProcessing);
        auto receiver = std::make_shared<EchoReceiver>();
        auto sock = OpenBound(*manager, receiver);
        ASSERT_TRUE(sock);
        RawUdpPeer peer;
        ASSERT_TRUE(peer.SendTo(sock->GetRecvAddr().GetPort(), "ping"));
        std::string reply;
        ASSERT_TRUE(peer.Receive(reply));
        EXPECT_EQ(reply, "ping");
    }
}

TEST(NetUdpSock, SendErrorsNameTheAddresses)
{
    ManagerPtr manager = MakeUdpManager(L"udp-errors");
    auto receiver = std::make_shared<RecordingUdpReceiver>();
    for (bool syncMode : {true, false})
    {
        UdpSockParams params;
        params.SyncMode = syncMode;
        auto sock = OpenBound(*manager, receiver, params);
        ASSERT_TRUE(sock);
        const std::wstring self = sock->GetRecvAddr().ToString();

        ErrInfo undefined = sock->Send("x", 1, SockAddr());
        EXPECT_TRUE(StartsWith(undefined.GetText(), L"UDP socket: send address undefined")) << undefined.ToString();
        EXPECT_NE(undefined.GetText().find(L"self = '" + self + L"', dest = 'empty'"), std::wstring::npos)
            << undefined.ToString();
        undefined.SetHandled();

        RawUdpPeer peer;
        EXPECT_TRUE(sock->SetSendAddr(peer.GetAddr()).IsOk());
        EXPECT_TRUE(sock->Send("y", 1, SockAddr()).IsOk());
        std::string received;
        ASSERT_TRUE(peer.Receive(received));
        EXPECT_EQ(received, "y");

        sock->Close();
        ErrInfo setAddr = sock->SetSendAddr(peer.GetAddr());
        EXPECT_EQ(setAddr.GetText(), L"UDP socket: Invalid socket");
        EXPECT_TRUE(setAddr.IsHandled());
        ErrInfo closed = sock->Send("z", 1, SockAddr());
        EXPECT_TRUE(StartsWith(closed.GetText(), L"Invalid socket")) << closed.ToString();
        closed.SetHandled();
        ErrInfo again = sock->Open(params);
        EXPECT_FALSE(again.IsOk());
        again.SetHandled();
    }
}

TEST(NetUdpSock, CreationPutsIntoServiceAndCloseTakesOut)
{
    ManagerPtr manager = MakeUdpManager(L"udp-service");
    const size_t before = manager->GetNumSockets();
    auto sock = manager->CreateUdpSock();
    ASSERT_TRUE(sock);
    EXPECT_EQ(sock->GetNetManager(), manager.get());
    EXPECT_EQ(sock->GetSock(), sock.get());
    EXPECT_EQ(manager->GetNumSockets(), before + 1);
    UdpSockParams params;
    ASSERT_TRUE(sock->Open(params).IsOk());
    sock->Close();
    EXPECT_EQ(manager->GetNumSockets(), before);

    ManagerPtr multi(CreateNetManager(L"udp-multi", true, 2, false));
    auto* batch = dynamic_cast<INetManagerMulti*>(multi.get());
    ASSERT_NE(batch, nullptr);
    auto sockets = batch->CreateUdpSocks(3);
    ASSERT_EQ(sockets.size(), 3u);
    for (const auto& created : sockets)
        EXPECT_TRUE(created);
}

TEST(NetUdpSock, SocketWithoutReceivePortNeverReads)
{
    ManagerPtr manager = MakeUdpManager(L"udp-noread");
    auto silent = std::make_shared<RecordingUdpReceiver>();
    auto marker = std::make_shared<RecordingUdpReceiver>();
    RawUdpPeer peer;

    struct Case
    {
        const wchar_t* name;
        bool bindPortZero;
    };
    for (const Case& c : {Case{L"no RecvAddr", false}, Case{L"RecvAddr port 0", true}})
    {
        SCOPED_TRACE(testing::Message() << (c.bindPortZero ? "port 0" : "unbound"));
        auto sock = manager->CreateUdpSock();
        UdpSockParams params;
        if (c.bindPortZero)
            params.RecvAddr = LoopbackAddr(0);
        params.Receiver = silent;
        params.SendAddr = peer.GetAddr();
        ASSERT_TRUE(sock->Open(params).IsOk());
        // Sending works, and gives the socket a port the peer can answer.
        ASSERT_TRUE(sock->Send("hello", 5, SockAddr()).IsOk());
        std::string received;
        uint16_t port = 0;
        ASSERT_TRUE(peer.Receive(received, &port));
        ASSERT_TRUE(peer.SendTo(port, "answer"));

        // A reading socket of the same manager gets a datagram sent after
        // the answer: by then the service thread has seen both.
        auto reader = OpenBound(*manager, marker);
        ASSERT_TRUE(reader);
        const size_t markers = marker->DatagramCount();
        ASSERT_TRUE(peer.SendTo(reader->GetRecvAddr().GetPort(), "marker"));
        ASSERT_TRUE(testsupport::WaitFor([&] { return marker->DatagramCount() == markers + 1; }));
        EXPECT_EQ(silent->DatagramCount(), 0u);
        // The answer still waits unread in the socket.
        char buffer[16];
        EXPECT_EQ(::recv(HandleOf(sock), buffer, sizeof(buffer), MSG_PEEK | MSG_DONTWAIT), 6);
        sock->Close();
        reader->Close();
    }
}

TEST(NetUdpSock, OversizedDatagramIsAReadErrorAndReadingGoesOn)
{
    for (bool postProcessing : {false, true})
    {
        // Not started while the datagrams arrive, so that all three wait
        // together behind one readiness edge: the ones behind the cut
        // datagram must not wait for the service thread's idle time-out.
        ManagerPtr manager = MakeUdpManager(L"udp-trunc", false, postProcessing);
        auto receiver = std::make_shared<RecordingUdpReceiver>();
        UdpSockParams params;
        params.MaxDatagramSize = 16;
        auto sock = OpenBound(*manager, receiver, params);
        ASSERT_TRUE(sock);
        RawUdpPeer peer;
        const uint16_t port = sock->GetRecvAddr().GetPort();
        ASSERT_TRUE(peer.SendTo(port, std::string(100, 'L')));
        ASSERT_TRUE(peer.SendTo(port, std::string(16, 'E')));
        ASSERT_TRUE(peer.SendTo(port, "short"));
        ASSERT_TRUE(manager->Start());
        const auto bound = std::chrono::milliseconds(NetManager::kMaxWaitMs / 2);
        ASSERT_TRUE(testsupport::WaitFor([&] { return receiver->DatagramCount() == 2; }, bound));
        const auto errors = receiver->Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, L"UDP socket: recv failed");
        EXPECT_EQ(errors[0].code, static_cast<uint32_t>(EMSGSIZE));
        const auto got = receiver->Datagrams();
        EXPECT_EQ(got[0].bytes, std::string(16, 'E'));
        EXPECT_EQ(got[1].bytes, "short");
        EXPECT_NE(HandleOf(sock), kInvalidSocket);
    }
}

TEST(NetUdpSock, RefusedPeerIsReportedAndTheSocketStaysOpen)
{
    ManagerPtr manager = MakeUdpManager(L"udp-refused");
    auto receiver = std::make_shared<RecordingUdpReceiver>();
    auto sock = OpenBound(*manager, receiver);
    ASSERT_TRUE(sock);
    // Only a connected datagram socket hears of the peer's port
    // unreachable message; connect the handle to a port nobody has.
    const uint16_t closedPort = FreeUdpPort();
    sockaddr_in target = nettest::Loopback(closedPort);
    ASSERT_EQ(::connect(HandleOf(sock), reinterpret_cast<sockaddr*>(&target), sizeof(target)), 0);
    ASSERT_TRUE(sock->Send("knock", 5, LoopbackAddr(closedPort)).IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return receiver->ErrorCount() == 1; }));
    const auto errors = receiver->Errors();
    EXPECT_EQ(errors[0].text, L"UDP socket: recv failed");
    EXPECT_EQ(errors[0].code, static_cast<uint32_t>(ECONNREFUSED));
    EXPECT_NE(HandleOf(sock), kInvalidSocket);

    // Once the port has an owner, the same socket talks to it.
    RawUdpPeer peer(closedPort);
    ASSERT_TRUE(peer.IsBound());
    ASSERT_TRUE(peer.SendTo(sock->GetRecvAddr().GetPort(), "back"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return receiver->DatagramCount() == 1; }));
    EXPECT_EQ(receiver->Datagrams()[0].bytes, "back");
}

TEST(NetUdpSock, FullAsyncQueueRefusesAndKeepsWhatItHolds)
{
    // Not started: nothing drains the queue until Start.
    ManagerPtr manager = MakeUdpManager(L"udp-ring", false);
    auto receiver = std::make_shared<RecordingUdpReceiver>();
    RawUdpPeer peer;
    UdpSockParams params;
    params.SyncMode = false;
    params.SendQueueSize = 2;
    params.SendAddr = peer.GetAddr();
    auto sock = OpenBound(*manager, receiver, params);
    ASSERT_TRUE(sock);
    EXPECT_TRUE(sock->Send("one", 3, SockAddr()).IsOk());
    EXPECT_TRUE(sock->Send("two", 3, SockAddr()).IsOk());
    ErrInfo overflow = sock->Send("three", 5, SockAddr());
    EXPECT_TRUE(StartsWith(overflow.GetText(), L"UDP socket: Send buffer overflow")) << overflow.ToString();
    overflow.SetHandled();

    ASSERT_TRUE(manager->Start());
    for (const char* expected : {"one", "two"})
    {
        std::string received;
        ASSERT_TRUE(peer.Receive(received));
        EXPECT_EQ(received, expected);
    }
    // Room again once the queue drained.
    EXPECT_TRUE(sock->Send("four", 4, SockAddr()).IsOk());
    std::string received;
    ASSERT_TRUE(peer.Receive(received));
    EXPECT_EQ(received, "four");
}

TEST(NetUdpSock, FailedBindNamesTheAddressAndClosesTheHandle)
{
    ManagerPtr manager = MakeUdpManager(L"udp-bind");
    RawUdpPeer holder; // owns the port without address reuse
    const size_t before = manager->GetNumSockets();
    auto sock = manager->CreateUdpSock();
    UdpSockParams params;
    params.RecvAddr = LoopbackAddr(holder.GetPort());
    ErrInfo err = sock->Open(params);
    ASSERT_FALSE(err.IsOk());
    EXPECT_EQ(err.GetCode(), static_cast<uint32_t>(EADDRINUSE));
    const std::wstring address = L"127.0.0.1:" + std::to_wstring(holder.GetPort());
    EXPECT_TRUE(StartsWith(err.GetText(), L"udp-bind: UDP socket ")) << err.GetText();
    EXPECT_NE(err.GetText().find(L"bind() has failed to \"" + address + L"\"; Error: " + GetWinErrorText(EADDRINUSE)),
              std::wstring::npos)
        << err.GetText();
    err.SetHandled();
    EXPECT_EQ(HandleOf(sock), kInvalidSocket);
    EXPECT_EQ(manager->GetNumSockets(), before);
}

TEST(NetUdpSock, MulticastReceiverBindsAnyAddressAtTheGroupPort)
{
    ManagerPtr manager = MakeUdpManager(L"udp-mcast");
    auto sock = manager->CreateUdpSock();
    UdpSockParams params;
    const uint16_t port = FreeUdpPort();
    ASSERT_TRUE(params.RecvAddr.Set(L"239.1.2.3", port));
    params.Multicast = true;
    ErrInfo err = sock->Open(params);
    if (!err.IsOk() && err.GetText() == L"UDP socket: setsockopt SO_MULTICAST failed")
    {
        err.SetHandled();
        GTEST_SKIP() << "no multicast on the loopback interface here";
    }
    ASSERT_TRUE(err.IsOk()) << err.ToString();
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    ASSERT_EQ(::getsockname(HandleOf(sock), reinterpret_cast<sockaddr*>(&bound), &length), 0);
    EXPECT_EQ(bound.sin_addr.s_addr, htonl(INADDR_ANY));
    EXPECT_EQ(ntohs(bound.sin_port), port);
    int reuse = 0;
    socklen_t reuseLength = sizeof(reuse);
    ASSERT_EQ(::getsockopt(HandleOf(sock), SOL_SOCKET, SO_REUSEADDR, &reuse, &reuseLength), 0);
    EXPECT_NE(reuse, 0);
}
} // namespace
