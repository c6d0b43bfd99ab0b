/*
 * Runs JSON message exchanges against each other over loopback TCP: a listening server and a
 * client that share one socket manager. The handlers of each side record into its Owner, and
 * because they are called from other threads the tests wait for event counts or poll before they
 * compare. A typical test sets the hooks it needs, calls Start to initialise both sides and
 * listen, then Connect to get both ends of one link. Hooks must be set before Start, which builds
 * the handler params from them. The last tests use exchanges and logs of their own to follow the
 * periodic check and the log lines.
 */
#include "jsonmsg/JsonTcpTestSupport.h"

#include "EnvTestDebugLog.h"

#include "net/IPacketPipeReceiver.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "jsonmsg/JsonMessageXchange.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonTcpConnect.h"

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

namespace
{
using jsontcptest::EventKind;
using jsontcptest::PacketCollector;
using jsontcptest::TestMsg;
using Network::IJsonTcpConnect;
using Network::JsonMsg;
using Bytes = std::vector<uint8_t>;

// How often the tests run the connection check, instead of once a second.
constexpr uint32_t kFastCheckMs = 5;

// The owner's side of one exchange: its handlers record into a receiver of
// the TCP tests (connected as Incoming, a disconnect with an error text as
// Error) and remember the contexts they were given.
struct Owner
{
    jsontcptest::RecordingReceiver events;
    // All bits set means that the handler has not run yet. Zero would not do, as it is the
    // client's real context.
    std::atomic<uint64_t> connectedContext{~0ull};
    std::atomic<uint64_t> loginContext{~0ull};
    // Answers a login message; empty: no login handler.
    std::function<std::wstring(const std::shared_ptr<JsonMsg>&)> login;
    // Guards loginTexts, which the login handler fills while the test thread may be reading it.
    std::mutex loginMutex;
    std::vector<std::wstring> loginTexts;

    // The handlers capture this Owner by pointer, so it has to outlive the exchange that gets
    // them. Whether a login handler is included is decided here, so a login function assigned
    // later has no effect.
    Network::JsonMessageXchangeParams Params(Network::IJsonMsgFactory* factory)
    {
        Network::JsonMessageXchangeParams params;
        params.MsgFactory = factory;
        params.ConnectedHandler = [this](const std::shared_ptr<IJsonTcpConnect>& connect, uint64_t context)
        {
            // Stored before the event is recorded, so a test that has waited for the event also
            // sees the context.
            connectedContext = context;
            events.OnIncomingConnect(connect);
        };
        params.MessageHandler = [this](const std::shared_ptr<IJsonTcpConnect>& connect,
                                       const std::shared_ptr<JsonMsg>& msg) { events.OnMessage(connect, msg); };
        params.DisconnectedHandler = [this](const std::shared_ptr<IJsonTcpConnect>& connect, const std::wstring* error)
        {
            // A null text means a disconnect without an error. Otherwise the text is wrapped in an
            // ErrInfo, because the recording receiver takes its errors in that form.
            if (!error)
                return events.OnDisconnect(connect);
            ErrInfo err(ERR_HERE);
            err.SetError(*error).SetHandled();
            events.OnError(connect, err);
        };
        // Set on demand, since an exchange with a login handler keeps messages from the message
        // handler until the connection has a name.
        if (login)
            params.LoginHandler =
                [this](const std::shared_ptr<IJsonTcpConnect>&, const std::shared_ptr<JsonMsg>& msg, uint64_t context)
            {
                loginContext = context;
                {
                    // The inner scope frees the lock before the test's login function runs, so
                    // that function may take its time or call LoginTexts without a deadlock.
                    std::lock_guard<std::mutex> lock(loginMutex);
                    loginTexts.push_back(jsontcptest::TextOf(msg));
                }
                return login(msg);
            };
        return params;
    }
    std::vector<std::wstring> LoginTexts()
    {
        std::lock_guard<std::mutex> lock(loginMutex);
        return loginTexts;
    }
};

// A listening server exchange and a client exchange on one socket manager.
class JsonXchangeLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_net.reset(Network::CreateNetManager(L"JsonXchangeTest", true, 1, false));
        ASSERT_TRUE(m_net);
        // The two sides get different contexts, 7 and 0, so a test can tell whose value a handler
        // received.
        server = std::make_shared<Network::JsonMessageXchange>(L"Server", 7);
        client = std::make_shared<Network::JsonMessageXchange>(L"Client", 0);
        // Set before Init, because the checks begin to run once Init is done.
        server->SetCheckPeriodMs(kFastCheckMs);
        client->SetCheckPeriodMs(kFastCheckMs);
        port = nettest::FreeTcpPort();
    }

    void TearDown() override
    {
        // Connections (and their sockets) go before the socket manager.
        client.reset();
        server.reset();
        // Recorded events hold shared pointers to connections. Without clearing them the
        // connections would live on past the socket manager, as the owners are destroyed after it.
        clientOwner.events.Clear();
        serverOwner.events.Clear();
        if (m_net)
            m_net->Stop();
        m_net.reset();
    }

    // Both sides are initialised before the server listens: StartJsonServer is refused before
    // Init, and a client has to be ready before Connect uses it.
    void Start(Network::JsonMessageXchangeParams serverParams, Network::JsonMessageXchangeParams clientParams)
    {
        ErrInfo err = server->Init(*m_net, serverParams);
        ASSERT_TRUE(err.IsOk()) << err.ToString();
        err = client->Init(*m_net, clientParams);
        ASSERT_TRUE(err.IsOk()) << err.ToString();
        err = server->StartJsonServer(L"127.0.0.1", port, false);
        ASSERT_TRUE(err.IsOk()) << err.ToString();
    }
    void Start() { Start(serverOwner.Params(&factory), clientOwner.Params(&factory)); }

    struct Link
    {
        std::shared_ptr<IJsonTcpConnect> client;
        std::shared_ptr<IJsonTcpConnect> server;
    };

    // Opens one connection and finds its server end by position in the list of accepted ones. With
    // one earlier link the count is 1, so it waits for 2 and takes entry 1. This holds as long as
    // nothing else connects meanwhile.
    Link Connect(const std::wstring& name = L"link")
    {
        Link link;
        // Both counts are taken before connecting. Taken afterwards, they could already include
        // the new connection, and the waits would then expect one too many.
        const size_t outgoing = clientOwner.events.Count(EventKind::Incoming);
        const size_t incoming = serverOwner.events.Count(EventKind::Incoming);
        ErrInfo err = client->ConnectToJsonServer(link.client, L"127.0.0.1", port, name, false);
        EXPECT_TRUE(err.IsOk()) << err.ToString();
        EXPECT_TRUE(clientOwner.events.WaitCount(EventKind::Incoming, outgoing + 1));
        EXPECT_TRUE(serverOwner.events.WaitCount(EventKind::Incoming, incoming + 1));
        auto accepted = serverOwner.events.Events(EventKind::Incoming);
        // If the wait ran out there is no such entry. The server end then stays null, which the
        // tests check before using it.
        if (accepted.size() > incoming)
            link.server = accepted[incoming].connect;
        EXPECT_TRUE(testsupport::WaitFor([&] { return link.client && link.client->GetState() == 2; }));
        return link;
    }

    jsontcptest::TestFactory factory;
    Owner serverOwner;
    Owner clientOwner;
    std::shared_ptr<Network::JsonMessageXchange> server;
    std::shared_ptr<Network::JsonMessageXchange> client;
    uint16_t port = 0;

    struct NetDeleter
    {
        void operator()(Network::INetManager* net) const { delete net; }
    };
    std::unique_ptr<Network::INetManager, NetDeleter> m_net;
};

// The server answers "ask" with "ok" and lets "mute" go unanswered.
void AnswerAsks(Owner& owner)
{
    // The answer carries the id of the request, by which the waiting side matches it. Other texts
    // get no answer, so a request with one of them runs into its timeout.
    owner.events.onMessage = [](const std::shared_ptr<IJsonTcpConnect>& connect, const std::shared_ptr<JsonMsg>& msg)
    {
        if (jsontcptest::TextOf(msg) == L"ask")
            connect->Post(Network::JsonMsgOk(msg->GetMsgId()));
    };
}

TEST_F(JsonXchangeLink, MessagesWithAttachmentsFlowAndRequestsGetTheirAnswer)
{
    AnswerAsks(serverOwner);
    Start();
    Link link = Connect(L"first");
    ASSERT_TRUE(link.client && link.server);
    EXPECT_EQ(serverOwner.connectedContext.load(), 7u);
    EXPECT_EQ(clientOwner.connectedContext.load(), 0u);
    EXPECT_EQ(link.client->GetName(), L"first");

    TestMsg hello(L"hello \u00e9");
    // The zero bytes inside the attachment must not be taken for the NUL that ends a message text.
    hello.SetAttachment({0, 0xFF, 0, 1});
    ASSERT_TRUE(link.client->Post(hello).IsOk());
    TestMsg back(L"back");
    // 70000 is above 65535, so a size kept in 16 bits anywhere on the way would cut the
    // attachment.
    back.SetAttachment(Bytes(70000, 0xAB));
    ASSERT_TRUE(link.server->Post(back).IsOk());

    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Message, 1));
    auto received = serverOwner.events.Events(EventKind::Message).front();
    EXPECT_EQ(received.connect, link.server);
    EXPECT_EQ(jsontcptest::TextOf(received.msg), L"hello \u00e9");
    EXPECT_EQ(received.msg->GetAttachment(), (Bytes{0, 0xFF, 0, 1}));
    ASSERT_TRUE(clientOwner.events.WaitCount(EventKind::Message, 1));
    EXPECT_EQ(clientOwner.events.Events(EventKind::Message).front().msg->GetAttachment(), Bytes(70000, 0xAB));

    TestMsg ask(L"ask");
    std::shared_ptr<JsonMsg> reply;
    // Send waits for the answer and hands it back through reply, whereas Post returns without one.
    ErrInfo err = link.client->Send(ask, reply);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetName(), L"ok");
    EXPECT_EQ(reply->GetAckMsgId(), ask.GetMsgId());
    // The answer went to its request, not to the message handler.
    EXPECT_EQ(clientOwner.events.Count(EventKind::Message), 1u);
}

TEST_F(JsonXchangeLink, UnansweredRequestTimesOutWhileTheLinkGoesOn)
{
    AnswerAsks(serverOwner);
    Start();
    Link link = Connect();
    auto connect = std::dynamic_pointer_cast<Network::JsonTcpConnect>(link.client);
    ASSERT_TRUE(connect && link.server);
    // A short limit keeps the test quick. It is set through the concrete connection class, which
    // also gives the number of pending requests.
    connect->SetReplyTimeoutMs(50);

    // While the request waits, traffic on the same link carries on.
    std::atomic<bool> waiting{true};
    std::atomic<size_t> posted{0};
    std::thread poster(
        [&]
        {
            // Stops at 20 successful posts or when the request has returned, whichever is first.
            // Failed posts are not counted, so the later wait asks for exactly what was sent.
            while (waiting.load() && posted.load() < 20)
                if (link.server->Post(TestMsg(L"meanwhile")).IsOk())
                    ++posted;
        });
    std::shared_ptr<JsonMsg> reply;
    ErrInfo err = connect->Send(TestMsg(L"mute"), reply);
    // Cleared before the join, or the join would have to wait for the twentieth successful post.
    waiting = false;
    poster.join();
    err.SetHandled();
    EXPECT_EQ(err.GetText(), L"Reply timeout");
    EXPECT_FALSE(reply);
    // A timed-out request is taken off the pending list, so nothing stays behind for an answer
    // that does not come.
    EXPECT_EQ(connect->GetPendingRequestCount(), 0u);
    EXPECT_GT(posted.load(), 0u);
    EXPECT_TRUE(clientOwner.events.WaitCount(EventKind::Message, posted.load()));

    // The usual limit is put back, so that the next request is not bound to 50 ms on a slow
    // machine.
    connect->SetReplyTimeoutMs(Network::kJsonTcpReplyTimeoutMs);
    ErrInfo next = connect->Send(TestMsg(L"ask"), reply);
    EXPECT_TRUE(next.IsOk()) << next.ToString();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetName(), L"ok");
    EXPECT_EQ(serverOwner.events.Count(EventKind::Disconnect) + serverOwner.events.Count(EventKind::Error), 0u);
}

TEST_F(JsonXchangeLink, IdleMessagesKeepTheLinkAndASilentPeerIsDropped)
{
    Network::JsonMessageXchangeParams serverParams = serverOwner.Params(&factory);
    // The limits are chosen to fit together. With checks every 5 ms and an idle message after 10
    // ms of quiet, about five or six idle messages fall into the server's 60 ms, so one late
    // message does not end the link.
    serverParams.PeerIdleTimeoutMs = 60;
    Network::JsonMessageXchangeParams clientParams = clientOwner.Params(&factory);
    clientParams.IdleSendPeriodMs = 10;
    Start(serverParams, clientParams);
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);

    // The client's own checks send "idle", which refreshes the server's
    // receive clock and reaches no handler.
    for (int round = 0; round < 3; ++round)
    {
        const int64_t heard = link.server->GetLastRecvTime();
        ASSERT_TRUE(testsupport::WaitFor([&] { return link.server->GetLastRecvTime() > heard; }));
    }
    EXPECT_EQ(serverOwner.events.Count(EventKind::Message), 0u);
    EXPECT_EQ(serverOwner.events.Count(EventKind::Disconnect), 0u);

    // Once the client stops speaking the server's checks drop it.
    link.client->SetIdleParams(0, 0);
    // After about 60 ms of silence a server check closes the connection. It is reported without an
    // error text, hence as Disconnect and not as Error.
    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Disconnect, 1));
    EXPECT_EQ(serverOwner.events.Events(EventKind::Disconnect).front().connect, link.server);
    // The client may see the closing as a plain disconnect or as a socket error, so either one
    // counts.
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        { return clientOwner.events.Count(EventKind::Disconnect) + clientOwner.events.Count(EventKind::Error) >= 1; }));
}

TEST_F(JsonXchangeLink, BinaryFramesBetweenMessagesFeedTheReceivePipe)
{
    Start();
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);
    Network::PacketPipeManager pipes;
    PacketCollector collector;
    // A frame pushed into "tx" leaves through the client's connection, arrives at the server's and
    // comes out of "rx" at the collector.
    link.client->JoinSendPipe(pipes, L"tx");
    link.server->JoinRecvPipe(pipes, L"rx");
    auto rx = pipes.JoinPipe(L"rx", &collector);
    rx->AddReceiver(&collector, &collector);
    // Its address alone matters: it identifies the producer when joining and leaving the pipe.
    const int producer = 0;
    auto tx = pipes.JoinPipe(L"tx", &producer);

    // Frames whose bytes look like message text and terminators must stay
    // frames, and messages between them must stay messages.
    const std::vector<Bytes> frames = {Bytes{0xFF, 0x00, 0x01}, Bytes{'{', '"', 'm', 's', 'g', '"', 0},
                                       Bytes(0xFFFF, 0x00), Bytes{0x7B}};
    std::vector<std::wstring> texts;
    // The frames are 3, 7, 65535 and 1 bytes long. Each is followed by a message whose attachment
    // also contains 0xFF and 0x00, so the reader has to find every boundary from the sizes.
    for (size_t i = 0; i < frames.size(); ++i)
    {
        auto packet = Network::Packet::Create(frames[i].size());
        packet->Append(frames[i].data(), frames[i].size());
        tx->Push(packet);
        texts.push_back(L"between " + std::to_wstring(i));
        TestMsg msg(texts.back());
        msg.SetAttachment({0xFF, 0x00, 0x02, 0x00});
        ASSERT_TRUE(link.client->Post(msg).IsOk());
    }
    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Message, frames.size()));
    // Frames and messages arrive through different callbacks, so each needs its own wait. Order is
    // checked within each kind, not between them.
    ASSERT_TRUE(testsupport::WaitFor([&] { return collector.Packets().size() >= frames.size(); }));
    EXPECT_EQ(collector.Packets(), frames);
    EXPECT_EQ(serverOwner.events.Texts(), texts);
    for (const auto& event : serverOwner.events.Events(EventKind::Message))
        EXPECT_EQ(event.msg->GetAttachment(), (Bytes{0xFF, 0x00, 0x02, 0x00}));

    // The pipes were given the addresses of locals, so these leave before the test ends. The
    // connections leave too, because they live until TearDown while the pipe manager is a local.
    tx->Leave(&producer);
    rx->Leave(&collector);
    link.client->LeavePipes();
    link.server->LeavePipes();
}

TEST_F(JsonXchangeLink, LoginHandlerNamesTheConnectionBeforeMessagesFlow)
{
    // An empty result leaves the connection open and unnamed, and its next message goes to the
    // login handler again. A non-empty one becomes the connection's name.
    serverOwner.login = [](const std::shared_ptr<JsonMsg>& msg)
    { return jsontcptest::TextOf(msg) == L"I am A" ? std::wstring(L"peer-A") : std::wstring(); };
    Start();
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);
    EXPECT_EQ(link.server->GetName(), L"");

    for (const wchar_t* text : {L"anonymous", L"I am A", L"after login"})
        ASSERT_TRUE(link.client->Post(TestMsg(text)).IsOk());
    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Message, 1));
    // Both messages before the name went to the login handler only.
    EXPECT_EQ(serverOwner.LoginTexts(), (std::vector<std::wstring>{L"anonymous", L"I am A"}));
    EXPECT_EQ(serverOwner.loginContext.load(), 7u);
    // Waiting for one message is enough: messages keep their order, so an earlier one that slipped
    // through would stand first in this list.
    EXPECT_EQ(serverOwner.events.Texts(), std::vector<std::wstring>{L"after login"});
    EXPECT_EQ(link.server->GetName(), L"peer-A");
}

TEST_F(JsonXchangeLink, ConnectionHandlerTakesMessagesBeforeTheMessageHandler)
{
    Start();
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);
    std::atomic<int> taken{0};
    // Returning true consumes the message; false passes it on to the exchange's message handler.
    link.server->SetMsgHandler(
        [&](const std::shared_ptr<JsonMsg>& msg)
        {
            if (jsontcptest::TextOf(msg) != L"mine")
                return false;
            ++taken;
            return true;
        });
    for (const wchar_t* text : {L"mine", L"other", L"mine", L"last"})
        ASSERT_TRUE(link.client->Post(TestMsg(text)).IsOk());
    // "last" is sent after both "mine" messages, so once it has arrived they have been handled and
    // the count of taken ones is final.
    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Message, 2));
    EXPECT_EQ(serverOwner.events.Texts(), (std::vector<std::wstring>{L"other", L"last"}));
    EXPECT_EQ(taken.load(), 2);
    // The handler refers to a local counter, so it is removed before that counter goes out of
    // scope.
    link.server->ResetMsgHandler();
}

TEST_F(JsonXchangeLink, PeerVanishingMidMessageIsReportedAndOthersGoOn)
{
    AnswerAsks(serverOwner);
    Start();
    Link good = Connect();
    ASSERT_TRUE(good.client);
    {
        // A bare socket can stop in the middle of a message, which an exchange would not do.
        // Leaving the scope closes it.
        nettest::UniqueFd raw(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in addr = nettest::Loopback(port);
        ASSERT_EQ(::connect(raw.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        // Waiting for the accept first fixes the order: the good link is entry 0 and this socket
        // entry 1, which the lookup below relies on.
        ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Incoming, 2));
        const std::string partial = "{\"msg\":\"test\",\"te";
        // With MSG_NOSIGNAL a closed connection gives an error to check instead of a SIGPIPE that
        // would end the test process.
        ASSERT_EQ(::send(raw.Get(), partial.data(), partial.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(partial.size()));
    } // closed mid-message
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        { return serverOwner.events.Count(EventKind::Disconnect) + serverOwner.events.Count(EventKind::Error) >= 1; }));
    const auto vanished = serverOwner.events.Events(EventKind::Incoming)[1].connect;
    for (EventKind kind : {EventKind::Disconnect, EventKind::Error})
        for (const auto& event : serverOwner.events.Events(kind))
            EXPECT_EQ(event.connect, vanished);

    std::shared_ptr<JsonMsg> reply;
    EXPECT_TRUE(good.client->Send(TestMsg(L"ask"), reply).IsOk());
    // The cut-off text must not have reached the handler as a message; "ask" is the sole one.
    EXPECT_EQ(serverOwner.events.Texts(), std::vector<std::wstring>{L"ask"});
}

TEST_F(JsonXchangeLink, DisconnectedHandlerGetsTheErrorTextOrNone)
{
    Start();
    Link link = Connect();
    ASSERT_TRUE(link.server);
    ErrInfo err(ERR_HERE);
    err.SetError(L"Connection reset by peer").SetHandled();
    // The notifications are called directly on the test thread, so their events are recorded on
    // return and need no wait.
    server->OnError(link.server, err);
    server->OnDisconnect(link.server);

    const auto errors = serverOwner.events.Events(EventKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The handler is given the full description of the error, not just the text that was set.
    EXPECT_EQ(errors[0].error, err.GetDescription());
    EXPECT_EQ(errors[0].connect, link.server);
    ASSERT_EQ(serverOwner.events.Count(EventKind::Disconnect), 1u);
    // Missing pieces of a notification are ignored.
    server->OnMessage(nullptr, std::make_shared<TestMsg>(L"x"));
    server->OnMessage(link.server, nullptr);
    EXPECT_EQ(serverOwner.events.Count(EventKind::Message), 0u);
}

TEST_F(JsonXchangeLink, OperationsNeedAStartedManager)
{
    std::shared_ptr<IJsonTcpConnect> connect;
    // SetUp creates the exchanges without initialising them, so both calls are refused. The text
    // names the exchange and the requested connection, which helps when several share a log.
    ErrInfo early = client->ConnectToJsonServer(connect, L"127.0.0.1", port, L"early", false);
    EXPECT_FALSE(early.IsOk());
    EXPECT_EQ(early.GetText().rfind(L"JsonMessageXchange: Client: (id=early", 0), 0u) << early.GetText();
    EXPECT_TRUE(early.GetText().ends_with(L"Wrong call to ConnectToJsonServer() before Init()"));
    EXPECT_FALSE(connect);
    ErrInfo serverEarly = server->StartJsonServer(L"127.0.0.1", port, false);
    EXPECT_EQ(serverEarly.GetText(), L"JsonMessageXchange: Server: Wrong call to StartJsonServer() before Init()");

    Start();
    // A second start neither fails nor listens again.
    EXPECT_TRUE(server->StartJsonServer(L"127.0.0.1", port, false).IsOk());
    Link link = Connect();
    ASSERT_TRUE(link.client);

    client->Stop();
    server->Stop();
    // Stopping closes the connections without telling the handlers.
    EXPECT_EQ(clientOwner.events.Count(EventKind::Disconnect) + clientOwner.events.Count(EventKind::Error), 0u);
    // After Stop an exchange refuses work with the same text as before Init.
    ErrInfo stopped = client->ConnectToJsonServer(connect, L"127.0.0.1", port, L"late", false);
    EXPECT_TRUE(stopped.GetText().ends_with(L"Wrong call to ConnectToJsonServer() before Init()"));
    ErrInfo serverStopped = server->StartJsonServer(L"127.0.0.1", port, false);
    EXPECT_TRUE(serverStopped.GetText().ends_with(L"Wrong call to StartJsonServer() before Init()"));

    // A new Init starts over: listening and connecting work again.
    clientOwner.events.Clear();
    serverOwner.events.Clear();
    // Uses the same port again, which works because Stop has given up the earlier listening
    // socket.
    Start();
    Link again = Connect(L"again");
    ASSERT_TRUE(again.client && again.server);
    ASSERT_TRUE(again.client->Post(TestMsg(L"again")).IsOk());
    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Message, 1));
}

TEST_F(JsonXchangeLink, ConnectFromALocalAddress)
{
    Start();
    std::shared_ptr<IJsonTcpConnect> connect;
    // Any address of 127/8 is this host's; the server sees the one bound.
    ErrInfo err = client->ConnectToJsonServerFrom(connect, L"127.0.0.2", 0, L"127.0.0.1", port, L"from", false);
    ASSERT_TRUE(err.IsOk()) << err.ToString();
    ASSERT_TRUE(connect);
    ASSERT_TRUE(serverOwner.events.WaitCount(EventKind::Incoming, 1));
    ASSERT_TRUE(testsupport::WaitFor([&] { return connect->GetState() == 2; }));
    // Local port 0 lets the system choose one, so just the address part up to the colon can be
    // compared.
    EXPECT_EQ(serverOwner.events.Events(EventKind::Incoming)[0].connect->GetPeerAddrString().rfind(L"127.0.0.2:", 0),
              0u);

    // A local address this host does not have cannot be bound.
    std::shared_ptr<IJsonTcpConnect> failed = connect;
    // The out parameter starts as a copy of a working connection. It must be empty after the
    // failure, or a caller could take the old connection for the new one.
    ErrInfo bad = client->ConnectToJsonServerFrom(failed, L"192.0.2.1", 0, L"127.0.0.1", port, L"bad", false);
    bad.SetHandled();
    EXPECT_FALSE(bad.IsOk());
    EXPECT_FALSE(failed);
}

TEST_F(JsonXchangeLink, ListenFailureIsReturnedAndAlwaysLogged)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    log->SetLoggingLevel(4);
    envtest::ScopedProcessDebugLog scoped(log);
    // The log id "JsonMessageXchange" is off: only the listen failure shows.
    auto second = std::make_shared<Network::JsonMessageXchange>(L"Second", 3);
    // The fixture's server takes the port here, so the second exchange fails when it tries to
    // listen on it.
    Start();
    Owner owner;
    ASSERT_TRUE(second->Init(*m_net, owner.Params(&factory)).IsOk());
    ErrInfo err = second->StartJsonServer(L"127.0.0.1", port, false);
    err.SetHandled();
    EXPECT_FALSE(err.IsOk());
    second->Stop();
    // Destroyed while the recorder is still in place, so a line written on stopping or destruction
    // would be caught by the comparison below.
    second.reset();

    std::vector<std::wstring> lines;
    for (const auto& record : log->Records())
        if (record.text.rfind(L"JsonMessageXchange: Second: ", 0) == 0)
            lines.push_back(record.text);
    const std::wstring expected =
        L"JsonMessageXchange: Second: Listen: 127.0.0.1:" + std::to_wstring(port) + L", Error: " + err.GetDescription();
    EXPECT_EQ(lines, std::vector<std::wstring>{expected});
}

// Counts the connection checks; the first one can be held until released.
class CountingXchange : public Network::JsonMessageXchange
{
public:
    using JsonMessageXchange::JsonMessageXchange;
    // The timer is shut down here and not left to the base class: by the time the base destructor
    // runs, the mutex and condition variable that a check uses are already destroyed.
    ~CountingXchange() override { ShutdownTimer(); }
    // Takes the place of the connection check. Waiting gives up the mutex, so the test can still
    // read the count and call Release. Once released, later checks pass straight through, because
    // the flag is not set back.
    void OnTimer() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_checks;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_holdFirst || m_released; });
    }
    void HoldFirst()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holdFirst = true;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool WaitChecks(int count)
    {
        return testsupport::WaitFor([&] { return Checks() >= count; });
    }
    int Checks() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_checks;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_checks = 0;
    bool m_holdFirst = false;
    bool m_released = false;
};

TEST_F(JsonXchangeLink, CheckRepeatsUntilStopEvenWhenStopMeetsARunningCheck)
{
    Owner owner;
    auto held = std::make_shared<CountingXchange>(L"Held", 1);
    EXPECT_EQ(held->GetCheckPeriodMs(), 1000u);
    held->SetCheckPeriodMs(kFastCheckMs);
    held->HoldFirst();
    ASSERT_TRUE(held->Init(*m_net, owner.Params(&factory)).IsOk());
    // From here the first check is known to be inside OnTimer, blocked until Release, so the
    // following Stop really meets a running one.
    ASSERT_TRUE(held->WaitChecks(1));
    // Stop while the first check runs: that check must not schedule another.
    held->Stop();
    held->Release();

    // A second exchange on the same timer thread with the same period: by
    // its third check a rescheduled first one would have run again.
    auto probe = std::make_shared<CountingXchange>(L"Probe", 2);
    probe->SetCheckPeriodMs(kFastCheckMs);
    ASSERT_TRUE(probe->Init(*m_net, owner.Params(&factory)).IsOk());
    ASSERT_TRUE(probe->WaitChecks(3));
    EXPECT_EQ(held->Checks(), 1);
    probe->Stop();
    // After a new Init the checks run again.
    ASSERT_TRUE(held->Init(*m_net, owner.Params(&factory)).IsOk());
    // The count goes on from 1, so reaching 3 takes two further checks after the new Init.
    ASSERT_TRUE(held->WaitChecks(3));
    held->Stop();
    probe->Stop();
}

// A recording log with the exchange's log id switched on.
class XchangeLog : public envtest::RecordingDebugLog
{
public:
    // Switches on just the exchange's own stream, so the lifecycle lines that are otherwise left
    // out get recorded.
    bool IsLogEnabled(const std::wstring& streamId) const override { return streamId == L"JsonMessageXchange"; }
    bool Has(const std::wstring& text, int level) const
    {
        for (const auto& record : Records())
            if (record.text == text && record.level == level)
                return true;
        return false;
    }
};

TEST_F(JsonXchangeLink, EnabledLogTracesLifecycleAndConnections)
{
    auto log = std::make_shared<XchangeLog>();
    log->SetLoggingLevel(2);
    envtest::ScopedProcessDebugLog scoped(log);
    // The server from SetUp was built before this log was in place, so its "Created" line is not
    // in it. A new one is made here and needs the short check period again.
    server = std::make_shared<Network::JsonMessageXchange>(L"Server", 7);
    server->SetCheckPeriodMs(kFastCheckMs);
    serverOwner.login = [](const std::shared_ptr<JsonMsg>&) { return std::wstring(L"named"); };
    Start();
    Link link = Connect();
    ASSERT_TRUE(link.client && link.server);
    // Read while the connection is open, as the expected lines contain the address and port that
    // the server saw.
    const std::wstring peer = link.server->GetPeerAddrString();
    ASSERT_TRUE(link.client->Post(TestMsg(L"hello")).IsOk());
    // The login handler uses up this message and no message event follows, so the new name is what
    // shows that the login is done.
    ASSERT_TRUE(testsupport::WaitFor([&] { return link.server->GetName() == L"named"; }));
    server->Stop();

    const std::wstring prefix = L"JsonMessageXchange: Server: ";
    EXPECT_TRUE(log->Has(prefix + L"Created", 1));
    EXPECT_TRUE(log->Has(prefix + L"JsonTcpManager init & start OK", 1));
    EXPECT_TRUE(log->Has(prefix + L"JSON TCP-server started OK -- 127.0.0.1:" + std::to_wstring(port), 2));
    EXPECT_TRUE(log->Has(prefix + L"TCP notification: Incoming TCP connection from address: \"" + peer + L"\"", 2));
    // The line shows the connection as it was before its name.
    EXPECT_TRUE(log->Has(prefix + L"(id= addr=" + peer + L"): login handler has assigned peer ID", 2));
    EXPECT_TRUE(log->Has(prefix + L"Stopped", 1));
}
} // namespace
