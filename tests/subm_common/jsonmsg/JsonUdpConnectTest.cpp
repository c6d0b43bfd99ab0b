// Acknowledged JSON-over-UDP connection over loopback: delivery and
// acknowledgement between two connections, cutting and reassembling long
// attachments, retransmission and giving up against a silent peer, repeats,
// stray acks and broken reassemblies from a hand-driven peer, queueing before
// Start, pings, and a lossy relay that drops and duplicates datagrams in both
// directions. Time-outs are shortened through the parameters.

#include "jsonmsg/JsonUdpConnect.h"
#include "jsonmsg/JsonUdpTestSupport.h"
#include "net/NetManagerFactory.h"
#include "net/IUdpSock.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace Network;
using judptest::Datagram;
using judptest::Pattern;
using judptest::ReadDatagram;
using judptest::RecordingJsonUdpReceiver;
using judptest::WriteDatagram;
using nettest::FreeUdpPort;
using nettest::LoopbackAddr;
using nettest::RawUdpPeer;

namespace
{
constexpr int64_t kTestAckTimeoutMs = 40;
// The ack wait of a datagram the peer will acknowledge by hand: it ends at
// the ack, so it costs nothing, and a loaded machine never turns a late ack
// into a give-up.
constexpr int64_t kAckedByHandTimeoutMs = 60000;

std::string AckFor(uint32_t msgId)
{
    return WriteDatagram(JsonMsgAck(msgId));
}

// Starts `connect` on a free loopback port; a port taken in between is tried
// again.
bool StartOnFreePort(JsonUdpConnect& connect, JsonUdpConnectParams params)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        params.LocalAddr = LoopbackAddr(FreeUdpPort());
        ErrInfo initErr = connect.Init(params);
        initErr.SetHandled();
        ErrInfo err = connect.Start();
        if (err.IsOk())
            return true;
        err.SetHandled();
    }
    return false;
}

class JsonUdpConnectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_net.reset(CreateNetManager(L"JsonUdpConnectTest", true, 1, false));
        ASSERT_TRUE(m_net);
        m_a = JsonUdpConnect::Create(ComponentInfo{L"A"}, *m_net);
        m_b = JsonUdpConnect::Create(ComponentInfo{L"B"}, *m_net);
    }
    void TearDown() override
    {
        m_a.reset();
        m_b.reset();
        m_net->Stop();
    }

    JsonUdpConnectParams Params(RecordingJsonUdpReceiver& owner) const
    {
        JsonUdpConnectParams params;
        params.Receiver = &owner;
        params.AckTimeoutMs = kTestAckTimeoutMs;
        return params;
    }

    // A and B started and pointed at each other.
    void StartPair(JsonUdpConnectParams paramsA, JsonUdpConnectParams paramsB)
    {
        ASSERT_TRUE(StartOnFreePort(*m_a, paramsA));
        ASSERT_TRUE(StartOnFreePort(*m_b, paramsB));
        ASSERT_TRUE(m_a->SetDefaultSendAddr(m_b->GetLocalAddr()).IsOk());
        ASSERT_TRUE(m_b->SetDefaultSendAddr(m_a->GetLocalAddr()).IsOk());
    }

    // For the hand-driven peer: no retransmission can slip between the
    // datagrams a test expects, however slowly the test thread runs.
    JsonUdpConnectParams NoRetransmitParams(RecordingJsonUdpReceiver& owner) const
    {
        JsonUdpConnectParams params = Params(owner);
        params.AckTimeoutMs = 0;
        return params;
    }

    // A started and pointed at the hand-driven peer.
    void StartAgainstPeer(JsonUdpConnectParams params)
    {
        params.DefaultSendAddr = m_peer.GetAddr();
        ASSERT_TRUE(StartOnFreePort(*m_a, params));
    }

    // The next datagram the peer receives, read as a message.
    std::shared_ptr<JsonMsg> PeerReceive(std::string* bytes = nullptr)
    {
        std::string raw;
        if (!m_peer.Receive(raw))
            return nullptr;
        if (bytes != nullptr)
            *bytes = raw;
        return ReadDatagram(raw);
    }

    uint16_t PortA() const { return m_a->GetLocalAddr().GetPort(); }

    std::unique_ptr<INetManager> m_net;
    RecordingJsonUdpReceiver m_ownerA;
    RecordingJsonUdpReceiver m_ownerB;
    std::shared_ptr<JsonUdpConnect> m_a;
    std::shared_ptr<JsonUdpConnect> m_b;
    RawUdpPeer m_peer;
};

TEST_F(JsonUdpConnectTest, MessageIsDeliveredOnceAndReportedSentAfterItsAck)
{
    StartPair(Params(m_ownerA), Params(m_ownerB));
    const JsonUdpConnectStatistics zero = m_a->GetStatistics();
    EXPECT_EQ(zero.AcksReceived + zero.MsgsReceived + zero.Retransmissions + zero.UnexpectedAcks + zero.PingsSent, 0u);

    auto msg = std::make_shared<JsonMsgError>();
    msg->SetCode(7);
    msg->SetTxt(L"busy");
    ASSERT_TRUE(m_a->Send(msg, SockAddr()).IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() == 1 && m_ownerB.ReceivedCount() == 1; }));

    EXPECT_EQ(m_ownerA.Sent()[0], msg);
    const auto received = m_ownerB.ReceivedMsgs()[0];
    EXPECT_EQ(received.from, m_a->GetLocalAddr());
    auto* error = dynamic_cast<JsonMsgError*>(received.msg.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMsgId(), msg->GetMsgId());
    EXPECT_EQ(error->GetTxt(), L"busy");
    EXPECT_EQ(m_a->GetStatistics().AcksReceived, 1u);
    EXPECT_EQ(m_b->GetStatistics().MsgsReceived, 1u);
    EXPECT_TRUE(m_ownerA.Errors().empty());
    EXPECT_TRUE(m_ownerB.Errors().empty());
}

// Attachments up to one segment travel in the message's own datagram; longer
// ones as a header and segments, reported sent only after the last segment.
TEST_F(JsonUdpConnectTest, AttachmentsAreCutIntoSegmentsAndPutTogetherAgain)
{
    struct Case
    {
        size_t size;
        uint32_t datagrams;
    };
    const std::vector<Case> cases = {{0, 1}, {1, 1}, {1300, 1}, {1301, 3}, {2601, 4}, {10000, 9}};
    StartPair(Params(m_ownerA), Params(m_ownerB));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].size);
        const std::vector<uint8_t> bytes = Pattern(cases[i].size, static_cast<uint8_t>(i));
        auto msg = std::make_shared<JsonMsgPing>();
        msg->GetAttachment() = bytes; // att is left for Send to set
        const uint32_t acksBefore = m_a->GetStatistics().AcksReceived;
        ASSERT_TRUE(m_a->Send(msg, SockAddr()).IsOk());
        EXPECT_EQ(msg->GetAtt(), cases[i].size);
        EXPECT_EQ(msg->GetAttachment().empty(), cases[i].datagrams > 1 || cases[i].size == 0);

        ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerB.ReceivedCount() == i + 1; }));
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() == i + 1; }));
        const auto received = m_ownerB.ReceivedMsgs()[i].msg;
        EXPECT_EQ(received->GetMsgId(), msg->GetMsgId());
        EXPECT_EQ(received->GetAttachment(), bytes);
        EXPECT_EQ(received->GetAtt(), bytes.size());
        EXPECT_EQ(m_a->GetStatistics().AcksReceived - acksBefore, cases[i].datagrams);
    }
}

TEST_F(JsonUdpConnectTest, SegmentsCarryTheirLeaderAndNumbers)
{
    StartAgainstPeer(NoRetransmitParams(m_ownerA));
    auto msg = std::make_shared<JsonMsgPing>();
    const std::vector<uint8_t> bytes = Pattern(2601);
    msg->SetAttachment(bytes);
    ASSERT_TRUE(m_a->Send(msg, SockAddr()).IsOk());

    auto header = PeerReceive();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->GetMsgId(), msg->GetMsgId());
    EXPECT_EQ(header->GetAttachment().size(), 2601u); // announced
    EXPECT_EQ(header->GetAtt(), 0u);                  // none carried
    ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(header->GetMsgId())));

    const size_t lengths[] = {1300, 1300, 1};
    size_t offset = 0;
    for (uint32_t i = 0; i < 3; ++i)
    {
        auto datagram = PeerReceive();
        auto* segment = dynamic_cast<JsonMsgAtt*>(datagram.get());
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->GetLeaderId(), msg->GetMsgId());
        EXPECT_EQ(segment->GetSegCount(), 3u);
        EXPECT_EQ(segment->GetSegNumber(), i);
        EXPECT_EQ(segment->GetAttachment(),
                  std::vector<uint8_t>(bytes.begin() + static_cast<long>(offset),
                                       bytes.begin() + static_cast<long>(offset + lengths[i])));
        offset += lengths[i];
        EXPECT_EQ(m_ownerA.SentCount(), 0u); // not before the last segment's ack
        ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(segment->GetMsgId())));
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() == 1; }));
}

TEST_F(JsonUdpConnectTest, SilentPeerGetsTheConfiguredAttemptsThenTheNextMessage)
{
    for (uint32_t attempts : {1u, 3u})
    {
        SCOPED_TRACE(attempts);
        RecordingJsonUdpReceiver owner;
        auto lost = std::make_shared<JsonMsgPing>();
        auto next = std::make_shared<JsonMsgPing>();
        auto params = Params(owner);
        params.MaxSendAttempts = attempts;
        // `lost` is never acknowledged: its waits are short; the peer acks
        // `next` by hand, which must come before `next` is given up too.
        params.AckTimeoutOf = [lostMsg = lost.get()](const JsonMsg& datagram) {
            return &datagram == lostMsg ? kTestAckTimeoutMs : kAckedByHandTimeoutMs;
        };
        StartAgainstPeer(params);
        ASSERT_TRUE(m_a->Send(lost, SockAddr()).IsOk());
        ASSERT_TRUE(m_a->Send(next, SockAddr()).IsOk());

        std::string first;
        for (uint32_t i = 0; i < attempts; ++i)
        {
            std::string bytes;
            auto datagram = PeerReceive(&bytes);
            ASSERT_TRUE(datagram);
            EXPECT_EQ(datagram->GetMsgId(), lost->GetMsgId());
            if (i == 0)
                first = bytes;
            EXPECT_EQ(bytes, first); // the same datagram again
        }
        auto after = PeerReceive();
        ASSERT_TRUE(after);
        EXPECT_EQ(after->GetMsgId(), next->GetMsgId());
        // Acknowledged at once: `next` is sent only after `lost` was given up,
        // so its ack cannot overtake that error.
        ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(next->GetMsgId())));
        ASSERT_TRUE(testsupport::WaitFor([&] { return owner.SentCount() == 1; }));
        EXPECT_EQ(owner.Sent()[0], next); // the given-up message never reports sent
        ASSERT_EQ(owner.ErrorCount(), 1u);
        EXPECT_EQ(owner.Errors()[0], L"Protocol error. No ack received");
        EXPECT_EQ(m_a->GetStatistics().Retransmissions, attempts - 1);
        m_a->Stop();
    }
}

TEST_F(JsonUdpConnectTest, GivingUpDropsTheRestOfTheMessagesSegments)
{
    auto params = Params(m_ownerA);
    params.MaxSendAttempts = 1;
    // The header is acknowledged by hand; the segment left without its ack
    // is given up after a short wait.
    params.AckTimeoutOf = [](const JsonMsg& datagram) {
        return dynamic_cast<const JsonMsgAtt*>(&datagram) != nullptr ? kTestAckTimeoutMs : kAckedByHandTimeoutMs;
    };
    StartAgainstPeer(params);
    auto split = std::make_shared<JsonMsgPing>();
    split->SetAttachment(Pattern(4000));
    auto next = std::make_shared<JsonMsgPing>();
    ASSERT_TRUE(m_a->Send(split, SockAddr()).IsOk());
    ASSERT_TRUE(m_a->Send(next, SockAddr()).IsOk());

    auto header = PeerReceive();
    ASSERT_TRUE(header);
    ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(header->GetMsgId())));
    auto segment0 = PeerReceive();
    ASSERT_NE(dynamic_cast<JsonMsgAtt*>(segment0.get()), nullptr); // left without ack
    auto after = PeerReceive();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetMsgId(), next->GetMsgId());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.ErrorCount() == 1; }));
}

TEST_F(JsonUdpConnectTest, RepeatIsAcknowledgedAgainButDeliveredOnce)
{
    StartAgainstPeer(NoRetransmitParams(m_ownerA));
    const std::string datagram = Datagram("{\"msg\":\"ping\",\"msg_id\":500}");
    ASSERT_TRUE(m_peer.SendTo(PortA(), datagram));
    ASSERT_TRUE(m_peer.SendTo(PortA(), datagram));
    for (int i = 0; i < 2; ++i)
    {
        auto ack = PeerReceive();
        ASSERT_NE(dynamic_cast<JsonMsgAck*>(ack.get()), nullptr);
        EXPECT_EQ(ack->GetAckMsgId(), 500u);
    }
    // A later message with the same id from the same sender is still a
    // repeat only while it is the last one received.
    ASSERT_TRUE(m_peer.SendTo(PortA(), Datagram("{\"msg\":\"ping\",\"msg_id\":501}")));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.ReceivedCount() == 2; }));
    const auto stats = m_a->GetStatistics();
    EXPECT_EQ(stats.MsgsReceived, 2u);
    EXPECT_EQ(stats.DuplicatesReceived, 1u);
    EXPECT_EQ(stats.DuplicatesDropped, 1u);
    EXPECT_EQ(stats.PingsReceived, 3u);
    EXPECT_EQ(m_ownerA.ReceivedMsgs()[0].msg->GetMsgId(), 500u);
    EXPECT_EQ(m_ownerA.ReceivedMsgs()[1].msg->GetMsgId(), 501u);
}

TEST_F(JsonUdpConnectTest, AckForAnotherIdLeavesTheDatagramInFlight)
{
    auto params = NoRetransmitParams(m_ownerA); // nothing is retransmitted or given up
    StartAgainstPeer(params);
    auto msg = std::make_shared<JsonMsgPing>();
    ASSERT_TRUE(m_a->Send(msg, SockAddr()).IsOk());
    auto datagram = PeerReceive();
    ASSERT_TRUE(datagram);

    ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(datagram->GetMsgId() + 1000)));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_a->GetStatistics().UnexpectedAcks == 1; }));
    EXPECT_EQ(m_ownerA.SentCount(), 0u);
    ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(datagram->GetMsgId())));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() == 1; }));
    const auto stats = m_a->GetStatistics();
    EXPECT_EQ(stats.AcksReceived, 1u);
    EXPECT_EQ(stats.Retransmissions, 0u);
    EXPECT_EQ(stats.PingAcksReceived, 1u);
    EXPECT_EQ(m_ownerA.ReceivedCount(), 0u); // acks are never delivered
}

// Broken reassemblies: everything is acknowledged, nothing of the broken
// message is delivered, and the message after it arrives normally.
TEST_F(JsonUdpConnectTest, BrokenReassemblyDropsThePendingMessage)
{
    auto segment =
        [](uint32_t id, uint32_t leader, uint32_t count, uint32_t number, const std::string& bytes, size_t announced)
    {
        return Datagram("{\"att\":" + std::to_string(announced) + ",\"leader_id\":" + std::to_string(leader) +
                            ",\"msg\":\"attach\",\"msg_id\":" + std::to_string(id) + ",\"seg_count\":" +
                            std::to_string(count) + ",\"seg_number\":" + std::to_string(number) + "}",
                        bytes);
    };
    const std::string header = Datagram("{\"att\":6,\"msg\":\"ping\",\"msg_id\":10}");
    struct Case
    {
        const char* name;
        std::vector<std::string> datagrams;
    };
    const std::vector<Case> cases = {
        {"segment without header", {segment(11, 10, 2, 0, "abc", 3)}},
        {"out of order", {header, segment(11, 10, 2, 1, "def", 3)}},
        {"longer than missing", {header, segment(11, 10, 1, 0, "abcdefg", 7)}},
        {"incomplete segment", {header, segment(11, 10, 2, 0, "ab", 3)}},
        {"other message between", {header, Datagram("{\"msg\":\"ok\",\"msg_id\":12}")}},
        {"too few bytes in all", {header, segment(11, 10, 1, 0, "abc", 3)}},
    };
    StartAgainstPeer(NoRetransmitParams(m_ownerA));
    uint32_t good = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = m_ownerA.ReceivedCount();
        for (const std::string& datagram : c.datagrams)
        {
            ASSERT_TRUE(m_peer.SendTo(PortA(), datagram));
            auto ack = PeerReceive();
            ASSERT_NE(dynamic_cast<JsonMsgAck*>(ack.get()), nullptr);
        }
        ++good;
        ASSERT_TRUE(m_peer.SendTo(PortA(), Datagram("{\"msg\":\"ping\",\"msg_id\":" + std::to_string(good) + "}")));
        ASSERT_TRUE(PeerReceive());
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.ReceivedCount() == before + 1; }));
        EXPECT_EQ(m_ownerA.ReceivedMsgs().back().msg->GetMsgId(), good);
    }
}

TEST_F(JsonUdpConnectTest, SendBeforeStartQueuesInOrder)
{
    auto params = NoRetransmitParams(m_ownerA);
    params.DefaultSendAddr = m_peer.GetAddr();
    params.LocalAddr = LoopbackAddr(FreeUdpPort());
    ASSERT_TRUE(m_a->Init(params).IsOk());
    std::vector<std::shared_ptr<JsonMsg>> msgs;
    for (int i = 0; i < 3; ++i)
    {
        msgs.push_back(std::make_shared<JsonMsgPing>());
        ASSERT_TRUE(m_a->Send(msgs.back(), SockAddr()).IsOk());
    }
    EXPECT_FALSE(m_a->IsStarted());
    ASSERT_TRUE(m_a->Start().IsOk());
    EXPECT_TRUE(m_a->IsStarted());
    for (const auto& msg : msgs)
    {
        auto datagram = PeerReceive();
        ASSERT_TRUE(datagram);
        EXPECT_EQ(datagram->GetMsgId(), msg->GetMsgId());
        ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(datagram->GetMsgId())));
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() == 3; }));
    EXPECT_EQ(m_ownerA.Sent(), msgs);
}

// Stop keeps the queue and the datagram in flight; after a restart the
// datagram goes out again at its next time-out and the counters start afresh.
TEST_F(JsonUdpConnectTest, RestartResumesTheDatagramInFlight)
{
    StartAgainstPeer(Params(m_ownerA));
    auto inFlight = std::make_shared<JsonMsgPing>();
    auto queued = std::make_shared<JsonMsgPing>();
    ASSERT_TRUE(m_a->Send(inFlight, SockAddr()).IsOk());
    auto first = PeerReceive();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->GetMsgId(), inFlight->GetMsgId());
    m_a->Stop();
    EXPECT_FALSE(m_a->IsStarted());
    ASSERT_TRUE(m_a->Send(queued, SockAddr()).IsOk());

    ASSERT_TRUE(m_a->Start().IsOk()); // same parameters, same port
    std::shared_ptr<JsonMsg> again = PeerReceive();
    while (again && again->GetMsgId() == inFlight->GetMsgId() && m_ownerA.SentCount() == 0)
    {
        // Acknowledge the retransmission (a slow ack may see another one).
        ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(again->GetMsgId())));
        again = PeerReceive();
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetMsgId(), queued->GetMsgId());
    ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(again->GetMsgId())));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() == 2; }));
    EXPECT_EQ(m_ownerA.Sent(), (std::vector<std::shared_ptr<JsonMsg>>{inFlight, queued}));
    EXPECT_GE(m_a->GetStatistics().Retransmissions, 1u);
    EXPECT_EQ(m_a->GetStatistics().AcksReceived, 2u);
}

TEST_F(JsonUdpConnectTest, IdleLinkIsProbedWithPings)
{
    auto params = NoRetransmitParams(m_ownerA);
    params.PingEnabled = true;
    params.PingIntervalMs = 20;
    StartAgainstPeer(params);
    auto ping = PeerReceive();
    ASSERT_NE(dynamic_cast<JsonMsgPing*>(ping.get()), nullptr);
    ASSERT_TRUE(m_peer.SendTo(PortA(), AckFor(ping->GetMsgId())));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.SentCount() >= 1; }));
    EXPECT_NE(dynamic_cast<JsonMsgPing*>(m_ownerA.Sent()[0].get()), nullptr);
    const auto stats = m_a->GetStatistics();
    EXPECT_GE(stats.PingsSent, 1u);
    EXPECT_GE(stats.PingAcksReceived, 1u);
}

TEST_F(JsonUdpConnectTest, DirectSendIsAcknowledgedAsUnexpected)
{
    StartPair(Params(m_ownerA), Params(m_ownerB));
    ASSERT_TRUE(m_a->SendDirect(std::make_shared<JsonMsgPing>(), SockAddr()).IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_a->GetStatistics().UnexpectedAcks == 1; }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerB.ReceivedCount() == 1; }));
}

TEST_F(JsonUdpConnectTest, ManagerStyleInitIsRefusedAndBadDatagramsReachTheOwner)
{
    IJsonUdpManager& asManager = *m_a;
    ErrInfo err = asManager.Init(JsonUdpManagerParams());
    EXPECT_EQ(err.GetText(), L"Method not available");

    StartAgainstPeer(NoRetransmitParams(m_ownerA));
    ASSERT_TRUE(m_peer.SendTo(PortA(), Datagram("{\"msg\":")));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_ownerA.ErrorCount() == 1; }));
    EXPECT_EQ(m_ownerA.Errors()[0], L"Bad message received");
}

// Relays between A and B, dropping and duplicating datagrams by fixed
// patterns in each direction.
class LossyRelay : public IUdpReceiver
{
public:
    void SetEnds(const SockAddr& a, const SockAddr& b)
    {
        m_a = a;
        m_b = b;
    }
    void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr& from) override
    {
        const bool fromA = from == m_a;
        const uint32_t n = (fromA ? m_countA : m_countB)++;
        const bool drop = fromA ? n % 3 == 1 : n % 5 == 3;
        const bool duplicate = fromA ? n % 4 == 2 : n % 4 == 0;
        if (drop)
        {
            ++m_dropped;
            return;
        }
        const SockAddr& to = fromA ? m_b : m_a;
        ErrInfo err = sock->Send(packet->GetData(), packet->GetSize(), to);
        err.SetHandled();
        if (duplicate)
        {
            ErrInfo again = sock->Send(packet->GetData(), packet->GetSize(), to);
            again.SetHandled();
        }
    }
    void OnSockError(IUdpSock*, const ErrInfo&) override {}

    std::atomic<uint32_t> m_dropped{0};

private:
    SockAddr m_a;
    SockAddr m_b;
    uint32_t m_countA = 0; // socket thread only
    uint32_t m_countB = 0;
};

TEST_F(JsonUdpConnectTest, LossyRelayStillDeliversEverythingOnceAndInOrder)
{
    auto relay = std::make_shared<LossyRelay>();
    auto relaySock = m_net->CreateUdpSock();
    UdpSockParams relayParams;
    relayParams.RecvAddr = LoopbackAddr(FreeUdpPort());
    relayParams.Receiver = relay;
    relayParams.MaxDatagramSize = 1472;

    auto paramsA = Params(m_ownerA);
    auto paramsB = Params(m_ownerB);
    paramsA.MaxSendAttempts = 10;
    paramsB.MaxSendAttempts = 10;
    ASSERT_TRUE(StartOnFreePort(*m_a, paramsA));
    ASSERT_TRUE(StartOnFreePort(*m_b, paramsB));
    relay->SetEnds(m_a->GetLocalAddr(), m_b->GetLocalAddr());
    ASSERT_TRUE(relaySock->Open(relayParams).IsOk());
    ASSERT_TRUE(m_a->SetDefaultSendAddr(relayParams.RecvAddr).IsOk());
    ASSERT_TRUE(m_b->SetDefaultSendAddr(relayParams.RecvAddr).IsOk());

    const std::vector<size_t> sizes = {0, 10, 1300, 1301, 4000, 2601, 5, 0, 3900};
    std::vector<std::shared_ptr<JsonMsg>> fromA;
    std::vector<std::shared_ptr<JsonMsg>> fromB;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        fromA.push_back(std::make_shared<JsonMsgPing>());
        fromA.back()->SetAttachment(Pattern(sizes[i], static_cast<uint8_t>(i)));
        fromB.push_back(std::make_shared<JsonMsgPing>());
        fromB.back()->SetAttachment(Pattern(sizes[sizes.size() - 1 - i], static_cast<uint8_t>(100 + i)));
    }
    std::vector<std::vector<uint8_t>> bytesA;
    std::vector<std::vector<uint8_t>> bytesB;
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        bytesA.push_back(fromA[i]->GetAttachment());
        bytesB.push_back(fromB[i]->GetAttachment());
        ASSERT_TRUE(m_a->Send(fromA[i], SockAddr()).IsOk());
        ASSERT_TRUE(m_b->Send(fromB[i], SockAddr()).IsOk());
    }

    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            return m_ownerA.SentCount() == sizes.size() && m_ownerB.SentCount() == sizes.size() &&
                   m_ownerA.ReceivedCount() == sizes.size() && m_ownerB.ReceivedCount() == sizes.size();
        }));
    const auto atB = m_ownerB.ReceivedMsgs();
    const auto atA = m_ownerA.ReceivedMsgs();
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(atB[i].msg->GetMsgId(), fromA[i]->GetMsgId());
        EXPECT_EQ(atB[i].msg->GetAttachment(), bytesA[i]);
        EXPECT_EQ(atA[i].msg->GetMsgId(), fromB[i]->GetMsgId());
        EXPECT_EQ(atA[i].msg->GetAttachment(), bytesB[i]);
    }
    EXPECT_EQ(m_ownerA.Sent(), fromA);
    EXPECT_EQ(m_ownerB.Sent(), fromB);
    EXPECT_TRUE(m_ownerA.Errors().empty());
    EXPECT_TRUE(m_ownerB.Errors().empty());

    const auto statsA = m_a->GetStatistics();
    const auto statsB = m_b->GetStatistics();
    EXPECT_GT(relay->m_dropped.load(), 0u);
    EXPECT_GT(statsA.Retransmissions + statsB.Retransmissions, 0u);
    EXPECT_GT(statsA.DuplicatesDropped + statsB.DuplicatesDropped, 0u);
    EXPECT_EQ(statsA.DuplicatesReceived, statsA.DuplicatesDropped);
    relaySock->Close();
}
} // namespace
