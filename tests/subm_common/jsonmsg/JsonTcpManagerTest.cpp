#include "jsonmsg/JsonTcpTestSupport.h"

#include "EnvTestDebugLog.h"

#include "core/PerfCounter.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonTcpConnect.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using jsontcptest::EventKind;
using jsontcptest::TestMsg;
using Network::IJsonTcpConnect;
using Network::JsonMsg;

int64_t TicksFromNow(uint64_t ms)
{
    return static_cast<int64_t>(GetPerfCounter() + MsToPerfTicks(ms));
}

uint64_t SteadyNowMs()
{
    return static_cast<uint64_t>(GetSteadyMilliseconds());
}

// Answers the test messages as a server of the test protocol would:
// "ask" with "ok", "fail" with an "error" saying "busy", "mute" not at all.
void InstallAnswers(jsontcptest::RecordingReceiver& receiver)
{
    receiver.onMessage = [](const std::shared_ptr<IJsonTcpConnect>& connect, const std::shared_ptr<JsonMsg>& msg)
    {
        const std::wstring text = jsontcptest::TextOf(msg);
        if (text == L"ask")
        {
            connect->Post(Network::JsonMsgOk(msg->GetMsgId()));
        }
        else if (text == L"fail")
        {
            Network::JsonMsgError error;
            error.SetAckMsgId(msg->GetMsgId());
            error.SetCode(7);
            error.SetTxt(L"busy");
            connect->Post(error);
        }
    };
}

// Blocking loopback client socket that speaks raw bytes to the server.
nettest::UniqueFd RawConnect(uint16_t port)
{
    nettest::UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in addr = nettest::Loopback(port);
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
        return nettest::UniqueFd();
    return fd;
}

bool RawSend(const nettest::UniqueFd& fd, const std::string& bytes)
{
    return ::send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

TEST(JsonTcpManagerInit, HalvesAnIdlePeriodThatDoesNotFitTwiceIntoTheTimeout)
{
    struct Case
    {
        uint64_t timeout;
        uint64_t period;
        uint64_t expectedPeriod;
    };
    const Case cases[] = {
        {10000, 6000, 5000}, {10000, 5000, 5000}, {10000, 4999, 4999}, {10000, 4000, 4000},
        {0, 6000, 6000},     {10000, 0, 0},       {3, 2, 1},
    };
    std::unique_ptr<Network::INetManager> net(Network::CreateNetManager(L"JsonTcpInit", false, 1, false));
    ASSERT_TRUE(net);
    auto manager = Network::JsonTcpManager::Create(ComponentInfo{L"Init"}, 42, *net, nullptr);
    EXPECT_EQ(manager->GetContext(), 42u);
    EXPECT_FALSE(manager->IsStarted());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.timeout) + "/" + std::to_string(c.period));
        Network::JsonTcpManagerParams params;
        params.PeerIdleTimeoutMs = c.timeout;
        params.IdleSendPeriodMs = c.period;
        EXPECT_TRUE(manager->Init(params).IsOk());
        EXPECT_EQ(manager->GetParams().PeerIdleTimeoutMs, c.timeout);
        EXPECT_EQ(manager->GetParams().IdleSendPeriodMs, c.expectedPeriod);
    }
    EXPECT_EQ(manager->GetParams().ReplyTimeoutMs, Network::kJsonTcpReplyTimeoutMs);
}

using JsonTcpManagerLink = jsontcptest::JsonTcpPair;

TEST_F(JsonTcpManagerLink, PostsMessagesBothWaysWithAttachment)
{
    Link link = Connect(L"first");
    ASSERT_TRUE(link.client && link.server);
    EXPECT_TRUE(link.client->IsClient());
    EXPECT_FALSE(link.server->IsClient());
    EXPECT_EQ(link.client->GetName(), L"first");
    EXPECT_EQ(link.server->GetManagerContext(), 7u);
    EXPECT_EQ(server->GetLiveCount(), 1u);
    EXPECT_EQ(client->GetLiveCount(), 1u);

    TestMsg hello(L"hello \u00e9\u4e2d");
    hello.SetAttachment({1, 2, 0, 0xFF});
    ASSERT_TRUE(link.client->Post(hello).IsOk());
    ASSERT_TRUE(link.server->Post(TestMsg(L"back")).IsOk());

    ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Message, 1));
    auto received = serverReceiver.Events(EventKind::Message).front();
    EXPECT_EQ(received.connect, link.server);
    EXPECT_EQ(jsontcptest::TextOf(received.msg), L"hello \u00e9\u4e2d");
    EXPECT_EQ(received.msg->GetMsgId(), hello.GetMsgId());
    EXPECT_EQ(received.msg->GetAttachment(), (std::vector<uint8_t>{1, 2, 0, 0xFF}));
    EXPECT_EQ(received.msg->GetSender().ToString(), link.server->GetPeerAddrString());

    ASSERT_TRUE(clientReceiver.WaitCount(EventKind::Message, 1));
    EXPECT_EQ(clientReceiver.Texts(), std::vector<std::wstring>{L"back"});
}

TEST_F(JsonTcpManagerLink, SendReturnsTheReplyOrItsErrorText)
{
    InstallAnswers(serverReceiver);
    Link link = Connect();
    ASSERT_TRUE(link.client);

    std::shared_ptr<JsonMsg> reply;
    TestMsg ask(L"ask");
    ErrInfo ok = link.client->Send(ask, reply);
    EXPECT_TRUE(ok.IsOk()) << ok.ToString();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetName(), L"ok");
    EXPECT_EQ(reply->GetAckMsgId(), ask.GetMsgId());

    TestMsg fail(L"fail");
    ErrInfo failed = link.client->Send(fail, reply);
    failed.SetHandled();
    EXPECT_FALSE(failed.IsOk());
    EXPECT_EQ(failed.GetText(), L"busy");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetName(), L"error");

    // Replies went to their requests only.
    EXPECT_EQ(clientReceiver.Count(EventKind::Message), 0u);
    auto connect = std::dynamic_pointer_cast<Network::JsonTcpConnect>(link.client);
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->GetPendingRequestCount(), 0u);
}

TEST_F(JsonTcpManagerLink, UnansweredRequestTimesOutAndALateReplyIsAnOrdinaryMessage)
{
    Link link = Connect();
    auto connect = std::dynamic_pointer_cast<Network::JsonTcpConnect>(link.client);
    ASSERT_TRUE(connect && link.server);
    connect->SetReplyTimeoutMs(30);

    TestMsg mute(L"mute");
    std::shared_ptr<JsonMsg> reply;
    ErrInfo err = connect->Send(mute, reply);
    err.SetHandled();
    EXPECT_EQ(err.GetText(), L"Reply timeout");
    EXPECT_FALSE(reply);
    EXPECT_EQ(connect->GetPendingRequestCount(), 0u);
    ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Message, 1));

    ASSERT_TRUE(link.server->Post(Network::JsonMsgOk(mute.GetMsgId())).IsOk());
    ASSERT_TRUE(clientReceiver.WaitCount(EventKind::Message, 1));
    auto late = clientReceiver.Events(EventKind::Message).front().msg;
    EXPECT_EQ(late->GetName(), L"ok");
    EXPECT_EQ(late->GetAckMsgId(), mute.GetMsgId());

    // The connection still works for the next request.
    InstallAnswers(serverReceiver);
    connect->SetReplyTimeoutMs(Network::kJsonTcpReplyTimeoutMs);
    EXPECT_TRUE(connect->Send(TestMsg(L"ask"), reply).IsOk());
}

TEST_F(JsonTcpManagerLink, ConcurrentRequestsEachGetTheirOwnReply)
{
    InstallAnswers(serverReceiver);
    Link link = Connect();
    ASSERT_TRUE(link.client);
    constexpr int kThreads = 6;
    constexpr int kRequests = 25;
    std::atomic<int> matched{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRequests; ++i)
                {
                    TestMsg ask(L"ask");
                    std::shared_ptr<JsonMsg> reply;
                    if (link.client->Send(ask, reply).IsOk() && reply && reply->GetAckMsgId() == ask.GetMsgId())
                        ++matched;
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(matched.load(), kThreads * kRequests);
    EXPECT_EQ(clientReceiver.Count(EventKind::Message), 0u);
}

TEST_F(JsonTcpManagerLink, QuietConnectionGetsIdleMessagesThatReachNoReceiver)
{
    Network::JsonTcpManagerParams params = Params(clientReceiver);
    params.IdleSendPeriodMs = 1000;
    ASSERT_TRUE(client->Init(params).IsOk());
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);

    // Within the period nothing is due.
    const int64_t sentBefore = link.client->GetLastSendTime();
    client->CheckConnectsAt(static_cast<int64_t>(GetPerfCounter()), SteadyNowMs());
    EXPECT_EQ(link.client->GetLastSendTime(), sentBefore);

    const int64_t serverHeard = link.server->GetLastRecvTime();
    client->CheckConnectsAt(TicksFromNow(1500), SteadyNowMs());
    EXPECT_GT(link.client->GetLastSendTime(), sentBefore);
    ASSERT_TRUE(testsupport::WaitFor([&] { return link.server->GetLastRecvTime() > serverHeard; }));

    // Followed by an ordinary message, which alone reaches the receiver.
    ASSERT_TRUE(link.client->Post(TestMsg(L"after idle")).IsOk());
    ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Message, 1));
    EXPECT_EQ(serverReceiver.Texts(), std::vector<std::wstring>{L"after idle"});
}

TEST_F(JsonTcpManagerLink, SilentPeersAreAllDroppedInOneCheck)
{
    Network::JsonTcpManagerParams params = Params(serverReceiver);
    params.PeerIdleTimeoutMs = 5000;
    ASSERT_TRUE(server->Init(params).IsOk());
    Link first = Connect(L"one");
    Link second = Connect(L"two");
    ASSERT_EQ(server->GetLiveCount(), 2u);

    server->CheckConnectsAt(TicksFromNow(4000), SteadyNowMs());
    EXPECT_EQ(serverReceiver.Count(EventKind::Disconnect), 0u);

    server->CheckConnectsAt(TicksFromNow(6000), SteadyNowMs());
    EXPECT_EQ(serverReceiver.Count(EventKind::Disconnect), 2u);
    EXPECT_EQ(server->GetLiveCount(), 0u);
    EXPECT_EQ(server->GetDestroyedCount(), 2u);
    EXPECT_TRUE(clientReceiver.WaitCount(EventKind::Disconnect, 2));
}

TEST_F(JsonTcpManagerLink, ConnectionWithoutIdleParamsIsNeverExamined)
{
    Link link = Connect();
    ASSERT_TRUE(link.server);
    link.server->SetIdleParams(0, 0);
    // A socket closed behind the connection's back reads as not connected.
    link.server->GetSock()->Close();
    ASSERT_EQ(link.server->GetState(), 0);

    server->CheckConnectsAt(TicksFromNow(100000), SteadyNowMs());
    EXPECT_EQ(serverReceiver.Count(EventKind::Disconnect), 0u);
    EXPECT_EQ(server->GetLiveCount(), 1u);

    link.server->SetIdleParams(0, 1000);
    server->CheckConnectsAt(static_cast<int64_t>(GetPerfCounter()), SteadyNowMs());
    EXPECT_EQ(serverReceiver.Count(EventKind::Disconnect), 1u);
    EXPECT_EQ(server->GetLiveCount(), 0u);
}

TEST_F(JsonTcpManagerLink, ClosedConnectionIsKeptTenSecondsThenReleased)
{
    Link link = Connect();
    ASSERT_TRUE(link.server);
    std::weak_ptr<IJsonTcpConnect> watched = link.server;
    const uint64_t before = SteadyNowMs();
    link.server->Close();
    link.server->Close(); // a second Close does nothing
    const uint64_t after = SteadyNowMs();
    EXPECT_EQ(server->GetLiveCount(), 0u);
    EXPECT_EQ(server->GetDestroyedCount(), 1u);
    EXPECT_EQ(serverReceiver.Count(EventKind::Disconnect), 0u); // Close alone tells nobody
    link.server.reset();
    serverReceiver.Clear();

    server->CheckConnectsAt(static_cast<int64_t>(GetPerfCounter()), before + Network::JsonTcpManager::kDestroyedKeepMs);
    EXPECT_EQ(server->GetDestroyedCount(), 1u);
    EXPECT_FALSE(watched.expired());

    server->CheckConnectsAt(static_cast<int64_t>(GetPerfCounter()),
                            after + Network::JsonTcpManager::kDestroyedKeepMs + 1);
    EXPECT_EQ(server->GetDestroyedCount(), 0u);
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(clientReceiver.WaitCount(EventKind::Disconnect, 1));
}

TEST_F(JsonTcpManagerLink, StopClosesEveryConnectionWithoutTellingItsReceiver)
{
    Link first = Connect(L"one");
    Link second = Connect(L"two");
    server->Stop();
    EXPECT_FALSE(server->IsStarted());
    EXPECT_EQ(server->GetLiveCount(), 0u);
    EXPECT_TRUE(clientReceiver.WaitCount(EventKind::Disconnect, 2));
    EXPECT_EQ(serverReceiver.Count(EventKind::Disconnect), 0u);
}

TEST_F(JsonTcpManagerLink, AcceptedSocketIsRefusedWhileNotStarted)
{
    server->Stop();
    ASSERT_TRUE(server->StartListen(Network::SockAddr(L"127.0.0.1", port), false).IsOk());
    std::shared_ptr<IJsonTcpConnect> refused;
    ASSERT_TRUE(client
                    ->CreateClientConnect(refused, Network::SockAddr(), Network::SockAddr(L"127.0.0.1", port),
                                          L"refused", false)
                    .IsOk());
    EXPECT_TRUE(clientReceiver.WaitCount(EventKind::Disconnect, 1));
    EXPECT_EQ(serverReceiver.Count(EventKind::Incoming), 0u);
    EXPECT_EQ(server->GetLiveCount(), 0u);
}

TEST_F(JsonTcpManagerLink, FailingOpenReturnsTheSocketErrorAndRegistersNothing)
{
    std::shared_ptr<IJsonTcpConnect> connect;
    ErrInfo err = client->CreateClientConnect(connect, Network::SockAddr(), Network::SockAddr(), L"nowhere", false);
    err.SetHandled();
    EXPECT_FALSE(err.IsOk());
    EXPECT_EQ(err.GetText(), L"outgoing TCP connection: undefined address");
    EXPECT_FALSE(connect);
    EXPECT_EQ(client->GetLiveCount(), 0u);
    EXPECT_EQ(client->GetDestroyedCount(), 1u);
}

TEST_F(JsonTcpManagerLink, PeerVanishingMidMessageIsReportedAndOthersGoOn)
{
    InstallAnswers(serverReceiver);
    Link good = Connect();
    ASSERT_TRUE(good.client);
    {
        nettest::UniqueFd raw = RawConnect(port);
        ASSERT_GE(raw.Get(), 0);
        ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Incoming, 2));
        ASSERT_TRUE(RawSend(raw, std::string("{\"msg\":\"test\",\"te")));
    } // closed mid-message
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return serverReceiver.Count(EventKind::Disconnect) + serverReceiver.Count(EventKind::Error) >= 1; }));
    // The receiver hears of it just before the connection closes itself.
    EXPECT_TRUE(testsupport::WaitFor([&] { return server->GetLiveCount() == 1; }));

    std::shared_ptr<JsonMsg> reply;
    EXPECT_TRUE(good.client->Send(TestMsg(L"ask"), reply).IsOk());
    EXPECT_EQ(serverReceiver.Texts(), std::vector<std::wstring>{L"ask"});
}

TEST_F(JsonTcpManagerLink, BadInputIsSkippedAndTheConnectionStaysUsable)
{
    nettest::UniqueFd raw = RawConnect(port);
    ASSERT_GE(raw.Get(), 0);
    std::string stream;
    const auto frame = [&stream](const std::string& text)
    {
        stream += text;
        stream.push_back('\0');
    };
    frame("{\"msg\":\"test\",\"msg_id\":1,\"text\":\"one\"");    // no closing brace
    frame("{\"msg\":\"unknown\",\"msg_id\":2}");                 // no class for the name
    frame("{\"msg\":\"test\",\"msg_id\":3}");                    // required "text" missing
    frame("{\"msg\":\"test\",\"msg_id\":\"x\",\"text\":\"t\"}"); // mistyped id
    frame("[1,2,3]");
    frame("{\"msg\":\"test\",\"msg_id\":4,\"text\":\"two\"}");
    stream += std::string("\xFF\x00\x03\x00"
                          "abc",
                          7); // binary frame, no pipe: discarded
    frame("{\"msg\":\"idle\",\"msg_id\":5}");
    frame("{\"att\":2,\"msg\":\"test\",\"msg_id\":6,\"text\":\"three\"}");
    stream += "\x01\x02";
    ASSERT_TRUE(RawSend(raw, stream));

    ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Message, 2));
    EXPECT_EQ(serverReceiver.Texts(), (std::vector<std::wstring>{L"two", L"three"}));
    EXPECT_EQ(serverReceiver.Events(EventKind::Message)[1].msg->GetAttachment(), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(server->GetLiveCount(), 1u);
}

// A recording log with the "JsonTcpManager" stream switched on.
class JsonTcpLog : public envtest::RecordingDebugLog
{
public:
    bool IsLogEnabled(const std::wstring& streamId) const override { return streamId == L"JsonTcpManager"; }

    bool Has(const std::wstring& text, int level) const
    {
        for (const auto& record : Records())
            if (record.text == text && record.level == level)
                return true;
        return false;
    }
    bool Contains(const std::wstring& part) const
    {
        for (const auto& record : Records())
            if (record.text.find(part) != std::wstring::npos)
                return true;
        return false;
    }
};

TEST_F(JsonTcpManagerLink, TraceLinesCarryTheManagerNameAndPeerAddress)
{
    auto log = std::make_shared<JsonTcpLog>();
    log->SetLoggingLevel(4);
    envtest::ScopedProcessDebugLog scoped(log);
    std::unique_ptr<Network::INetManager> net(Network::CreateNetManager(L"JsonTcpLogged", true, 1, false));
    auto logged = Network::JsonTcpManager::Create(ComponentInfo{L"Logged"}, 0, *net, nullptr);
    Network::JsonTcpManagerParams params = Params(clientReceiver);
    params.PeerIdleTimeoutMs = 5000;
    ASSERT_TRUE(logged->Init(params).IsOk());
    ASSERT_TRUE(logged->Start().IsOk());

    std::shared_ptr<IJsonTcpConnect> connect;
    ASSERT_TRUE(
        logged
            ->CreateClientConnect(connect, Network::SockAddr(), Network::SockAddr(L"127.0.0.1", port), L"traced", false)
            .IsOk());
    ASSERT_TRUE(clientReceiver.WaitCount(EventKind::Outgoing, 1));
    ASSERT_TRUE(serverReceiver.WaitCount(EventKind::Incoming, 1));
    const std::wstring peer = connect->GetPeerAddrString();
    EXPECT_EQ(peer, L"127.0.0.1:" + std::to_wstring(port));
    const std::wstring prefix = L"JsonTcpManager: Logged: (addr=" + peer + L"): ";

    TestMsg out(L"out");
    ASSERT_TRUE(connect->Post(out).IsOk());
    ASSERT_TRUE(connect->Post(Network::JsonMsgIdle()).IsOk());
    TestMsg in(L"in");
    ASSERT_TRUE(serverReceiver.Events(EventKind::Incoming)[0].connect->Post(in).IsOk());
    ASSERT_TRUE(clientReceiver.WaitCount(EventKind::Message, 1));

    logged->CheckConnectsAt(TicksFromNow(6000), SteadyNowMs());
    EXPECT_EQ(clientReceiver.Count(EventKind::Disconnect), 1u);

    EXPECT_TRUE(log->Has(prefix + L"Connect peer. TCP notification OnConnect", 2));
    EXPECT_TRUE(log->Has(prefix + L"==> post: " + out.ToLogString(), 4));
    EXPECT_TRUE(log->Has(prefix + L"<== recv: " + in.ToLogString(), 4));
    EXPECT_TRUE(log->Has(peer + L" : Disconnect peer. Peer idle timeout", 2));
    EXPECT_TRUE(log->Has(prefix + L"Peer disconnected.", 2));
    EXPECT_FALSE(log->Contains(L"\"msg\":\"idle\""));

    logged->Stop();
    logged.reset();
    connect.reset();
    clientReceiver.Clear();
    net->Stop();
}
} // namespace
