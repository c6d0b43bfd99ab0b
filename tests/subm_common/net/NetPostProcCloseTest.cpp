// A socket of a post-processing manager whose peer sends and closes at once:
// every byte that arrived before the close reaches the owner, in order, and
// the close comes after the last of them.

#include "net/INetManager.h"
#include "net/ITcpListenSock.h"
#include "net/ITcpSock.h"
#include "net/NetLoopback.h"
#include "net/NetManager.h"
#include "net/NetManagerFactory.h"
#include "net/NetTestPeers.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace Network;

namespace
{
// The bytes a peer sends: a counter pattern, so a lost or reordered piece
// shows as a mismatch.
uint8_t PostCloseByte(size_t index)
{
    return static_cast<uint8_t>((index * 7 + index / 251) & 0xFF);
}

// Collects what a socket delivers; notes how much had arrived when the
// close came.
class PostCloseReceiver : public ITcpSockManager
{
public:
    struct Seen
    {
        size_t received = 0;
        size_t receivedAtClose = 0;
        size_t mismatches = 0;
        int closes = 0;
        int errors = 0;
        int dataAfterClose = 0;
        std::wstring lastText;
    };

    void OnConnect(ITcpSock*) override { ++connects; }
    void OnDataReceived(ITcpSock*, std::shared_ptr<Packet>& packet) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const uint8_t* data = packet->GetData();
        for (size_t i = 0; i < packet->GetSize(); ++i)
        {
            if (data[i] != PostCloseByte(m_seen.received + i))
                ++m_seen.mismatches;
        }
        m_seen.received += packet->GetSize();
        if (m_seen.closes != 0)
            ++m_seen.dataAfterClose;
    }
    void OnError(ITcpSock*, const ErrInfo& err) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_seen.errors;
        m_seen.lastText = err.GetText();
    }
    void OnClose(ITcpSock*, const ErrInfo& err) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_seen.closes;
        m_seen.receivedAtClose = m_seen.received;
        m_seen.lastText = err.GetText();
    }

    Seen Get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

    std::atomic<int> connects{0};

private:
    mutable std::mutex m_mutex;
    Seen m_seen;
};

// Writes `size` pattern bytes to a blocking socket, then closes it.
bool PostCloseSendAndClose(nettest::UniqueFd& fd, size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = PostCloseByte(i);
    size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::send(fd.Get(), bytes.data() + done, size - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    fd.Reset();
    return true;
}

// An outgoing socket of the manager, connected to a plain loopback peer.
struct PostCloseConnection
{
    void Connect(INetManager& manager)
    {
        uint16_t port = 0;
        listener = nettest::Listen(port);
        ASSERT_GE(listener.Get(), 0);
        sock = manager.CreateTcpSock();
        TcpSockParams params;
        params.RemoteAddr = nettest::LoopbackAddress(port);
        params.Manager = receiver;
        ASSERT_TRUE(sock->Open(params).IsOk());
        peer = nettest::UniqueFd(::accept(listener.Get(), nullptr, nullptr));
        ASSERT_GE(peer.Get(), 0);
        ASSERT_TRUE(testsupport::WaitFor([&] { return receiver->connects.load() == 1; }));
    }

    nettest::UniqueFd listener;
    nettest::UniqueFd peer;
    std::shared_ptr<PostCloseReceiver> receiver = std::make_shared<PostCloseReceiver>();
    std::shared_ptr<ITcpSock> sock;
};

// Accepts one connection and hands it a receiver.
class PostCloseAcceptor : public ITcpListenSockManager
{
public:
    std::weak_ptr<ITcpSockManager> OnAccept(ITcpListenSock*, std::shared_ptr<ITcpSock> sock) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_socks.push_back(std::move(sock));
        return receiver;
    }
    void OnError(ITcpListenSock*, const ErrInfo&) override {}
    size_t Accepted() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_socks.size();
    }

    std::shared_ptr<PostCloseReceiver> receiver = std::make_shared<PostCloseReceiver>();

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ITcpSock>> m_socks;
};

struct PostCloseCase
{
    const char* name;
    size_t bytes;
};

class NetPostProcClose : public ::testing::TestWithParam<PostCloseCase>
{
protected:
    static void ExpectWhole(const PostCloseReceiver& receiver, size_t bytes)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] { return receiver.Get().closes != 0; }, std::chrono::seconds(60)));
        const PostCloseReceiver::Seen seen = receiver.Get();
        EXPECT_EQ(seen.received, bytes);
        EXPECT_EQ(seen.receivedAtClose, bytes) << "the close overtook data";
        EXPECT_EQ(seen.mismatches, 0u);
        EXPECT_EQ(seen.closes, 1);
        EXPECT_EQ(seen.errors, 0);
        EXPECT_EQ(seen.dataAfterClose, 0);
        EXPECT_EQ(seen.lastText.find(L"TCP socket disconnected"), 0u);
    }

    std::unique_ptr<INetManager> m_manager{CreateNetManager(L"PostClose", true, 1, true)};
};

TEST_P(NetPostProcClose, OutgoingSocketGetsEveryByteThenTheClose)
{
    PostCloseConnection connection;
    ASSERT_NO_FATAL_FAILURE(connection.Connect(*m_manager));
    ASSERT_TRUE(PostCloseSendAndClose(connection.peer, GetParam().bytes));
    ExpectWhole(*connection.receiver, GetParam().bytes);
    EXPECT_FALSE(connection.sock->IsOpen());
}

TEST_P(NetPostProcClose, AcceptedSocketGetsEveryByteThenTheClose)
{
    auto acceptor = std::make_shared<PostCloseAcceptor>();
    std::shared_ptr<ITcpListenSock> listen = m_manager->CreateTcpListenSock();
    TcpListenSockParams listenParams;
    listenParams.LocalAddr = nettest::LoopbackAddress(0);
    listenParams.ListenManager = acceptor;
    ASSERT_TRUE(listen->Open(listenParams).IsOk());

    nettest::UniqueFd peer(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address = nettest::Loopback(nettest::BoundPort(listen));
    ASSERT_EQ(::connect(peer.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return acceptor->Accepted() == 1; }));

    ASSERT_TRUE(PostCloseSendAndClose(peer, GetParam().bytes));
    ExpectWhole(*acceptor->receiver, GetParam().bytes);
    listen->Close();
}

// A job of the test's own on the post-processing thread.
class PostCloseMarkJob : public ICallbackJob
{
public:
    explicit PostCloseMarkJob(std::function<void()> run) : ICallbackJob(kTcpRecvJob), m_run(std::move(run)) {}
    void Run() override { m_run(); }

private:
    std::function<void()> m_run;
};

struct PostCloseDropCase
{
    const char* name;
    bool peerCloses;
};

class NetPostProcCloseDrop : public ::testing::TestWithParam<PostCloseDropCase>
{
};

// A socket its user closes while received data (and the peer's close) still
// wait in the queue calls nobody afterwards.
TEST_P(NetPostProcCloseDrop, UserCloseDropsWhatIsStillQueued)
{
    NetManager manager(L"PostCloseDrop", true, true);
    PostCloseConnection connection;
    ASSERT_NO_FATAL_FAILURE(connection.Connect(manager));
    nettest::UniqueFd& peer = connection.peer;
    const std::shared_ptr<ITcpSock>& sock = connection.sock;
    const std::shared_ptr<PostCloseReceiver>& receiver = connection.receiver;

    // The post-processing thread is held while the data arrives.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    manager.PostJob(std::make_shared<PostCloseMarkJob>([&] {
        holding = true;
        released.wait();
    }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return holding.load(); }));
    constexpr size_t kBytes = 1000;
    if (GetParam().peerCloses)
    {
        ASSERT_TRUE(PostCloseSendAndClose(peer, kBytes));
        // The socket is closed just before its close job is queued: wait
        // for both, the data's job and the close's.
        ASSERT_TRUE(testsupport::WaitFor([&] { return !sock->IsOpen() && manager.GetQueuedJobCount() >= 2u; }));
    }
    else
    {
        const std::vector<uint8_t> bytes(kBytes, 0);
        ASSERT_EQ(::send(peer.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(kBytes));
        ASSERT_TRUE(testsupport::WaitFor([&] { return manager.GetQueuedJobCount() != 0; }));
    }

    sock->Close();
    std::atomic<bool> marked{false};
    manager.PostJob(std::make_shared<PostCloseMarkJob>([&] { marked = true; }));
    release.set_value();
    ASSERT_TRUE(testsupport::WaitFor([&] { return marked.load(); }));
    const PostCloseReceiver::Seen seen = receiver->Get();
    EXPECT_EQ(seen.received, 0u);
    EXPECT_EQ(seen.closes + seen.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, NetPostProcCloseDrop,
                         ::testing::Values(PostCloseDropCase{"DataOnly", false}, PostCloseDropCase{"DataAndPeerClose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The receive buffer is 8192 bytes: sizes below, at and above one buffer,
// and more than the kernel holds at once.
INSTANTIATE_TEST_SUITE_P(Sizes, NetPostProcClose,
                         ::testing::Values(PostCloseCase{"OneByte", 1}, PostCloseCase{"Small", 1000},
                                           PostCloseCase{"OneBuffer", 8192}, PostCloseCase{"BufferAndOne", 8193},
                                           PostCloseCase{"SeveralBuffers", 3 * 8192 + 5},
                                           PostCloseCase{"Large", 4 * 1024 * 1024 + 17}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
