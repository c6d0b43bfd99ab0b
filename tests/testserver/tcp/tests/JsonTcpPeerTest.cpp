// The JSON-over-TCP peer end to end: a verifying TLS client of the tests
// logs in, reads what the peer sends, sends button events, replies and audio,
// and meets every fault; the control commands drive it all.

#include "JsonTcpPeer.h"
#include "Certificates.h"
#include "FrameReader.h"
#include "TestTempDir.h"
#include "TlsTestClient.h"
#include "WaitFor.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl.hpp>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace testserver::tcp::test
{
namespace
{
namespace asio = boost::asio;
using boost::system::error_code;
using nlohmann::json;
using namespace std::string_literals;

// The one stream id that the session check passed to the peer in SetUp accepts.
constexpr const char* kSession = "session-1";

// Accepts whatever error the close shows up as, for example an end of stream or a reset. A timeout
// is excluded because it only says that nothing came while the connection may still be open.
bool ClosedByServer(const error_code& error)
{
    return error && error != asio::error::timed_out;
}

// Runs one peer with two servers, A and B, on two loopback addresses each. The peer's io_context
// runs on m_thread while the test body talks to it from its own thread, through Control and
// through real TLS clients, so effects have to be waited for unless an answer has already proved
// them.
class JsonTcpPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_certificates.UseIn(m_tlsA, Identity::ServerA);
        m_certificates.UseIn(m_tlsB, Identity::ServerB);
        // Port 0 lets the system choose a free port, which Connect then asks for by server name;
        // fixed ports could collide with other processes.
        m_peer = std::make_unique<JsonTcpPeer>(
            m_io, m_tlsA,
            std::vector<Listener>{{"A", {"127.0.0.11", "127.0.0.12"}, 0, &m_tlsA},
                                  {"B", {"127.0.0.21", "127.0.0.22"}, 0, &m_tlsB}},
            [](const std::string& session) { return session == kSession; },
            [this](json entry)
            {
                // The test thread reads m_log while the peer may be adding to it, so both sides
                // take this mutex.
                std::lock_guard lock(m_logMutex);
                m_log.push_back(std::move(entry));
            });
        m_thread = std::thread([this] { m_io.run(); });
    }

    void TearDown() override
    {
        // The order matters. The peer goes first, while m_thread still runs the handlers its
        // closing may need. Releasing the work guard then lets run() return once nothing is left
        // to do; with the guard still held, join() would wait forever. A test may have destroyed
        // the peer already, as reset() on an empty pointer does nothing.
        m_peer.reset();
        m_work.reset();
        m_thread.join();
    }

    // For commands that must succeed: an answer without "ok" counts as a failure. The answer is
    // returned even then, since EXPECT does not stop the test. Tests of refused commands call
    // m_peer->Control directly.
    json Control(std::string_view command, const json& args = json::object())
    {
        json answer = m_peer->Control(command, args);
        EXPECT_EQ(answer.value("ok", false), true) << command << ": " << answer.dump();
        return answer;
    }

    std::unique_ptr<TlsTestClient> Connect(const std::string& address = "127.0.0.11")
    {
        auto client = std::make_unique<TlsTestClient>(&m_certificates);
        const uint16_t port = m_peer->Port(address.substr(0, 9) == "127.0.0.1" ? "A" : "B");
        const error_code error = client->Connect(address, port);
        EXPECT_FALSE(error) << error.message();
        return client;
    }

    // The defaults make a login that is accepted. The three extra members go into "audio-login"
    // only, and tests change single members of the result to get their variants.
    static json Login(const char* name, json streamId = kSession, uint32_t msgId = 5)
    {
        json login = {{"msg", name}, {"msg_id", msgId}, {"StreamId", std::move(streamId)}};
        if (std::string_view(name) == "audio-login")
        {
            login["Channels"] = 1;
            login["OverriddenRecvDelay"] = 0;
            login["OverriddenRecvDelayMax"] = 0;
        }
        return login;
    }

    // A logged-in audio peer that has read its "audio-connect".
    std::unique_ptr<TlsTestClient> AudioPeer(const std::string& address = "127.0.0.11")
    {
        auto client = Connect(address);
        EXPECT_FALSE(client->WriteJson(Login("audio-login")));
        error_code error;
        // Waiting for the answer also proves that the server has handled the login, so a command
        // sent to "audio" right afterwards finds this peer.
        EXPECT_TRUE(client->ReadMessage("audio-connect", error)) << error.message();
        return client;
    }

    // A logged-in VU peer (the login has no answer: wait until it is known).
    std::unique_ptr<TlsTestClient> VuPeer(const std::string& address = "127.0.0.11")
    {
        // Counted before connecting, so the wait below sees this login even if other VU peers are
        // already there. It relies on none of them leaving meanwhile.
        const size_t before = PeersOfKind("vu");
        auto client = Connect(address);
        EXPECT_FALSE(client->WriteJson(Login("vu-login")));
        EXPECT_TRUE(testsupport::WaitFor([&] { return PeersOfKind("vu") > before; }))
            << Control("peers").dump() << json(Log()).dump();
        return client;
    }

    // The inner ["peers"] refers into a temporary answer; returning json by value copies the list
    // before that temporary is gone.
    json Peers() { return Control("peers")["peers"]; }

    size_t PeersOfKind(const std::string& kind)
    {
        size_t count = 0;
        for (const json& peer : Peers())
            count += peer["kind"] == kind;
        return count;
    }

    // For tests with exactly one connection. A wrong count fails the test but does not stop it, so
    // an empty list gives an empty object instead of an index past the end.
    json OnlyPeer()
    {
        const json peers = Peers();
        EXPECT_EQ(peers.size(), 1u) << peers.dump();
        return peers.empty() ? json::object() : peers[0];
    }

    // Returns a copy, so callers can walk it without holding the lock while the peer goes on
    // logging.
    std::vector<json> Log()
    {
        std::lock_guard lock(m_logMutex);
        return m_log;
    }

    // Waits for a log entry that `match` accepts and returns it.
    json WaitForLog(const std::function<bool(const json&)>& match)
    {
        // Filled by the predicate as soon as an entry matches. The log is searched from its start
        // and never cleared, so the oldest match wins, even one logged before this call. After a
        // timeout the result is a null value and the test has failed with the whole log printed.
        json found;
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                for (const json& entry : Log())
                    if (match(entry))
                    {
                        found = entry;
                        return true;
                    }
                return false;
            }))
            << "log: " << json(Log()).dump();
        return found;
    }

    json WaitForLogMsg(const std::string& name)
    {
        // The default "" covers entries that have no "msg"; they simply do not match.
        return WaitForLog([&](const json& entry) { return entry.value("msg", "") == name; });
    }

    json WaitForLogError(const std::string& text)
    {
        return WaitForLog(
            [&](const json& entry)
            { return entry.contains("error") && entry["error"].get<std::string>().find(text) != std::string::npos; });
    }

    // Sends a marker message and reads the client's next frame, which must be
    // it; "idle" keep-alives before it are skipped unless `strict`.
    void ExpectNextIsMarker(TlsTestClient& client, const json& target, const std::string& marker, bool strict = false)
    {
        // The target members, such as "to", go next to the message in the same command. Since the
        // marker is queued after whatever the test did before, an unwanted frame would arrive
        // ahead of it and be taken for it, which fails the comparison.
        json args = target;
        args["message"] = {{"msg", "rest-notifications-ready"}, {"marker", marker}};
        Control("send", args);
        for (;;)
        {
            error_code error;
            const auto frame = client.ReadFrame(error);
            // ASSERT only leaves this helper; the calling test carries on with a failure recorded.
            ASSERT_TRUE(frame) << error.message();
            // The object check must precede value(), which throws on JSON that is not an object.
            if (!strict && !frame->binary && frame->json.is_object() && frame->json.value("msg", "") == "idle")
                continue;
            EXPECT_EQ(frame->json.value("marker", ""), marker) << frame->text;
            return;
        }
    }

    // Declaration order is part of the setup. The directory must exist before the certificates
    // that take its path, and the io_context before the guard made from it. Destruction runs the
    // other way, so the peer is gone before the log, the TLS contexts and the io_context it uses.
    testsupport::TempDir m_dir;
    Certificates m_certificates{m_dir.Path()};
    asio::io_context m_io;
    // Keeps run() from returning while no handler is pending, for example between two connections.
    asio::executor_work_guard<asio::io_context::executor_type> m_work{m_io.get_executor()};
    asio::ssl::context m_tlsA{asio::ssl::context::tls_server};
    asio::ssl::context m_tlsB{asio::ssl::context::tls_server};
    std::mutex m_logMutex;
    std::vector<json> m_log;
    std::unique_ptr<JsonTcpPeer> m_peer;
    std::thread m_thread;
};

TEST_F(JsonTcpPeerTest, AudioLoginIsAnsweredWithAudioConnectAndLogged)
{
    auto client = Connect("127.0.0.12");
    json login = Login("audio-login");
    // Differs from Login's default of 1, so the 2 in the answer must have come from this login.
    login["Channels"] = 2;
    ASSERT_FALSE(client->WriteJson(login));
    error_code error;
    const auto answer = client->ReadMessage("audio-connect", error);
    ASSERT_TRUE(answer) << error.message();
    EXPECT_EQ(answer->json["Channels"], 2);
    EXPECT_EQ(answer->json["SamplingRate"], 48000);
    EXPECT_EQ(answer->json["RtpAudioPacketLengthMs"], 10);
    EXPECT_EQ(answer->json["StretchBufParams"], json({{"Type", "Default"}, {"Args", ""}}));
    EXPECT_TRUE(answer->json["msg_id"].is_number_unsigned());
    EXPECT_NE(answer->json["msg_id"], 0);

    const json entry = WaitForLogMsg("audio-login");
    EXPECT_EQ(entry["server"], "A");
    EXPECT_EQ(entry["address"], "127.0.0.12");
    EXPECT_EQ(entry["session_valid"], true);
    EXPECT_EQ(entry["message"], login);
    // Has to be asked before the second client connects, since OnlyPeer expects a single
    // connection.
    const json peer = OnlyPeer();
    EXPECT_EQ(peer["kind"], "audio");
    EXPECT_EQ(peer["session"], kSession);
    EXPECT_EQ(peer["state"], "open");

    // Members set by the control port replace the answer's own.
    Control("set", {{"audio_connect", {{"SamplingRate", 16000}, {"RecvDelay", 20}}}});
    // This client goes to server B, which shows that the setting is not tied to one server.
    // "Channels" was not overridden and still follows the login.
    auto second = Connect("127.0.0.21");
    ASSERT_FALSE(second->WriteJson(Login("audio-login")));
    const auto changed = second->ReadMessage("audio-connect", error);
    ASSERT_TRUE(changed) << error.message();
    EXPECT_EQ(changed->json["SamplingRate"], 16000);
    EXPECT_EQ(changed->json["RecvDelay"], 20);
    EXPECT_EQ(changed->json["Channels"], 1);
}

TEST_F(JsonTcpPeerTest, LoginWithoutAValidSessionIsRefusedAndClosed)
{
    // An unknown id, an empty one, a number, and null, which stands here for a login with no
    // "StreamId" at all.
    const std::pair<const char*, json> cases[] = {
        {"audio-login", "not-a-session"}, {"vu-login", "not-a-session"}, {"audio-login", ""}, {"vu-login", 17},
        {"audio-login", nullptr},
    };
    for (const auto& [name, streamId] : cases)
    {
        SCOPED_TRACE(std::string(name) + " " + streamId.dump());
        auto client = Connect();
        json login = Login(name, streamId, 77);
        if (streamId.is_null())
            login.erase("StreamId");
        // What follows the refused login is dropped, and does not cost the
        // client the refusal.
        ASSERT_FALSE(client->Write(JsonFrameBytes(login) + JsonFrameBytes({{"msg", "btn"}, {"msg_id", 78}})));
        // Closing a TCP socket with unread input can send a reset, and a reset can throw away data
        // the client has not read yet. These extra bytes create that situation, and the refusal
        // must still arrive in full.
        ASSERT_FALSE(client->WriteBinary(std::string(1000, 'a')));
        error_code error;
        const auto refusal = client->ReadFrame(error);
        ASSERT_TRUE(refusal) << error.message();
        EXPECT_EQ(refusal->json["msg"], "error");
        EXPECT_EQ(refusal->json["code"], 401);
        EXPECT_EQ(refusal->json["txt"], "Invalid session id");
        EXPECT_EQ(refusal->json["ack_msg_id"], 77);
        EXPECT_TRUE(ClosedByServer(client->ReadUntilClosed()));
    }
    // The client can see the close before the peer has dropped its record, hence the wait.
    EXPECT_TRUE(testsupport::WaitFor([&] { return Peers().empty(); }));
    size_t refused = 0;
    for (const json& entry : Log())
    {
        // Entries without "session_valid" default to true and are not counted, so the sum is the
        // number of refused logins, one per case.
        refused += entry.value("session_valid", true) == false;
        EXPECT_NE(entry.value("msg", ""), "btn");
    }
    EXPECT_EQ(refused, std::size(cases));
}

TEST_F(JsonTcpPeerTest, ServerMessagesReachTheirTargetsByteForByte)
{
    auto audio = AudioPeer("127.0.0.11");
    auto vu = VuPeer("127.0.0.22");
    // The lambda is called on the spot to search the list and still keep the result const. Its
    // "id" is used below to address this one connection.
    const json vuPeer = [&]
    {
        for (const json& peer : Peers())
            if (peer["kind"] == "vu")
                return peer;
        return json();
    }();
    EXPECT_EQ(vuPeer["server"], "B");

    // A screen region with its attachment, to the audio peer only.
    const json screen = {{"msg", "screen"}, {"screen_id", 1},        {"x", 2}, {"y", 3}, {"width", 4},
                         {"height", 1},     {"device_id", "Пульт 1"}};
    // The three bytes given as hex become the attachment, and the peer adds the matching "att":3
    // itself, as `screen` has none.
    EXPECT_EQ(Control("send", {{"to", "audio"}, {"message", screen}, {"attachment_hex", "00ff10"}})["sent"], 1);
    error_code error;
    auto frame = audio->ReadMessage("screen", error);
    ASSERT_TRUE(frame) << error.message();
    EXPECT_EQ(frame->attachment, "\x00\xff\x10"s);
    EXPECT_EQ(frame->json["att"], 3);
    EXPECT_EQ(frame->json["device_id"], "Пульт 1");
    EXPECT_NE(frame->text.find("\xD0\x9F"), std::string::npos) << "non-ASCII text goes out as UTF-8";

    // The VU peer did not get the screen: its next frame is what is sent to it.
    ExpectNextIsMarker(*vu, {{"to", "vu"}}, "vu-1");

    // VU levels in their byte form, to the VU peer.
    EXPECT_EQ(
        Control("send-binary",
                {{"to", "vu"}, {"vu", json::parse(R"([{"name":"Mix","channels":[{"index":0,"level1":-123,"level2":45},
                                                                      {"index":3,"level1":0,"level2":-1000}]}])")}})
            ["sent"],
        1);
    frame = vu->ReadFrame(error);
    ASSERT_TRUE(frame) << error.message();
    ASSERT_TRUE(frame->binary);
    EXPECT_EQ(Hex(frame->payload), "034d697800"
                                   "85ff2d00"
                                   "03"
                                   "000018fc"
                                   "ff");

    // "error" and "rest-notifications-ready" to one connection by id, and to a server.
    Control("send", {{"to", vuPeer["id"]}, {"message", {{"msg", "error"}, {"code", 3}, {"txt", "busy"}}}});
    frame = vu->ReadMessage("error", error);
    ASSERT_TRUE(frame) << error.message();
    EXPECT_EQ(frame->json["txt"], "busy");
    // Without "to", the server name alone selects the target; the audio peer is the only
    // connection on A, so the count is 1.
    EXPECT_EQ(Control("send", {{"server", "A"}, {"message", {{"msg", "rest-notifications-ready"}}}})["sent"], 1);
    EXPECT_TRUE(audio->ReadMessage("rest-notifications-ready", error)) << error.message();

    // Scripted bytes go out as they stand, malformed included.
    const std::string raw = "{\"msg\":\"screen\",\"att\":2\0\x01"s;
    Control("send-raw", {{"to", "vu"}, {"hex", Hex(raw)}});
    const auto bytes = vu->ReadRaw(raw.size(), error);
    ASSERT_TRUE(bytes) << error.message();
    EXPECT_EQ(*bytes, raw);
    Control("send-raw", {{"to", "vu"}, {"text", "[not json"}});
    // "[not json" is nine bytes long and is sent without a terminating NUL.
    EXPECT_EQ(vu->ReadRaw(9, error), "[not json");
}

TEST_F(JsonTcpPeerTest, ButtonEventsAndClientRepliesAreLoggedAndIdleIsCounted)
{
    auto audio = AudioPeer();
    // The button id is 2^32 - 2, too large for a signed 32-bit integer, and has to reach the log
    // unchanged.
    const json btn = {{"msg", "btn"},      {"msg_id", 11}, {"btn_id", 4294967294u},
                      {"direction_id", 1}, {"action", 2},  {"device_id", "dev /?#% 1"}};
    const json reply = {
        {"msg", "error"}, {"msg_id", 12}, {"ack_msg_id", 9}, {"code", 0}, {"txt", "Unexpected message"}};
    ASSERT_FALSE(audio->WriteJson({{"msg", "idle"}, {"msg_id", 10}}));
    ASSERT_FALSE(audio->WriteJson(btn));
    ASSERT_FALSE(audio->WriteJson(reply, ""));
    EXPECT_EQ(WaitForLogMsg("btn")["message"], btn);
    // The reply was written last on this connection, so once it is logged the idle and the button
    // event have been handled too and the counters below can be read without another wait.
    const json logged = WaitForLogMsg("error");
    EXPECT_EQ(logged["message"], reply);
    EXPECT_EQ(logged["att"], 0);
    const json peer = OnlyPeer();
    // Idles have a counter of their own and are left out of messages_in.
    EXPECT_EQ(peer["idle_in"], 1);
    EXPECT_EQ(peer["messages_in"], 3); // login, btn, error
    for (const json& entry : Log())
        EXPECT_NE(entry.value("msg", ""), "idle");

    // A client message with an attachment keeps its bytes in the log.
    ASSERT_FALSE(audio->WriteJson({{"msg", "btn"}, {"msg_id", 13}, {"att", 2}}, "\x7f\x80"s));
    // Searches by "att", because WaitForLogMsg("btn") would return the earlier button event.
    EXPECT_EQ(WaitForLog([](const json& e) { return e.value("att", 0) == 2; })["attachment_hex"], "7f80");
}

TEST_F(JsonTcpPeerTest, AudioFramesOfTheAudioPeerAreEchoedAndVuFramesAreNot)
{
    auto audio = AudioPeer();
    // Covers an empty frame, a single byte, a small frame and the largest length the two-byte
    // field can hold.
    const std::string payloads[] = {""s, "\x80"s, std::string(160, '\x11'), std::string(65535, '\xEE')};
    std::string stream;
    for (const std::string& payload : payloads)
        stream += BinaryFrameBytes(payload);
    // In one write, then byte by byte: the reader follows any chunking.
    ASSERT_FALSE(audio->Write(stream));
    // The first three frames take 4 + 5 + 164 = 173 bytes, so the 300 single-byte writes cross all
    // four headers and end 123 bytes into the last payload.
    for (size_t i = 0; i < 300; ++i)
        ASSERT_FALSE(audio->Write(stream.substr(i, 1)));
    ASSERT_FALSE(audio->Write(stream.substr(300)));
    // The stream was written twice, so the echoes must come back twice, in the order sent.
    for (int round = 0; round < 2; ++round)
        for (const std::string& payload : payloads)
        {
            error_code error;
            const auto frame = audio->ReadFrame(error);
            ASSERT_TRUE(frame) << error.message();
            ASSERT_TRUE(frame->binary);
            EXPECT_EQ(frame->payload, payload);
        }

    auto vu = VuPeer();
    ASSERT_FALSE(vu->WriteBinary("\x01\x02"s));
    // A VU frame gets no answer, so its arrival is read from the counters. Without this wait the
    // marker below could overtake the frame and prove nothing.
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            for (const json& peer : Peers())
                if (peer["kind"] == "vu")
                    return peer["binary_in"] == 1 && peer["binary_echoed"] == 0;
            return false;
        }));
    // An echo would have been sent before this marker and would be read in its place.
    ExpectNextIsMarker(*vu, {{"to", "vu"}}, "after-binary");
}

TEST_F(JsonTcpPeerTest, GarbageFromTheClientIsLoggedAndServingGoesOn)
{
    auto client = Connect();
    // The texts all go over one connection, one after another. The nested row puts 65 arrays
    // inside an object, which makes 66 levels, and the last row exceeds the reader's default limit
    // by ten bytes.
    const std::pair<std::string, const char*> cases[] = {
        {"not json\0"s, "malformed JSON text"},
        {"[1]\0"s, "is not an object"},
        {R"({"msg_id":1})"s + '\0', "without a \"msg\" text"},
        {R"({"msg":"btn","att":-4})"s + '\0', "\"att\" is not a non-negative integer"},
        {R"({"msg":"btn","x":)"s + std::string(65, '[') + std::string(65, ']') + "}\0"s, "nested deeper"},
        {std::string(FrameReader::kDefaultMaxText + 10, 'x') + '\0', "longer than"},
    };
    for (const auto& [bytes, error] : cases)
    {
        SCOPED_TRACE(error);
        ASSERT_FALSE(client->Write(bytes));
        // Waits for each error before sending the next text; the expected parts differ, so an
        // earlier entry cannot satisfy a later case.
        WaitForLogError(error);
    }
    ASSERT_FALSE(client->WriteJson(Login("audio-login")));
    error_code error;
    EXPECT_TRUE(client->ReadMessage("audio-connect", error)) << error.message();
    // One error per case, and the login that followed added none.
    EXPECT_EQ(OnlyPeer()["errors"], std::size(cases));
}

TEST_F(JsonTcpPeerTest, AttachmentTooLargeToFollowClosesOnlyThatConnection)
{
    auto client = Connect();
    // Announces 2^32 - 1 bytes and sends none of them. The end of such an attachment cannot be
    // followed, so here the connection is closed, unlike after a malformed text.
    ASSERT_FALSE(client->WriteJson({{"msg", "btn"}, {"msg_id", 1}, {"att", 4294967295u}}));
    EXPECT_TRUE(ClosedByServer(client->ReadUntilClosed()));
    EXPECT_TRUE(WaitForLogError("attachment bytes")["error"].get<std::string>().find("connection closed") !=
                std::string::npos);

    // A client that goes away inside a frame leaves the server serving.
    auto quitter = Connect();
    // Announces 100 bytes, delivers three and then leaves.
    ASSERT_FALSE(quitter->Write(R"({"msg":"btn","att":100})"s + '\0' + "abc"));
    quitter->Close();
    auto next = AudioPeer();
    // Only `next` may remain; both earlier connections have to disappear from the list.
    EXPECT_TRUE(testsupport::WaitFor([&] { return Peers().size() == 1; }));
}

TEST_F(JsonTcpPeerTest, CloseFaultsEndTheConnectionAtAcceptOrLogin)
{
    // Right after accept, on one address and once.
    Control("fault", {{"name", "close-on-accept"}, {"address", "127.0.0.12"}, {"times", 1}});
    {
        // Built by hand because Connect() would record the expected failure as a test error.
        TlsTestClient client(&m_certificates);
        EXPECT_TRUE(ClosedByServer(client.Connect("127.0.0.12", m_peer->Port("A"))));
    }
    // The fault was limited to one use, so the same address must now serve a complete handshake.
    auto ok = Connect("127.0.0.12");
    ok.reset();

    // Right after the login, unanswered.
    Control("fault", {{"name", "close-on-login"}});
    // This fault has no "times" and stays in force for both logins, until the "none" below removes
    // it.
    for (const char* name : {"audio-login", "vu-login"})
    {
        SCOPED_TRACE(name);
        auto client = Connect();
        ASSERT_FALSE(client->WriteJson(Login(name)));
        error_code error;
        EXPECT_FALSE(client->ReadFrame(error));
        EXPECT_TRUE(ClosedByServer(error)) << error.message();
    }
    Control("fault", {{"name", "none"}});
    // The checks are inside the helper; the client it returns is dropped at once.
    AudioPeer();
}

TEST_F(JsonTcpPeerTest, IdleIsSentOnQuietConnectionsUnlessSilenced)
{
    // One millisecond of quiet is enough for an idle, so the test need not wait for a realistic
    // interval.
    Control("set", {{"idle_ms", 1}});
    auto audio = AudioPeer();
    error_code error;
    const auto idle = audio->ReadMessage("idle", error);
    ASSERT_TRUE(idle) << error.message();
    EXPECT_TRUE(idle->json["msg_id"].is_number_unsigned());

    auto vu = VuPeer("127.0.0.21");
    // Limited to the VU peer's address on server B, so that the audio peer on A can serve as the
    // comparison.
    Control("fault", {{"name", "silence"}, {"address", "127.0.0.21"}});
    json peerB;
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            for (const json& peer : Peers())
                if (peer["kind"] == "vu" && peer["idle_suppressed"] >= 3)
                {
                    peerB = peer;
                    return true;
                }
            return false;
        }));
    // Skip the idles sent before the fault; after the marker nothing but
    // what is sent may come.
    Control("send", {{"to", "vu"}, {"message", {{"msg", "rest-notifications-ready"}, {"marker", "m1"}}}});
    ASSERT_TRUE(vu->ReadMessage("rest-notifications-ready", error)) << error.message();
    // With a count of 3 here, the wait below ends at 6 or more: at least three further idles fell
    // due after this snapshot. The strict marker check then fails if one of them was sent.
    const uint64_t suppressed = peerB["idle_suppressed"];
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            for (const json& peer : Peers())
                if (peer["kind"] == "vu")
                    return peer["idle_suppressed"] >= suppressed + 3;
            return false;
        }));
    ExpectNextIsMarker(*vu, {{"to", "vu"}}, "m2", true);
    // The audio peer on the other server still gets its idles.
    EXPECT_TRUE(audio->ReadMessage("idle", error)) << error.message();
}

TEST_F(JsonTcpPeerTest, LoginFaultsSendGarbageAnOverrunningAttachmentAndHugeMaxChans)
{
    Control("fault", {{"name", "garbage"}, {"times", 1}});
    // The helper has already read "audio-connect"; the garbage comes after it, which is why the
    // loop can count its eight frames from here.
    auto client = AudioPeer();
    std::vector<Frame> frames;
    for (int i = 0; i < 8; ++i)
    {
        error_code error;
        auto frame = client->ReadFrame(error);
        ASSERT_TRUE(frame) << error.message();
        frames.push_back(*frame);
    }
    EXPECT_EQ(frames[0].text, "not JSON at all");
    // A discarded value is what the JSON library returns for unparsable text when exceptions are
    // turned off, so the frame itself still arrives with its raw text.
    EXPECT_TRUE(frames[0].json.is_discarded());
    EXPECT_TRUE(frames[1].json.is_array());
    EXPECT_FALSE(frames[2].json.contains("msg"));
    EXPECT_TRUE(frames[3].json["msg_id"].is_string());
    EXPECT_EQ(frames[4].json["att"], -1);
    EXPECT_TRUE(frames[5].json["SamplingRate"].is_string());
    EXPECT_TRUE(frames[6].json.is_discarded());
    EXPECT_TRUE(frames[7].binary);
    // The garbage is well framed even where its content is wrong, so the client is still in step
    // and reads the next frame normally.
    ExpectNextIsMarker(*client, {{"to", "audio"}}, "after-garbage");

    Control("fault", {{"name", "att-overrun"}, {"times", 1}});
    auto overrun = VuPeer();
    error_code error;
    // ReadText is used in place of ReadFrame because the announced 4096 bytes never come in full:
    // only 16 are sent, and a frame read would take later frames for the rest.
    const auto text = overrun->ReadText(error);
    ASSERT_TRUE(text) << error.message();
    const json screen = json::parse(*text);
    EXPECT_EQ(screen["msg"], "screen");
    EXPECT_EQ(screen["att"], 4096);
    // The length is passed explicitly, as the first byte is zero and would otherwise end the
    // string.
    EXPECT_EQ(overrun->ReadRaw(16, error),
              std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16));
    // What follows at once is the next frame, not the rest of the 4096 bytes.
    Control("send", {{"to", "vu"}, {"address", "127.0.0.11"}, {"message", {{"msg", "idle"}}}});
    const auto next = overrun->ReadText(error);
    ASSERT_TRUE(next) << error.message();
    EXPECT_EQ(json::parse(*next)["msg"], "idle");

    Control("fault", {{"name", "huge-max-chans"}, {"address", "127.0.0.22"}});
    auto huge = VuPeer("127.0.0.22");
    const auto setup = huge->ReadMessage("setup", error);
    ASSERT_TRUE(setup) << error.message();
    // The largest signed 32-bit value, to be met by clients that size something by this member.
    EXPECT_EQ(setup->json["max-chans"], 2147483647);
}

TEST_F(JsonTcpPeerTest, RefusedAddressRefusesConnectsWhileItsSiblingAnswers)
{
    Control("mode", {{"address", "127.0.0.12"}, {"mode", "refuse"}});
    // The mode is applied on the peer's strand: wait until a connect is refused.
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            TlsTestClient client(&m_certificates);
            // Plain TCP is enough, as a refusal happens before any TLS byte. An attempt that still
            // gets through is dropped with the client, and the wait tries again.
            return client.ConnectTcp("127.0.0.12", m_peer->Port("A")) == asio::error::connection_refused;
        }));
    AudioPeer("127.0.0.11");

    Control("mode", {{"address", "127.0.0.12"}, {"mode", "answer"}});
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            TlsTestClient client(&m_certificates);
            // The way back is tested with a full TLS connect, because an open port alone would not
            // show that the server answers again.
            return !client.Connect("127.0.0.12", m_peer->Port("A"));
        }));
    AudioPeer("127.0.0.12");
}

TEST_F(JsonTcpPeerTest, StalledAddressHoldsNewAndEstablishedConnectionsUntilItAnswers)
{
    auto established = AudioPeer("127.0.0.21");
    Control("mode", {{"address", "127.0.0.21"}, {"mode", "stall"}});
    // A connection that was already open is reported as "paused", while one accepted during the
    // stall, like `fresh` below, is "stalled".
    ASSERT_TRUE(testsupport::WaitFor([&] { return OnlyPeer()["state"] == "paused"; }));

    TlsTestClient fresh(&m_certificates);
    // The TCP connect succeeds even now; the stall only shows in the handshake, which is why the
    // two steps are separate here.
    ASSERT_FALSE(fresh.ConnectTcp("127.0.0.21", m_peer->Port("B")));
    fresh.StartHandshake();
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            for (const json& peer : Peers())
                if (peer["state"] == "stalled")
                    return true;
            return false;
        }));
    // Held: the server has written nothing the handshake could go on with.
    EXPECT_FALSE(fresh.HandshakeDone());

    // Queued both ways while stalled.
    Control("send", {{"to", "audio"}, {"message", {{"msg", "rest-notifications-ready"}, {"marker", "held"}}}});
    // The write succeeds although the peer is not reading, since the system's socket buffers take
    // these few bytes.
    ASSERT_FALSE(established->WriteJson({{"msg", "btn"}, {"msg_id", 40}, {"btn_id", 1}}));

    Control("mode", {{"address", "127.0.0.21"}, {"mode", "answer"}});
    // The handshake begun during the stall is completed, not restarted, so the client's first
    // bytes were kept.
    EXPECT_FALSE(fresh.FinishHandshake());
    error_code error;
    const auto held = established->ReadMessage("rest-notifications-ready", error);
    ASSERT_TRUE(held) << error.message();
    EXPECT_EQ(held->json["marker"], "held");
    // Message 40 was written during the stall; its log entry shows that held input is handled and
    // not lost.
    EXPECT_EQ(WaitForLogMsg("btn")["message"]["msg_id"], 40);
    ASSERT_FALSE(fresh.WriteJson(Login("vu-login")));
    EXPECT_TRUE(testsupport::WaitFor([&] { return PeersOfKind("vu") == 1; }));
}

TEST_F(JsonTcpPeerTest, CloseCommandAndDestructionEndConnections)
{
    auto audio = AudioPeer();
    auto vu = VuPeer();
    // The count of 1 shows that the audio peer was not matched; it stays open until the peer is
    // destroyed.
    EXPECT_EQ(Control("close", {{"to", "vu"}})["closed"], 1);
    EXPECT_TRUE(ClosedByServer(vu->ReadUntilClosed()));
    // Destroyed from the test thread while m_thread is still running the io_context, the same way
    // TearDown does it.
    m_peer.reset();
    EXPECT_TRUE(ClosedByServer(audio->ReadUntilClosed()));
    m_peer = nullptr;
}

TEST_F(JsonTcpPeerTest, ControlRefusesBadCommandsWithAClearError)
{
    // Covers unknown commands, names, addresses and modes, members of a wrong type, and values
    // just out of range: 65536 is one more than a binary frame can hold. "peers" needs no
    // arguments but still refuses an array in their place.
    const std::pair<const char*, json> cases[] = {
        {"launch", json::object()},
        {"send", json::object()},
        {"send", {{"message", {{"no", "msg"}}}}},
        {"send", {{"message", {{"msg", "idle"}}}, {"attachment_hex", "xyz"}}},
        {"send", {{"message", {{"msg", "idle"}}}, {"to", "everyone"}}},
        {"send", {{"message", {{"msg", "idle"}}}, {"to", -3}}},
        {"send-binary", {{"size", 65536}}},
        {"send-binary", json::object()},
        {"send-binary", {{"vu", {{{"name", 5}}}}}},
        {"send-raw", {{"hex", 12}}},
        {"fault", {{"name", "explode"}}},
        {"fault", {{"name", "silence"}, {"address", "127.0.0.99"}}},
        {"fault", {{"name", "silence"}, {"times", 0}}},
        {"mode", {{"address", "127.0.0.11"}, {"mode", "sleep"}}},
        {"mode", {{"address", "10.0.0.1"}, {"mode", "refuse"}}},
        {"set", {{"idle_ms", "fast"}}},
        {"set", {{"audio_connect", 5}}},
        {"peers", json::array()},
        {"send", {{"message", {{"msg", "idle"}}}, {"server", 5}}},
    };
    for (const auto& [command, args] : cases)
    {
        SCOPED_TRACE(std::string(command) + " " + args.dump());
        // Bypasses the fixture's Control, which would count a refusal as a failure.
        const json answer = m_peer->Control(command, args);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_FALSE(answer.value("error", "").empty());
    }
    // With no peer connected a send reaches nobody, which is no error.
    EXPECT_EQ(Control("send", {{"message", {{"msg", "idle"}}}})["sent"], 0);
    const json ports = Control("ports")["ports"];
    EXPECT_EQ(ports["A"], m_peer->Port("A"));
    EXPECT_EQ(ports["B"], m_peer->Port("B"));
    EXPECT_NE(m_peer->Port("A"), 0);
    // An unknown server name gives 0, a value that a listening server never reports.
    EXPECT_EQ(m_peer->Port("C"), 0);
}

TEST(JsonTcpPeerAddresses, OnlyLoopbackAddressesAreBound)
{
    testsupport::TempDir dir;
    Certificates certificates(dir.Path());
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_server);
    certificates.UseIn(tls, Identity::ServerA);
    // The address has to be a literal IPv4 one in 127.x.x.x: "::1" and "localhost" are refused
    // although they mean the same machine, and 256 does not fit in an octet. Each is paired with a
    // good address, so one bad entry is enough to refuse the listener.
    for (const char* address : {"10.0.0.1", "0.0.0.0", "192.168.1.1", "::1", "localhost", "", "127.0.0.256"})
    {
        SCOPED_TRACE(address);
        EXPECT_THROW(JsonTcpPeer(io, tls, {{"A", {"127.0.0.11", address}}}, nullptr, nullptr), std::invalid_argument);
    }
    // A listener without addresses is refused in the same way.
    EXPECT_THROW(JsonTcpPeer(io, tls, {{"A", {}}}, nullptr, nullptr), std::invalid_argument);

    // A fixed port already taken is a clear error.
    JsonTcpPeer first(io, tls, {{"A", {"127.0.0.11"}}}, nullptr, nullptr);
    try
    {
        // `first` is alive and holds the port, so asking for the same number on the same address
        // must fail. The io_context is never run here, which shows that binding happens in the
        // constructor and its errors reach the caller as exceptions.
        JsonTcpPeer second(io, tls, {{"A", {"127.0.0.11"}, first.Port("A")}}, nullptr, nullptr);
        FAIL() << "bound twice";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("cannot listen on 127.0.0.11"), std::string::npos) << error.what();
    }
}
} // namespace
} // namespace testserver::tcp::test
