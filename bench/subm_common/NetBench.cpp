// Loopback TCP throughput: the socket manager (a listening socket, an
// accepted socket and an outgoing socket, each served by a manager's service
// thread) against plain blocking sockets with a sender and a receiver thread.
// Both move the same amount of data in 8 KB pieces, the size the TCP socket
// sends and receives in by default. Compare the bytes_per_second columns of
// one run.

#include <benchmark/benchmark.h>

#include "net/INetManager.h"
#include "net/NetManagerFactory.h"
#include "net/SockAddr.h"
#include "net/BaseSock.h"
#include "net/ITcpListenSock.h"
#include "net/ITcpSock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// This is 64 MiB, or exactly 8192 pieces of kPiece bytes. The manager benchmark sends whole
// pieces, so the total must stay a multiple of kPiece; otherwise surplus bytes would spill into
// the count of the next iteration.
constexpr size_t kBytesPerIteration = 64 * 1024 * 1024;
constexpr size_t kPiece = 8192;

// ---- plain blocking sockets ------------------------------------------------

void BM_PlainBlockingSockets(benchmark::State& state)
{
    const size_t piece = static_cast<size_t>(state.range(0));
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the kernel picks a free one at bind; getsockname then writes it back
    // into address, which connect reuses.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        state.SkipWithError("connect failed");
        return;
    }
    // One thread can connect and then accept, because the kernel completes the handshake against
    // the listen backlog before accept is called.
    const int server = ::accept(listener, nullptr, nullptr);

    std::vector<uint8_t> out(piece, 0x42);
    std::vector<uint8_t> in(piece);
    for (auto _ : state)
    {
        // Receiving needs its own thread: 64 MiB does not fit in the socket buffers, so a blocking
        // send with nobody reading would stall. Starting the thread is part of the measured time.
        std::thread receiver([&] {
            size_t received = 0;
            while (received < kBytesPerIteration)
            {
                const ssize_t n = ::recv(server, in.data(), in.size(), 0);
                if (n <= 0)
                    return;
                received += static_cast<size_t>(n);
            }
        });
        for (size_t sent = 0; sent < kBytesPerIteration;)
        {
            // A blocking send may still take fewer bytes than asked, so the loop advances by n and
            // std::min trims the last request. MSG_NOSIGNAL turns a broken connection into an
            // error return instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(client, out.data(), std::min(piece, kBytesPerIteration - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        // Joining makes the iteration last until the final byte has been read, not merely handed
        // to the kernel.
        receiver.join();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytesPerIteration));
    ::close(client);
    ::close(server);
    ::close(listener);
}
// Real time is used because the work is split over threads, and the CPU time of the benchmark's
// thread would leave out the receiver's share.
BENCHMARK(BM_PlainBlockingSockets)->Arg(kPiece)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the socket manager ----------------------------------------------------

class CountingReceiver : public Network::ITcpSockManager
{
public:
    void OnConnect(Network::ITcpSock*) override {}
    void OnDataReceived(Network::ITcpSock*, std::shared_ptr<Network::Packet>& packet) override
    {
        // fetch_add returns the value before the addition, so the size is added again to get the
        // total including this packet. With 67100672 bytes counted, a packet of 8192 gives
        // 67108864, which meets the target.
        const size_t total = m_received.fetch_add(packet->GetSize()) + packet->GetSize();
        if (total >= m_target.load())
        {
            // The counters are atomic, yet the lock is needed: without it the notification could
            // fall between the waiter's check of the predicate and its sleep, and be lost.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done.notify_all();
        }
    }
    void OnError(Network::ITcpSock*, const ErrInfo&) override {}

    // Call this before the first Send of an iteration and with no data in flight, since late
    // packets would be counted towards the new target. Wait at the end of the previous iteration
    // ensures that.
    void Expect(size_t target)
    {
        m_received = 0;
        m_target = target;
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate also covers data that has fully arrived before Wait is called; it then
        // returns without sleeping.
        m_done.wait(lock, [this] { return m_received.load() >= m_target.load(); });
    }

private:
    std::atomic<size_t> m_received{0};
    // The largest size_t keeps the target out of reach until Expect sets a real one.
    std::atomic<size_t> m_target{~size_t(0)};
    std::mutex m_mutex;
    std::condition_variable m_done;
};

class Acceptor : public Network::ITcpListenSockManager
{
public:
    explicit Acceptor(std::shared_ptr<CountingReceiver> receiver) : m_receiver(std::move(receiver)) {}
    // Keeps the accepted socket for WaitAccepted and hands back the receiver that counts its data.
    // The returned weak_ptr does not keep the receiver alive; m_receiver does.
    std::weak_ptr<Network::ITcpSockManager> OnAccept(Network::ITcpListenSock*,
                                                     std::shared_ptr<Network::ITcpSock> sock) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_accepted = std::move(sock);
        m_cv.notify_all();
        return m_receiver;
    }
    void OnError(Network::ITcpListenSock*, const ErrInfo&) override {}
    std::shared_ptr<Network::ITcpSock> WaitAccepted()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Checking the stored socket makes the order irrelevant: an accept that came before this
        // wait is still seen.
        m_cv.wait(lock, [this] { return m_accepted != nullptr; });
        return m_accepted;
    }

private:
    std::shared_ptr<CountingReceiver> m_receiver;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::shared_ptr<Network::ITcpSock> m_accepted;
};

// The sending side's callbacks. Nothing is sent back over the connection, so the connect flag is
// all the benchmark needs from it.
class Connector : public Network::ITcpSockManager
{
public:
    void OnConnect(Network::ITcpSock*) override { connected = true; }
    void OnDataReceived(Network::ITcpSock*, std::shared_ptr<Network::Packet>&) override {}
    void OnError(Network::ITcpSock*, const ErrInfo&) override {}
    std::atomic<bool> connected{false};
};

void BM_NetManagerTcp(benchmark::State& state)
{
    // Argument 0 puts the listening, accepted and outgoing sockets on one manager; argument 1
    // gives the outgoing socket a manager of its own, so sending and receiving no longer share
    // one.
    const bool secondManager = state.range(0) != 0;
    std::unique_ptr<Network::INetManager> serverManager(Network::CreateNetManager(L"bench-server", true, 1, false));
    std::unique_ptr<Network::INetManager> clientManager;
    if (secondManager)
        clientManager.reset(Network::CreateNetManager(L"bench-client", true, 1, false));
    Network::INetManager& clients = secondManager ? *clientManager : *serverManager;

    auto receiver = std::make_shared<CountingReceiver>();
    auto acceptor = std::make_shared<Acceptor>(receiver);
    auto listen = serverManager->CreateTcpListenSock();
    Network::TcpListenSockParams listenParams;
    listenParams.LocalAddr = Network::SockAddr(L"127.0.0.1", 0);
    listenParams.ListenManager = acceptor;
    if (!listen || !listen->Open(listenParams).IsOk())
    {
        state.SkipWithError("listen failed");
        return;
    }
    // The listener was opened on port 0, so the real port is read from the underlying handle. It
    // arrives in network byte order, hence the ntohs below.
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    ::getsockname(std::dynamic_pointer_cast<Network::BaseSock>(listen)->GetHandle(),
                  reinterpret_cast<sockaddr*>(&bound), &length);

    auto connector = std::make_shared<Connector>();
    auto sock = clients.CreateTcpSock();
    Network::TcpSockParams params;
    params.RemoteAddr = Network::SockAddr(L"127.0.0.1", ntohs(bound.sin_port));
    params.Manager = connector;
    if (!sock->Open(params).IsOk())
    {
        state.SkipWithError("connect failed");
        return;
    }
    // Both ends must be ready before timing starts: the accept is reported to the acceptor and the
    // connect to the connector, and either may come first.
    auto accepted = acceptor->WaitAccepted();
    while (!connector->connected)
        std::this_thread::yield();

    // The sender keeps at most this many packets queued, like a producer
    // that paces itself on the queue's depth.
    constexpr size_t kMaxQueued = 256;
    std::vector<uint8_t> out(kPiece, 0x42);
    for (auto _ : state)
    {
        receiver->Expect(kBytesPerIteration);
        for (size_t sent = 0; sent < kBytesPerIteration; sent += kPiece)
        {
            // 256 pieces of 8192 bytes come to 2 MiB, so the queue holds a small part of the 64
            // MiB instead of growing with the whole iteration.
            while (sock->GetSendQueueSize() >= kMaxQueued)
                std::this_thread::yield();
            if (!sock->Send(out.data(), out.size()).IsOk())
            {
                state.SkipWithError("send failed");
                return;
            }
        }
        // Send returning does not mean the data has arrived, so the iteration ends here, at the
        // same point as the plain version's join.
        receiver->Wait();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytesPerIteration));
    sock->Close();
    accepted->Close();
    listen->Close();
}
BENCHMARK(BM_NetManagerTcp)->ArgName("two_managers")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
