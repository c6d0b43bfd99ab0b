// JSON-over-UDP manager over loopback: the datagram form of sent messages,
// the choice of destination, errors before Start and after Stop, unreadable
// and partial datagrams, oversized messages, the send gate, restarts and a
// failed bind, and the message log lines.

#include "jsonmsg/JsonUdpManager.h"
#include "EnvTestDebugLog.h"
#include "jsonmsg/JsonUdpTestSupport.h"
#include "net/NetManagerFactory.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Network;
using judptest::Datagram;
using judptest::ReadDatagram;
using judptest::RecordingJsonUdpReceiver;
using nettest::FreeUdpPort;
using nettest::LoopbackAddr;
using nettest::RawUdpPeer;

namespace
{
// Runs one manager on a net manager of its own with the process debug log replaced by a recorder.
// The members are destroyed in reverse order, so the manager goes before the receiver it reports
// to, and the recording log goes last.
class JsonUdpManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_log->SetLoggingLevel(4);
        m_net.reset(CreateNetManager(L"JsonUdpManagerTest", true, 1, false));
        ASSERT_TRUE(m_net);
        m_manager = JsonUdpManager::Create(ComponentInfo{L"UdpTest"}, *m_net);
    }
    void TearDown() override
    {
        // The manager was created with a reference to the net manager, so it is released first.
        // Stopping or destroying the net manager earlier would leave the manager holding something
        // already shut down.
        m_manager.reset();
        m_net->Stop();
    }

    // Init with a free loopback port and start; a port taken in between is
    // tried again.
    bool StartOnFreePort(JsonUdpManagerParams params = JsonUdpManagerParams())
    {
        // The fixture's receiver replaces whatever the caller set. Other fields, such as
        // MaxDatagramSize or SendGate, pass through unchanged.
        params.Receiver = &m_receiver;
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // Each attempt asks for a new port, because the number is merely free at the moment of
            // asking and is not reserved. The result of Start decides whether the attempt counts.
            params.LocalAddr = LoopbackAddr(FreeUdpPort());
            m_manager->Init(params);
            ErrInfo err = m_manager->Start();
            if (err.IsOk())
                return true;
            err.SetHandled();
        }
        return false;
    }

    uint16_t Port() const { return m_manager->GetLocalAddr().GetPort(); }

    // Picks the message lines out of the whole log by the marker that stands between the component
    // name and the direction arrow, so other log output does not disturb the counts.
    std::vector<std::wstring> MsgLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& record : m_log->Records())
            if (record.text.find(L": MSG: ") != std::wstring::npos)
                lines.push_back(record.text);
        return lines;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    std::unique_ptr<INetManager> m_net;
    RecordingJsonUdpReceiver m_receiver;
    std::shared_ptr<JsonUdpManager> m_manager;
};

TEST_F(JsonUdpManagerTest, SendsOneDatagramInTheWireFormAndReportsIt)
{
    ASSERT_TRUE(StartOnFreePort());
    RawUdpPeer peer;
    auto msg = std::make_shared<JsonMsgPing>();
    // Three attachment bytes must show up as "att":3 in the text. The datagram is then the JSON,
    // one NUL and the bytes 01 02 03, which makes it four bytes longer than the JSON alone.
    msg->SetAttachment({1, 2, 3});
    ASSERT_TRUE(m_manager->SendDirect(msg, peer.GetAddr()).IsOk());

    std::string bytes;
    uint16_t fromPort = 0;
    ASSERT_TRUE(peer.Receive(bytes, &fromPort));
    // The source port equals the bound local port, so sending goes through the receiving socket
    // and a peer can reply to the address it sees.
    EXPECT_EQ(fromPort, Port());
    const std::string expected = "{\"att\":3,\"msg\":\"ping\",\"msg_id\":" + std::to_string(msg->GetMsgId()) + "}";
    EXPECT_EQ(bytes, Datagram(expected, std::string("\x01\x02\x03", 3)));
    ASSERT_EQ(m_receiver.SentCount(), 1u);
    // Compares pointers: the receiver is handed the very object that was sent, not a copy.
    EXPECT_EQ(m_receiver.Sent()[0], msg);

    const auto lines = MsgLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], L"UdpTest: MSG: -> (" + peer.GetAddr().ToString() + L") ping : " + msg->ToLogString());
}

TEST_F(JsonUdpManagerTest, DestinationIsTheGivenAddressElseTheDefault)
{
    ASSERT_TRUE(StartOnFreePort());
    RawUdpPeer given;
    RawUdpPeer fallback;

    // A default-constructed address means that none is given. As no default has been set yet
    // either, the send has no destination and is refused.
    ErrInfo none = m_manager->SendDirect(std::make_shared<JsonMsgPing>(), SockAddr());
    EXPECT_EQ(none.GetText(), L"Bad send address");
    none.SetHandled();

    // Takes effect for the next send without a restart.
    ASSERT_TRUE(m_manager->SetDefaultSendAddr(fallback.GetAddr()).IsOk());
    EXPECT_EQ(m_manager->GetDefaultSendAddr(), fallback.GetAddr());
    auto first = std::make_shared<JsonMsgPing>();
    auto second = std::make_shared<JsonMsgPing>();
    ASSERT_TRUE(m_manager->SendDirect(first, SockAddr()).IsOk());
    // The default is still set here, so this send shows that a given address wins. Each peer then
    // reads the first datagram it got, which would carry the wrong id if a message had gone to the
    // other peer.
    ASSERT_TRUE(m_manager->SendDirect(second, given.GetAddr()).IsOk());

    std::string bytes;
    ASSERT_TRUE(fallback.Receive(bytes));
    EXPECT_EQ(ReadDatagram(bytes)->GetMsgId(), first->GetMsgId());
    ASSERT_TRUE(given.Receive(bytes));
    EXPECT_EQ(ReadDatagram(bytes)->GetMsgId(), second->GetMsgId());
}

TEST_F(JsonUdpManagerTest, SendWithoutSocketFailsAndLogsNothing)
{
    RawUdpPeer peer;
    // The fixture has created the manager but not initialised it, so there is no socket. The
    // peer's address is valid, which rules out the address as the cause of the error.
    ErrInfo before = m_manager->SendDirect(std::make_shared<JsonMsgPing>(), peer.GetAddr());
    EXPECT_EQ(before.GetText(), L"Bad socket");
    before.SetHandled();

    ASSERT_TRUE(StartOnFreePort());
    EXPECT_TRUE(m_manager->IsStarted());
    m_manager->Stop();
    EXPECT_FALSE(m_manager->IsStarted());
    ErrInfo after = m_manager->SendDirect(std::make_shared<JsonMsgPing>(), peer.GetAddr());
    EXPECT_EQ(after.GetText(), L"Bad socket");
    after.SetHandled();

    // Neither failed send may look like a sent one: the receiver gets no sent callback and the log
    // no message line.
    EXPECT_EQ(m_receiver.SentCount(), 0u);
    EXPECT_TRUE(MsgLines().empty());
}

TEST_F(JsonUdpManagerTest, OversizedMessageIsRefusedAndNothingIsSent)
{
    JsonUdpManagerParams params;
    params.MaxDatagramSize = 200;
    ASSERT_TRUE(StartOnFreePort(params));
    RawUdpPeer peer;

    auto big = std::make_shared<JsonMsgPing>();
    // The attachment alone, 300 bytes, exceeds the limit of 200, whatever the length of the JSON.
    // The later message has no attachment and fits.
    big->SetAttachment(judptest::Pattern(300));
    ErrInfo err = m_manager->SendDirect(big, peer.GetAddr());
    EXPECT_EQ(err.GetText(), L"Can not deserialize msg. Packet too small");
    err.SetHandled();

    // Serves as a marker. Proving that nothing arrived would take a timeout, whereas the id of the
    // first datagram at the peer settles it at once, and also shows that a refusal leaves the
    // manager usable.
    auto small = std::make_shared<JsonMsgPing>();
    ASSERT_TRUE(m_manager->SendDirect(small, peer.GetAddr()).IsOk());
    std::string bytes;
    ASSERT_TRUE(peer.Receive(bytes));
    EXPECT_EQ(ReadDatagram(bytes)->GetMsgId(), small->GetMsgId()); // the first datagram to arrive
    EXPECT_EQ(m_receiver.SentCount(), 1u);
}

TEST_F(JsonUdpManagerTest, ClosedSendGateDropsTheMessageSilently)
{
    struct Gate : IJsonUdpSendGate
    {
        bool open = false;
        bool CanSend(IJsonUdpManager*) override { return open; }
    } gate;
    JsonUdpManagerParams params;
    params.SendGate = &gate;
    ASSERT_TRUE(StartOnFreePort(params));
    RawUdpPeer peer;

    // A closed gate yields success, so the caller cannot tell a dropped message from a sent one.
    // The difference shows in the sent count and the log, which both end at one for two sends.
    EXPECT_TRUE(m_manager->SendDirect(std::make_shared<JsonMsgPing>(), peer.GetAddr()).IsOk());
    // The gate is asked at each send, so opening it works without another Init or Start.
    gate.open = true;
    auto passed = std::make_shared<JsonMsgPing>();
    ASSERT_TRUE(m_manager->SendDirect(passed, peer.GetAddr()).IsOk());
    std::string bytes;
    ASSERT_TRUE(peer.Receive(bytes));
    EXPECT_EQ(ReadDatagram(bytes)->GetMsgId(), passed->GetMsgId());
    EXPECT_EQ(m_receiver.SentCount(), 1u);
    EXPECT_EQ(MsgLines().size(), 1u);
}

TEST_F(JsonUdpManagerTest, ReceivedMessageReachesTheReceiverWithItsSender)
{
    ASSERT_TRUE(StartOnFreePort());
    RawUdpPeer peer;
    // The text is written by hand rather than by the sending side, so a mistake shared by writer
    // and reader cannot hide.
    const std::string json = "{\"msg\":\"ok\",\"msg_id\":77,\"ack_msg_id\":5}";
    ASSERT_TRUE(peer.SendTo(Port(), Datagram(json)));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_receiver.ReceivedCount() == 1; }));

    const auto received = m_receiver.ReceivedMsgs()[0];
    EXPECT_EQ(received.from, peer.GetAddr());
    ASSERT_NE(dynamic_cast<JsonMsgOk*>(received.msg.get()), nullptr);
    EXPECT_EQ(received.msg->GetMsgId(), 77u);
    EXPECT_EQ(received.msg->GetAckMsgId(), 5u);
    EXPECT_EQ(received.msg->GetSender(), peer.GetAddr());
    // Nothing waits for the log line, so it has to be written before the receiver is called.
    const auto lines = MsgLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], L"UdpTest: MSG: <- (" + peer.GetAddr().ToString() + L") ok : " + received.msg->ToLogString());
}

TEST_F(JsonUdpManagerTest, AttachmentIsCutAtTheAnnouncedSizeOrLeftIncomplete)
{
    ASSERT_TRUE(StartOnFreePort());
    RawUdpPeer peer;
    // Eight bytes follow an announced size of 4, so "abcd" is kept and "efgh" is dropped. The
    // second datagram announces 10 and brings 4, so "wxyz" is padded with six zeros.
    ASSERT_TRUE(peer.SendTo(Port(), Datagram("{\"att\":4,\"msg\":\"ping\",\"msg_id\":1}", "abcdefgh")));
    ASSERT_TRUE(peer.SendTo(Port(), Datagram("{\"att\":10,\"msg\":\"ping\",\"msg_id\":2}", "wxyz")));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_receiver.ReceivedCount() == 2; }));

    const auto received = m_receiver.ReceivedMsgs();
    EXPECT_EQ(received[0].msg->GetAttachment(), (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(received[0].msg->GetAtt(), 4u);
    EXPECT_EQ(received[1].msg->GetAttachment(), (std::vector<uint8_t>{'w', 'x', 'y', 'z', 0, 0, 0, 0, 0, 0}));
    // The attachment has the announced size of 10, but GetAtt gives the 4 bytes that really came.
    // Comparing the two reveals an incomplete attachment.
    EXPECT_EQ(received[1].msg->GetAtt(), 4u);
}

// Outside input that holds no message: each reaches the receiver as one
// error, is logged as no message, and the next good datagram still arrives.
TEST_F(JsonUdpManagerTest, UnreadableDatagramsAreReportedAndDropped)
{
    // The second case is valid JSON and fails just for want of the NUL. The last one announces
    // 4294967295 bytes and is rejected whole, unlike a moderately short attachment, which is
    // padded. Explicit lengths keep the NUL inside the binary strings.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one byte", std::string("{")},
        {"no terminator", std::string("{\"msg\":\"ping\",\"msg_id\":1}")},
        {"starts with terminator", Datagram("", "{\"msg\":\"ping\",\"msg_id\":1}")},
        {"unknown message", Datagram("{\"msg\":\"nosuch\",\"msg_id\":1}")},
        {"syntax error", Datagram("{\"msg\":\"ping\",\"msg_id\":1")},
        {"msg_id mistyped", Datagram("{\"msg\":\"ping\",\"msg_id\":\"x\"}")},
        {"not an object", Datagram("[1,2,3]")},
        {"binary", Datagram(std::string("\xff\xfe\x01\x80\x7f", 5), std::string("\x00\x01", 2))},
        {"attach without its fields", Datagram("{\"msg\":\"attach\",\"msg_id\":1}")},
        {"huge attachment announced", Datagram("{\"att\":4294967295,\"msg\":\"ping\",\"msg_id\":1}", "ab")},
    };
    ASSERT_TRUE(StartOnFreePort());
    RawUdpPeer peer;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].first);
        // Datagrams go out one at a time and the error count must reach i + 1 before the next, so
        // that error i belongs to case i.
        ASSERT_TRUE(peer.SendTo(Port(), cases[i].second));
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_receiver.ErrorCount() == i + 1; }));
        EXPECT_EQ(m_receiver.Errors()[i], L"Bad message received");
    }
    ASSERT_TRUE(peer.SendTo(Port(), Datagram("{\"msg\":\"ping\",\"msg_id\":9}")));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_receiver.ReceivedCount() == 1; }));
    EXPECT_EQ(m_receiver.ReceivedCount(), 1u);
    EXPECT_EQ(MsgLines().size(), 1u); // only the good one
}

TEST_F(JsonUdpManagerTest, InitStopsAndStartReopens)
{
    ASSERT_TRUE(StartOnFreePort());
    const SockAddr local = m_manager->GetLocalAddr();
    JsonUdpManagerParams params;
    params.Receiver = &m_receiver;
    params.LocalAddr = local;
    // Init on a running manager closes its socket, and the manager stays stopped until the next
    // Start.
    ASSERT_TRUE(m_manager->Init(params).IsOk());
    EXPECT_FALSE(m_manager->IsStarted());

    // Start on a started manager closes the old socket before binding anew,
    // so the same port can be taken again.
    ASSERT_TRUE(m_manager->Start().IsOk());
    ASSERT_TRUE(m_manager->Start().IsOk());
    RawUdpPeer peer;
    // A successful Start shows that the port was bound; this datagram shows that the reopened
    // socket is also being read.
    ASSERT_TRUE(peer.SendTo(local.GetPort(), Datagram("{\"msg\":\"ping\",\"msg_id\":3}")));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_receiver.ReceivedCount() == 1; }));
}

TEST_F(JsonUdpManagerTest, FailedBindLeavesTheManagerStopped)
{
    RawUdpPeer holder; // keeps the port
    JsonUdpManagerParams params;
    params.Receiver = &m_receiver;
    params.LocalAddr = holder.GetAddr();
    // Init succeeds although the port is taken, because the address is not bound before Start.
    ASSERT_TRUE(m_manager->Init(params).IsOk());
    ErrInfo err = m_manager->Start();
    EXPECT_FALSE(err.IsOk());
    err.SetHandled();
    EXPECT_FALSE(m_manager->IsStarted());
}

TEST_F(JsonUdpManagerTest, EmptyComponentNameGivesTheDefaultPrefix)
{
    // A second manager on the same net manager. Its params name no receiver, so sending has to
    // work without one.
    auto manager = JsonUdpManager::Create(ComponentInfo{}, *m_net);
    EXPECT_EQ(manager->GetName(), L"JsonUdpManager");
    JsonUdpManagerParams params;
    params.LocalAddr = LoopbackAddr(FreeUdpPort());
    ASSERT_TRUE(manager->Init(params).IsOk());
    ASSERT_TRUE(manager->Start().IsOk());
    RawUdpPeer peer;
    ASSERT_TRUE(manager->SendDirect(std::make_shared<JsonMsgPing>(), peer.GetAddr()).IsOk());
    const auto lines = MsgLines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    EXPECT_EQ(lines[0].rfind(L"JsonUdpManager: MSG: -> (", 0), 0u);
}
} // namespace
