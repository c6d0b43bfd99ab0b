#include "jsonmsg/JsonTcpTestSupport.h"

#include "net/IPacketPipeReceiver.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "net/ITcpSock.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonTcpConnect.h"

#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace
{
using jsontcptest::EventKind;
using jsontcptest::PacketCollector;
using jsontcptest::TestMsg;
using Bytes = std::vector<uint8_t>;

Bytes MsgBytes(const Network::JsonMsg& msg)
{
    Network::Packet packet;
    EXPECT_TRUE(msg.ToPacket(packet, false).IsOk());
    return Bytes(packet.GetData(), packet.GetData() + packet.GetSize());
}

Bytes BinFrame(const Bytes& payload)
{
    Bytes frame = {0xFF, 0x00, static_cast<uint8_t>(payload.size() & 0xFF), static_cast<uint8_t>(payload.size() >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes TcpPattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

// Feeds a connection's frame reader directly, as its socket would, on a
// socket that is never opened.
class JsonTcpConnectReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_net.reset(Network::CreateNetManager(L"JsonTcpReader", true, 1, false));
        ASSERT_TRUE(m_net);
        manager = Network::JsonTcpManager::Create(ComponentInfo{L"Reader"}, 3, *m_net, nullptr);
        Network::JsonTcpManagerParams params;
        params.Receiver = &receiver;
        params.MsgFactory = &factory;
        ASSERT_TRUE(manager->Init(params).IsOk());
        ASSERT_TRUE(manager->Start().IsOk());
        m_collectorPipe = pipes.JoinPipe(L"rx", &collector);
        m_collectorPipe->AddReceiver(&collector, &collector);
        Renew();
    }

    void TearDown() override
    {
        connect.reset();
        m_collectorPipe->Leave(&collector);
        if (manager)
            manager->Stop();
        manager.reset();
        receiver.Clear();
        sock.reset();
        m_net->Stop();
        m_net.reset();
    }

    // A fresh connection joined to the receive pipe "rx".
    void Renew()
    {
        connect.reset();
        sock = m_net->CreateTcpSock();
        ASSERT_TRUE(sock);
        connect = Network::JsonTcpConnect::Create(manager, sock, nullptr, false);
        connect->JoinRecvPipe(pipes, L"rx");
        receiver.Clear();
        m_collected = collector.Packets().size();
    }

    void Feed(const uint8_t* bytes, size_t size)
    {
        auto packet = std::make_shared<Network::Packet>(size);
        packet->Append(bytes, size);
        connect->OnDataReceived(sock.get(), packet);
    }
    void Feed(const Bytes& bytes) { Feed(bytes.data(), bytes.size()); }

    // Packets collected since the last Renew.
    std::vector<Bytes> Collected() const
    {
        std::vector<Bytes> all = collector.Packets();
        return std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(m_collected), all.end());
    }

    jsontcptest::TestFactory factory;
    jsontcptest::RecordingReceiver receiver;
    Network::PacketPipeManager pipes;
    PacketCollector collector;
    std::shared_ptr<Network::JsonTcpManager> manager;
    std::shared_ptr<Network::ITcpSock> sock;
    std::shared_ptr<Network::JsonTcpConnect> connect;

private:
    struct NetDeleter
    {
        void operator()(Network::INetManager* net) const { delete net; }
    };
    std::unique_ptr<Network::INetManager, NetDeleter> m_net;
    std::shared_ptr<Network::PacketPipe> m_collectorPipe;
    size_t m_collected = 0;
};

TEST_F(JsonTcpConnectReader, MixedFramesAreReadWhateverTheChunking)
{
    TestMsg withAttachment(L"b");
    withAttachment.SetAttachment({7, 0, 0xFF});
    const Bytes stream = Concat({MsgBytes(TestMsg(L"a")), BinFrame(TcpPattern(16)), MsgBytes(withAttachment), BinFrame({}),
                                 MsgBytes(TestMsg(L"c")), BinFrame(TcpPattern(300))});

    // Every split into two chunks, then one byte per chunk, then all at once.
    std::vector<std::vector<size_t>> chunkings;
    for (size_t split = 1; split < stream.size(); ++split)
        chunkings.push_back({split, stream.size() - split});
    chunkings.push_back(std::vector<size_t>(stream.size(), 1));
    chunkings.push_back({stream.size()});

    for (const auto& chunks : chunkings)
    {
        SCOPED_TRACE("first chunk " + std::to_string(chunks.front()) + " of " + std::to_string(chunks.size()));
        Renew();
        size_t pos = 0;
        for (size_t size : chunks)
        {
            Feed(stream.data() + pos, size);
            pos += size;
        }
        ASSERT_EQ(receiver.Texts(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
        EXPECT_EQ(receiver.Events(EventKind::Message)[1].msg->GetAttachment(), (Bytes{7, 0, 0xFF}));
        ASSERT_EQ(Collected(), (std::vector<Bytes>{TcpPattern(16), TcpPattern(300)}));
    }
}

TEST_F(JsonTcpConnectReader, BinaryFramesWithoutAReceivingPipeAreSkipped)
{
    const Bytes stream = Concat({BinFrame(TcpPattern(5)), MsgBytes(TestMsg(L"a")), BinFrame(TcpPattern(9))});
    struct Case
    {
        const char* name;
        bool leave;
        bool receive;
    };
    for (const Case& c : {Case{"receiving disabled", false, false}, Case{"no pipe joined", true, true}})
    {
        SCOPED_TRACE(c.name);
        Renew();
        if (c.leave)
            connect->LeavePipes();
        connect->SetPipesEnabled(true, c.receive);
        Feed(stream);
        EXPECT_EQ(receiver.Texts(), std::vector<std::wstring>{L"a"});
        EXPECT_TRUE(Collected().empty());
    }
}

TEST_F(JsonTcpConnectReader, AfterMalformedTextTheReaderIsAtAFrameBoundary)
{
    const std::string bad = "{\"msg\":\"test\"";
    Bytes stream(bad.begin(), bad.end());
    stream.push_back(0);
    stream = Concat({stream, BinFrame({'x', 'y'}), MsgBytes(TestMsg(L"after"))});
    Feed(stream);
    EXPECT_EQ(Collected(), std::vector<Bytes>{Bytes({'x', 'y'})});
    EXPECT_EQ(receiver.Texts(), std::vector<std::wstring>{L"after"});
}

TEST_F(JsonTcpConnectReader, IdleRefreshesTheReceiveClockOnly)
{
    connect->ResetIdleClocks(0);
    Feed(MsgBytes(Network::JsonMsgIdle()));
    EXPECT_GT(connect->GetLastRecvTime(), 0);
    EXPECT_EQ(connect->GetLastSendTime(), 0);
    EXPECT_EQ(receiver.Count(EventKind::Message), 0u);
}

TEST_F(JsonTcpConnectReader, AnswerWithoutWaitingRequestIsAnOrdinaryMessage)
{
    Feed(MsgBytes(Network::JsonMsgOk(12345)));
    ASSERT_EQ(receiver.Count(EventKind::Message), 1u);
    EXPECT_EQ(receiver.Events(EventKind::Message)[0].msg->GetAckMsgId(), 12345u);
}

TEST_F(JsonTcpConnectReader, ChunksOfAnotherSocketOrAfterTheManagerAreIgnored)
{
    auto other = std::make_shared<Network::Packet>();
    const Bytes bytes = MsgBytes(TestMsg(L"x"));
    other->Append(bytes.data(), bytes.size());
    std::shared_ptr<Network::ITcpSock> stranger = connect->GetSock() == sock ? nullptr : sock;
    connect->OnDataReceived(stranger.get(), other);
    EXPECT_EQ(receiver.Count(EventKind::Message), 0u);

    manager->Stop();
    manager.reset();
    Feed(bytes);
    EXPECT_EQ(receiver.Count(EventKind::Message), 0u);
}

// Garbage leaves the reader anywhere: inside a JSON text, a binary header or
// a binary payload of up to 65535 bytes. Zero-length binary frames bring it
// back to a frame boundary from every one of them: at a boundary each is one
// empty frame; a payload swallows them; their 0x00 bytes end a JSON text (a
// parse error, the connection stays open). After one longest payload's worth
// of them the next message is read whole.
TEST_F(JsonTcpConnectReader, RandomBytesNeverBreakTheReader)
{
    Bytes realign;
    while (realign.size() <= 0xFFFF + 4)
        realign.insert(realign.end(), {0xFF, 0x00, 0x00, 0x00});

    for (uint32_t seed : {20261213u, 1u, 77u, 4242u})
    {
        SCOPED_TRACE(seed);
        Renew();
        std::mt19937 random(seed);
        Bytes garbage(64 * 1024);
        for (uint8_t& byte : garbage)
            byte = static_cast<uint8_t>(random());
        size_t pos = 0;
        while (pos < garbage.size())
        {
            const size_t size = std::min<size_t>(1 + random() % 700, garbage.size() - pos);
            Feed(garbage.data() + pos, size);
            pos += size;
        }
        Feed(realign);
        Feed(MsgBytes(TestMsg(L"after")));
        Feed(BinFrame(TcpPattern(5)));

        EXPECT_EQ(receiver.Texts(), std::vector<std::wstring>{L"after"});
        EXPECT_EQ(receiver.Count(EventKind::Error), 0u);
        const std::vector<Bytes> collected = Collected();
        ASSERT_FALSE(collected.empty());
        EXPECT_EQ(collected.back(), TcpPattern(5));
    }
}

TEST_F(JsonTcpConnectReader, SocketErrorReachesTheReceiverOnlyWhileOpen)
{
    ErrInfo err(ERR_HERE);
    err.SetError(L"reset by peer").SetHandled();
    connect->OnError(sock.get(), err);
    ASSERT_EQ(receiver.Count(EventKind::Error), 1u);
    EXPECT_EQ(receiver.Events(EventKind::Error)[0].error, L"reset by peer");

    // Closed by the error: a second one is ignored, binary sends refused.
    connect->OnError(sock.get(), err);
    EXPECT_EQ(receiver.Count(EventKind::Error), 1u);
    ErrInfo closed = connect->Post(std::make_shared<Network::Packet>());
    closed.SetHandled();
    // The connection's error state adds its transition line after the text.
    EXPECT_EQ(closed.GetText().rfind(L"Not connected", 0), 0u) << closed.ToString();
}

TEST_F(JsonTcpConnectReader, SendsOnASocketThatIsNotConnectedFailAndLeaveNoRequest)
{
    ErrInfo posted = connect->Post(TestMsg(L"p"));
    posted.SetHandled();
    EXPECT_FALSE(posted.IsOk());

    std::shared_ptr<Network::JsonMsg> reply;
    ErrInfo sent = connect->Send(TestMsg(L"s"), reply);
    sent.SetHandled();
    EXPECT_FALSE(sent.IsOk());
    EXPECT_NE(sent.GetText(), L"Reply timeout");
    EXPECT_EQ(connect->GetPendingRequestCount(), 0u);

    auto tooBig = std::make_shared<Network::Packet>();
    tooBig->Resize(Network::JsonTcpConnect::kMaxBinPacketSize + 1);
    ErrInfo big = connect->Post(tooBig);
    big.SetHandled();
    EXPECT_EQ(big.GetText().rfind(L"Binary packet is too big", 0), 0u) << big.ToString();
}

TEST_F(JsonTcpConnectReader, MessageHandlerAnswersUntilReset)
{
    auto msg = std::make_shared<TestMsg>(L"h");
    EXPECT_FALSE(connect->HandleMsg(msg));
    std::shared_ptr<Network::JsonMsg> seen;
    connect->SetMsgHandler(
        [&seen](const std::shared_ptr<Network::JsonMsg>& handled)
        {
            seen = handled;
            return true;
        });
    EXPECT_TRUE(connect->HandleMsg(msg));
    EXPECT_EQ(seen, msg);
    connect->ResetMsgHandler();
    EXPECT_FALSE(connect->HandleMsg(msg));
}

// A connected socket whose send queue length the test sets; it keeps what
// it is given to send.
class QueueSock : public Network::ITcpSock
{
public:
    Network::INetManager* GetNetManager() override { return nullptr; }
    ErrInfo Open(const Network::TcpSockParams&) override { return ErrInfo(ERR_HERE); }
    void Close() override {}
    ErrInfo Send(std::shared_ptr<Network::Packet> packet) override
    {
        sent.push_back(Bytes(packet->GetData(), packet->GetData() + packet->GetSize()));
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Send(const std::shared_ptr<Network::Packet>* packets, size_t count) override
    {
        Bytes together;
        for (size_t i = 0; i < count; ++i)
            together.insert(together.end(), packets[i]->GetData(), packets[i]->GetData() + packets[i]->GetSize());
        sent.push_back(together);
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Send(const void*, size_t) override { return ErrInfo(ERR_HERE); }
    const Network::TcpSockParams& GetParams() const override { return m_params; }
    Network::TcpSockState GetState() const override { return Network::TcpSockState::Connected; }
    void LogSocketText(const wchar_t*) override {}
    size_t GetSendQueueSize() const override { return queued; }
    bool IsOpen() const override { return true; }

    size_t queued = 0;
    std::vector<Bytes> sent;

private:
    Network::TcpSockParams m_params;
};

TEST_F(JsonTcpConnectReader, BinarySendsBackOffWhileTheSocketQueueDrains)
{
    auto queueSock = std::make_shared<QueueSock>();
    auto binary =
        Network::JsonTcpConnect::Create(manager, std::static_pointer_cast<Network::ITcpSock>(queueSock), nullptr, true);
    const auto post = [&](size_t queued)
    {
        queueSock->queued = queued;
        ErrInfo err = binary->Post(std::make_shared<Network::Packet>());
        err.SetHandled();
        return err.IsOk() ? std::wstring() : err.GetText().substr(0, err.GetText().find(L"\r\n"));
    };
    struct Step
    {
        size_t queued;
        std::wstring error;
    };
    const Step steps[] = {
        {1000, L""},
        {1001, L"Can not send: queue size is too big, starting to drain"},
        {500, L"Can not send: queue draining in progress"},
        {11, L"Can not send: queue draining in progress"},
        {10, L""},
        {500, L""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.queued);
        EXPECT_EQ(post(step.queued), step.error);
    }
    EXPECT_EQ(queueSock->sent.size(), 3u);

    // Header and payload go to the socket in one call; the largest payload
    // carries the length bytes FF FF.
    queueSock->sent.clear();
    auto largest = std::make_shared<Network::Packet>();
    largest->Resize(Network::JsonTcpConnect::kMaxBinPacketSize);
    ASSERT_TRUE(binary->Post(largest).IsOk());
    ASSERT_EQ(queueSock->sent.size(), 1u);
    ASSERT_EQ(queueSock->sent[0].size(), 4u + 0xFFFF);
    EXPECT_EQ(Bytes(queueSock->sent[0].begin(), queueSock->sent[0].begin() + 4), (Bytes{0xFF, 0x00, 0xFF, 0xFF}));
    // Binary traffic leaves the idle clock of JSON sends alone.
    binary->ResetIdleClocks(0);
    ASSERT_TRUE(binary->Post(largest).IsOk());
    EXPECT_EQ(binary->GetLastSendTime(), 0);
    binary->Close();
}

using JsonTcpConnectLink = jsontcptest::JsonTcpPair;

TEST_F(JsonTcpConnectLink, PacketsFlowFromASendPipeToTheFarReceivePipe)
{
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);
    Network::PacketPipeManager pipes;
    PacketCollector collector;
    link.client->JoinSendPipe(pipes, L"tx");
    link.server->JoinRecvPipe(pipes, L"rx");
    auto rx = pipes.JoinPipe(L"rx", &collector);
    rx->AddReceiver(&collector, &collector);
    const int producer = 0;
    auto tx = pipes.JoinPipe(L"tx", &producer);

    for (size_t size : {size_t{0}, size_t{1}, Network::JsonTcpConnect::kMaxBinPacketSize})
    {
        auto packet = Network::Packet::Create(size);
        const Bytes bytes = TcpPattern(size);
        packet->Append(bytes.data(), bytes.size());
        tx->Push(packet);
        EXPECT_FALSE(packet);
    }
    // JSON traffic shares the stream with the binary frames.
    ASSERT_TRUE(link.client->Post(TestMsg(L"between")).IsOk());
    ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Message, 1));
    ASSERT_TRUE(testsupport::WaitFor([&] { return collector.Packets().size() >= 2; }));
    EXPECT_EQ(collector.Packets(), (std::vector<Bytes>{TcpPattern(1), TcpPattern(0xFFFF)}));

    // With sending disabled the connection leaves the packet to the pipe.
    link.client->SetPipesEnabled(false, true);
    auto refused = Network::Packet::Create(4);
    refused->Resize(4);
    std::unique_ptr<Network::Packet> kept = std::move(refused);
    EXPECT_TRUE(link.client->Post(kept).IsOk());
    EXPECT_TRUE(kept);

    tx->Leave(&producer);
    rx->Leave(&collector);
    link.client->LeavePipes();
    link.server->LeavePipes();
}
} // namespace
