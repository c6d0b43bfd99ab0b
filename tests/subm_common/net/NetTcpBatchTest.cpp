// The batched TCP send path under pressure: the sender's socket buffer is
// made tiny, so nearly every gathering send goes out partly or would block.
// A mix of byte sends (cut into chunks, some of them reused), single packets
// and packet arrays must reach the peer byte for byte in order, with
// post-processing on and off and for several chunk sizes.

#include "net/INetManager.h"
#include "net/NetManagerFactory.h"
#include "net/NetTestPeers.h"
#include "net/Packet.h"
#include "net/BaseSock.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Network;
using nettest::ByteStream;
using nettest::StreamAcceptor;

namespace
{
using ManagerPtr = std::unique_ptr<INetManager>;

// The sending side: the test thread sends the stream itself; this owner only
// sees the connect and checks the stream the server sends back.
class SenderPeer : public ITcpSockManager
{
public:
    explicit SenderPeer(uint32_t seed) : m_inStream(nettest::ServerSeed(seed)) {}

    void OnConnect(ITcpSock*) override { ++connects; }
    void OnDataReceived(ITcpSock*, std::shared_ptr<Packet>& packet) override
    {
        size_t bad = 0;
        for (size_t i = 0; i < packet->GetSize(); ++i)
            if (packet->GetData()[i] != m_inStream.Next())
                ++bad;
        mismatches += bad;
        received += packet->GetSize();
    }
    void OnError(ITcpSock*, const ErrInfo&) override { ++failures; }
    void OnClose(ITcpSock*, const ErrInfo&) override { ++failures; }

    std::atomic<int> connects{0};
    std::atomic<int> failures{0};
    std::atomic<size_t> received{0};
    std::atomic<size_t> mismatches{0};

private:
    ByteStream m_inStream;
};

struct BatchCase
{
    const char* name;
    uint32_t sendChunkSize;
    bool postProcessing;
};

void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class NetTcpBatch : public ::testing::TestWithParam<BatchCase>
{
};

TEST_P(NetTcpBatch, MixedSendsThroughATinySendBufferArriveIntact)
{
    const BatchCase& c = GetParam();
    constexpr size_t kBytes = 1u << 20;
    constexpr uint32_t kSeed = 0x5EED1234u;
    // Enough queued packets that a write pass fills whole batches, few
    // enough to bound the memory held.
    constexpr size_t kMaxQueued = 300;

    ManagerPtr server(CreateNetManager(L"batch-server", true, 1, c.postProcessing));
    ManagerPtr client(CreateNetManager(L"batch-client", true, 1, false));
    auto acceptor = std::make_shared<StreamAcceptor>(kBytes);
    auto listen = server->CreateTcpListenSock();
    TcpListenSockParams listenParams;
    listenParams.LocalAddr = nettest::LoopbackAddress(0);
    listenParams.ListenManager = acceptor;
    ASSERT_TRUE(listen->Open(listenParams).IsOk());

    auto sender = std::make_shared<SenderPeer>(kSeed);
    auto sock = client->CreateTcpSock();
    TcpSockParams params;
    params.RemoteAddr = nettest::LoopbackAddress(nettest::BoundPort(listen));
    params.Manager = sender;
    params.SendChunkSize = c.sendChunkSize;
    ErrInfo opened = sock->Open(params);
    ASSERT_TRUE(opened.IsOk()) << opened.ToString();
    ASSERT_TRUE(testsupport::WaitFor([&] { return sender->connects.load() == 1; }));

    // The kernel rounds this up to its minimum of a few KB: far below one
    // batch, so sends end in the middle of a packet or would block.
    auto base = std::dynamic_pointer_cast<BaseSock>(sock);
    ASSERT_TRUE(base);
    const int tiny = 4096;
    ASSERT_EQ(::setsockopt(base->GetHandle(), SOL_SOCKET, SO_SNDBUF, &tiny, sizeof(tiny)), 0);

    const uint8_t header[4] = {static_cast<uint8_t>(kSeed >> 24), static_cast<uint8_t>(kSeed >> 16),
                               static_cast<uint8_t>(kSeed >> 8), static_cast<uint8_t>(kSeed)};
    ASSERT_TRUE(sock->Send(header, sizeof(header)).IsOk());

    ByteStream out(kSeed);
    std::mt19937 rng(c.sendChunkSize);
    std::vector<uint8_t> buffer;
    // Single packets stay held by the test while they are sent: sending must
    // not change a packet its caller still holds.
    std::vector<std::pair<std::shared_ptr<Packet>, std::vector<uint8_t>>> held;
    size_t total = 0;
    int sends[3] = {};
    while (total < kBytes)
    {
        ASSERT_TRUE(testsupport::WaitFor([&] { return sock->GetSendQueueSize() <= kMaxQueued; }));
        // Sizes below, at and well above the chunk size.
        const size_t n = std::min<size_t>(1 + rng() % 30000, kBytes - total);
        buffer.resize(n);
        for (auto& byte : buffer)
            byte = out.Next();
        const unsigned kind = rng() % 3;
        ++sends[kind];
        ErrInfo err(ERR_HERE);
        if (kind == 0)
        {
            err = sock->Send(buffer.data(), n);
        }
        else if (kind == 1)
        {
            auto packet = std::make_shared<Packet>(n);
            packet->Append(buffer.data(), n);
            held.emplace_back(packet, buffer);
            err = sock->Send(packet);
        }
        else
        {
            std::shared_ptr<Packet> parts[3];
            const size_t third = n / 3; // may be 0: an empty packet in the array
            const size_t lengths[3] = {third, third, n - 2 * third};
            size_t offset = 0;
            for (int i = 0; i < 3; ++i)
            {
                parts[i] = std::make_shared<Packet>(lengths[i]);
                parts[i]->Append(buffer.data() + offset, lengths[i]);
                offset += lengths[i];
            }
            err = sock->Send(parts, 3);
        }
        ASSERT_TRUE(err.IsOk()) << err.ToString();
        total += n;
    }
    for (int count : sends)
        EXPECT_GT(count, 0);

    // Ends early on a mismatch or on surplus bytes, so a broken send path
    // fails at once rather than at the timeout.
    const auto timeout = std::chrono::seconds(30);
    auto serverDone = [&] {
        auto peers = acceptor->Peers();
        return peers.size() == 1 && (peers[0]->received.load() >= kBytes || peers[0]->mismatches.load() != 0);
    };
    EXPECT_TRUE(testsupport::WaitFor(serverDone, timeout));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return sender->received.load() >= kBytes || sender->mismatches.load() != 0; }, timeout));

    auto peers = acceptor->Peers();
    ASSERT_EQ(peers.size(), 1u);
    EXPECT_EQ(peers[0]->received.load(), kBytes);
    EXPECT_EQ(peers[0]->mismatches.load(), 0u);
    EXPECT_EQ(peers[0]->closes.load() + peers[0]->errors.load(), 0);
    EXPECT_EQ(sender->received.load(), kBytes);
    EXPECT_EQ(sender->mismatches.load(), 0u);
    EXPECT_EQ(sender->failures.load(), 0);
    EXPECT_EQ(sock->GetSendQueueSize(), 0u);
    size_t changed = 0;
    for (const auto& [packet, bytes] : held)
        if (packet->GetSize() != bytes.size() || !std::equal(bytes.begin(), bytes.end(), packet->GetData()))
            ++changed;
    EXPECT_EQ(changed, 0u) << "of " << held.size() << " held packets";

    sock->Close();
    listen->Close();
    acceptor->CloseAll();
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, NetTcpBatch,
                         ::testing::Values(BatchCase{"Chunk8192", 8192, false},
                                           BatchCase{"Chunk8192PostProcessing", 8192, true},
                                           BatchCase{"Chunk1977PostProcessing", 1977, true},
                                           BatchCase{"Chunk2954", 2954, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
